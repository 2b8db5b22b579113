// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "aboutbox.h"
#include "aboutsettings.h"
#include "abouttext.h"

#include <QLabel>
#include <QTest>

// Built twice: with the configured settings, and with settings full of markup and quoting as a
// packager might type them, which must arrive in the box exactly as typed.
class AboutBoxTextTest : public QObject {
    Q_OBJECT

private slots:
    void settingsReachTheBoxAsTyped();
    void textIsShownAsPlainTextNeverAsMarkup();
};

void AboutBoxTextTest::settingsReachTheBoxAsTyped()
{
#ifdef DRUV_MARKUP_SETTINGS
    QCOMPARE(QString::fromUtf8(about::Email), QStringLiteral("a&amp;b<br>@example.com"));
    QCOMPARE(QString::fromUtf8(about::Name),
             QStringLiteral("<b>Sorvan</b> \"Yan\u0131t\" \\ & <i>T</i>"));
#else
    QVERIFY(QString::fromUtf8(about::Name).startsWith(QStringLiteral("Sorvan ")));
    QVERIFY(QString::fromUtf8(about::Email).contains(u'@'));
#endif
    QCOMPARE(AboutBox::message(), QString::fromUtf8(expected::AboutText));
}

void AboutBoxTextTest::textIsShownAsPlainTextNeverAsMarkup()
{
    AboutBox box;
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), AboutBox::message());
    QCOMPARE(box.windowTitle(), QStringLiteral("Hakk\u0131nda"));
}

QTEST_MAIN(AboutBoxTextTest)
#include "aboutboxtext_test.moc"
