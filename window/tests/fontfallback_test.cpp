// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "aboutbox.h"
#include "boarddata.h"
#include "form1.h"
#include "module1.h"
#include "utf8.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QTest>
#include <QWidget>

#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

// Built four times: once for a machine with the usual fonts, and (DRUV_ONLY_FACES) for machines
// that have nothing but the DejaVu or nothing but the Liberation faces, or
// (DRUV_NO_INSTALLED_FACES) no font at all, where the game's own "Druv" faces must stand in;
// CTest sets each up through a fontconfig file of its own.

namespace {

enum class Kind { Serif, Sans };

// Every text the window draws in any of its faces.
QStringList shownTexts()
{
    QStringList texts{AboutBox::message()};
    for (const boarddata::Control &c : boarddata::all())
        if (!c.caption.empty())
            texts << QString::fromStdString(c.caption);
    return texts;
}

// What the process writes to its standard error while `work` runs.
QByteArray standardErrorOf(const std::function<void()> &work)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("cannot open a file for standard error");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class FontFallbackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void everyFaceResolvesToAReadableFaceOfItsKind_data();
    void everyFaceResolvesToAReadableFaceOfItsKind();
    void everyFaceHoldsEveryLetterTheWindowShows_data();
    void everyFaceHoldsEveryLetterTheWindowShows();

private:
    void addFaceRows();
    QWidget *controlNamed(const QString &name);

    std::unique_ptr<druv::Module1> board;
    std::unique_ptr<Form1> form;
    std::unique_ptr<AboutBox> box;
};

void FontFallbackTest::initTestCase()
{
    const QStringList families = QFontDatabase::families();
#ifdef DRUV_NO_INSTALLED_FACES
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                              QStringLiteral("Serif")};
    for (const QString &family : families)
        QVERIFY2(generic.contains(family), qPrintable(family + QStringLiteral(" is installed")));
#elif defined(DRUV_ONLY_FACES)
    const QString only = QStringLiteral(DRUV_ONLY_FACES);
    QVERIFY2(families.contains(only + QStringLiteral(" Sans")) &&
                 families.contains(only + QStringLiteral(" Serif")),
             qPrintable(only + QStringLiteral(" Sans and Serif are not installed")));
    // Otherwise the run would test this machine's fonts, not a machine without them.
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                              QStringLiteral("Serif")};
    for (const QString &family : families)
        QVERIFY2(family.startsWith(only) || generic.contains(family), qPrintable(family));
#else
    QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")) &&
                 families.contains(QStringLiteral("DejaVu Serif")),
             "the DejaVu faces (fonts-dejavu-core) are not installed");
    QVERIFY2(families.contains(QStringLiteral("Times New Roman")) ||
                 families.contains(QStringLiteral("Liberation Serif")),
             "neither Times New Roman nor its metric twin (fonts-liberation2) is installed");
#endif
    board = std::make_unique<druv::Module1>();
    const QByteArray said = standardErrorOf([this] { form = std::make_unique<Form1>(*board); });
    // The game's own lines; whatever the toolkit or fontconfig may say on some machine is theirs.
    QByteArrayList own;
    for (const QByteArray &line : said.split('\n'))
        if (line.startsWith("druv:"))
            own << line;
#ifdef DRUV_NO_INSTALLED_FACES
    // One line, for whoever wonders why the board looks unlike the desktop's other windows.
    QVERIFY2(own.size() == 1, said.constData());
    const QStringList carried = QFontDatabase::families();
    QVERIFY2(carried.contains(QStringLiteral("Druv Sans")) &&
                 carried.contains(QStringLiteral("Druv Serif")),
             qPrintable(carried.join(QStringLiteral(", "))));
#else
    // The game's own faces are for machines without fonts; here the installed ones serve.
    QVERIFY2(own.isEmpty(), said.constData());
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Druv Sans")));
#endif
}

// The fonts as the window's own controls carry them: a board button with the board font, the
// label, and a board button, the About button and the About box left with the default font.
void FontFallbackTest::addFaceRows()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QStringList>("families");
#ifdef DRUV_ONLY_FACES
    const QStringList serif{QStringLiteral(DRUV_ONLY_FACES " Serif")};
    const QStringList label{QStringLiteral(DRUV_ONLY_FACES " Sans")};
#else
    // The face the window asks for where the machine has it, else its metric twin; the label's
    // named fallback stands in for Euro Sign in the same way.
    const QStringList serif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
    const QStringList label{QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans")};
#endif
    // The default face is the desktop's choice; only its kind is ours to check.
    QTest::newRow("board font") << QStringLiteral("He") << Kind::Serif << true << serif;
    QTest::newRow("label font") << QStringLiteral("Label1") << Kind::Sans << true << label;
    QTest::newRow("default font on the board")
        << QStringLiteral("\u00c7inko") << Kind::Sans << false << QStringList();
    QTest::newRow("default font on the About button")
        << QStringLiteral("Hakk\u0131nda") << Kind::Sans << false << QStringList();
    QTest::newRow("default font in the About box")
        << QStringLiteral("AboutBox") << Kind::Sans << false << QStringList();
}

// The About box as the window opens it; its text is what shows the font.
QWidget *FontFallbackTest::controlNamed(const QString &name)
{
    if (name != QStringLiteral("AboutBox"))
        return form->findChild<QWidget *>(name);
    if (!box)
        box = std::make_unique<AboutBox>(form.get());
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

void FontFallbackTest::everyFaceResolvesToAReadableFaceOfItsKind_data()
{
    addFaceRows();
}

void FontFallbackTest::everyFaceResolvesToAReadableFaceOfItsKind()
{
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    QFETCH(bool, bold);
    QFETCH(QStringList, families);

    QWidget *widget = controlNamed(control);
    QVERIFY(widget != nullptr);
    const QFontInfo info(widget->font());
    const QString resolved = info.family();
    qInfo("%s is drawn in %s", qPrintable(control), qPrintable(resolved));

    if (!families.isEmpty())
        QVERIFY2(
            families.contains(resolved),
            qPrintable(QStringLiteral("%1, not one of %2").arg(resolved, families.join(", "))));
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(resolved);
    QVERIFY2(systems.contains(QFontDatabase::Latin), qPrintable(resolved));
    QVERIFY2(!systems.contains(QFontDatabase::Symbol), qPrintable(resolved));
    QVERIFY2(!info.fixedPitch(), qPrintable(resolved));
    QVERIFY2(!resolved.contains(QLatin1String("Math")), qPrintable(resolved));
#ifdef DRUV_ONLY_FACES
    // Among the faces of one family the name tells the kind.
    const bool isSerif = resolved.startsWith(QStringLiteral(DRUV_ONLY_FACES " Serif"));
    const bool isSans = resolved.startsWith(QStringLiteral(DRUV_ONLY_FACES " Sans"));
    QVERIFY2(kind == Kind::Serif ? isSerif : isSans, qPrintable(resolved));
#else
    Q_UNUSED(kind);
#endif
    QCOMPARE(info.bold(), bold);
}

void FontFallbackTest::everyFaceHoldsEveryLetterTheWindowShows_data()
{
    addFaceRows();
}

void FontFallbackTest::everyFaceHoldsEveryLetterTheWindowShows()
{
    QFETCH(QString, control);

    QWidget *widget = controlNamed(control);
    QVERIFY(widget != nullptr);
    // The face itself, not the toolkit's fallbacks behind it: a letter found only in some other
    // face would be drawn in a different style in the middle of a word.
    const QRawFont face = QRawFont::fromFont(widget->font());
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), QFontInfo(widget->font()).family());
    for (const QString &text : shownTexts())
        for (const QChar letter : text)
            QVERIFY2(face.supportsCharacter(letter),
                     qPrintable(QStringLiteral("%1 has no %2 (U+%3) for \"%4\"")
                                    .arg(face.familyName(), letter)
                                    .arg(uint(letter.unicode()), 4, 16, QLatin1Char('0'))
                                    .arg(text)));
}

QTEST_MAIN(FontFallbackTest)
#include "fontfallback_test.moc"
