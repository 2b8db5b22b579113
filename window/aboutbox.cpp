// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "aboutbox.h"

#include "aboutmessage.h"
#include "utf8.h"
#include "words.h"

AboutBox::AboutBox(QWidget *parent)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    // A window takes no font from its parent by itself; the box speaks in the window's.
    if (parent != nullptr)
        setFont(parent->font());
    setWindowTitle(toQString(words::AboutTitle));
    setIcon(QMessageBox::NoIcon);
    // The settings are whatever the packager typed; they must never be read as markup.
    setTextFormat(Qt::PlainText);
    setText(message());
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
}

QString AboutBox::message()
{
    return toQString(about::Message);
}
