// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The poster on the laboratory wall speaks Turkish, legibly: OCR reads its title and every
// family name back from the dense picture the game ships, and from the one the generator has
// just drawn, so that a change to the generator's words shows before the pictures are drawn
// again and committed.

#include "laboratory.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// What a Turkish classroom poster says; the English poster this replaced shares no phrase.
constexpr std::array<std::string_view, 11> phrases{
    "ELEMENTLERİN PERİYODİK TABLOSU",
    "Alkali metaller",
    "Toprak alkali metaller",
    "Geçiş metalleri",
    "Geçiş sonrası metaller",
    "Yarı metaller",
    "Ametaller",
    "Halojenler",
    "Soy gazlar",
    "Lantanitler",
    "Aktinitler",
};
static_assert(phrases.size() == 1 + 10, "the title and the ten families");

// Case does not count, which also makes İ and I one letter (lowercase İ is i with a combining
// dot above); ı and ş, ç, ğ, ü still do.
QString folded(const QString &word)
{
    return word.toLower().remove(QChar(0x0307));
}

int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// OCR may miss one letter of a longer word, never more, and never one of a short word.
bool sameWord(const QString &read, const QString &expected)
{
    return expected.size() < 5 ? read == expected : editDistance(read, expected) <= 1;
}

// The words in reading order, folded, with any punctuation OCR put around them dropped.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    static const QRegularExpression edges(QStringLiteral("^\\W+|\\W+$"));
    for (QString word : text.split(separators, Qt::SkipEmptyParts)) {
        word.remove(edges);
        if (!word.isEmpty())
            words << folded(word);
    }
    return words;
}

bool containsPhrase(const QStringList &words, const QStringList &phrase)
{
    for (qsizetype start = 0; start + phrase.size() <= words.size(); ++start) {
        qsizetype k = 0;
        while (k < phrase.size() && sameWord(words[start + k], phrase[k]))
            ++k;
        if (k == phrase.size())
            return true;
    }
    return false;
}

// Reads region (drawing units) of the dense picture with tesseract, in grey and enlarged: the
// legend's letters are about ten pixels high in the dense picture, and tesseract reads best
// from twenty upwards. Empty, with error set, when tesseract fails.
QString readText(const QImage &picture, const QRectF &region, int enlarge, int pageMode,
                 QString *error)
{
    const QRect pixels(region.topLeft().toPoint() * 2, region.size().toSize() * 2);
    const QImage crop =
        picture.copy(pixels)
            .convertToFormat(QImage::Format_Grayscale8)
            .scaled(pixels.size() * enlarge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("poster.png"));
    if (!folder.isValid() || !crop.save(png, "PNG")) {
        *error = QStringLiteral("cannot write ") + png;
        return {};
    }

    QProcess ocr;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // One thread: ctest already runs the tests side by side.
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    ocr.setProcessEnvironment(environment);
    ocr.start(QStringLiteral(TESSERACT_EXECUTABLE),
              {png, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("tur"),
               QStringLiteral("--psm"), QString::number(pageMode)});
    if (!ocr.waitForFinished(60000) || ocr.exitStatus() != QProcess::NormalExit ||
        ocr.exitCode() != 0) {
        *error = QStringLiteral("tesseract failed (is tesseract-ocr-tur installed?): %1 %2")
                     .arg(ocr.errorString(), QString::fromUtf8(ocr.readAllStandardError()));
        return {};
    }
    return QString::fromUtf8(ocr.readAllStandardOutput());
}

} // namespace

// The two dense pictures: the one committed, and the one the generator drew for this run.
struct Poster {
    const char *name;
    QString file;
};

const std::array<Poster, 2> posters{
    {{"the committed poster", QStringLiteral(COMMITTED_ASSETS_DIR "/" DENSE_LABORATORY)},
     {"the freshly drawn poster", QStringLiteral(DRAWN_ASSETS_DIR "/" DENSE_LABORATORY)}}
};

class TestPosterWords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void thePosterReadsInTurkish_data();
    void thePosterReadsInTurkish();
    void theSetApartRowsAreNamedInTurkish_data();
    void theSetApartRowsAreNamedInTurkish();

private:
    struct Read {
        QImage picture;
        QString text;
        QStringList words;
    };
    std::array<Read, posters.size()> m_read;
};

void TestPosterWords::initTestCase()
{
    for (std::size_t i = 0; i < posters.size(); ++i) {
        Read &read = m_read[i];
        read.picture = QImage(posters[i].file);
        QVERIFY2(!read.picture.isNull(), qPrintable(posters[i].file));
        QCOMPARE(read.picture.size(), LaboratorySize * 2);

        // The whole poster, read as a page of columns.
        QString error;
        read.text = readText(read.picture, LaboratoryPoster, 2, 3, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        read.words = wordsOf(read.text);
    }
}

void TestPosterWords::thePosterReadsInTurkish_data()
{
    QTest::addColumn<int>("poster");
    QTest::addColumn<QString>("phrase");
    for (std::size_t i = 0; i < posters.size(); ++i)
        for (std::string_view phrase : phrases) {
            const QString text = QString::fromUtf8(phrase.data(), qsizetype(phrase.size()));
            QTest::addRow("%s says %s", posters[i].name, phrase.data()) << int(i) << text;
        }
}

void TestPosterWords::thePosterReadsInTurkish()
{
    QFETCH(int, poster);
    QFETCH(QString, phrase);
    const Read &read = m_read[std::size_t(poster)];
    QVERIFY2(
        containsPhrase(read.words, wordsOf(phrase)),
        qPrintable(QStringLiteral("\"%1\" not found; tesseract read:\n%2").arg(phrase, read.text)));
}

void TestPosterWords::theSetApartRowsAreNamedInTurkish_data()
{
    QTest::addColumn<int>("poster");
    for (std::size_t i = 0; i < posters.size(); ++i)
        QTest::addRow("%s", posters[i].name) << int(i);
}

void TestPosterWords::theSetApartRowsAreNamedInTurkish()
{
    QFETCH(int, poster);
    // On a full page tesseract takes the small labels beside the two lower rows for part of the
    // cells; read on their own, the strip left of the rows holds just the two names, in order.
    const QRectF labels(LaboratoryPoster.left(),
                        LaboratoryPoster.top() + LaboratoryPoster.height() * 0.75,
                        LaboratoryPoster.width() * 0.12, LaboratoryPoster.height() * 0.25);
    QString error;
    const QString text = readText(m_read[std::size_t(poster)].picture, labels, 3, 6, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(containsPhrase(wordsOf(text), wordsOf(QStringLiteral("Lantanitler Aktinitler"))),
             qPrintable(QStringLiteral("tesseract read:\n") + text));
}

QTEST_GUILESS_MAIN(TestPosterWords)

#include "tst_posterwords.moc"
