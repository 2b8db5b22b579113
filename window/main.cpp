// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"
#include "fonts.h"
#include "form1.h"
#include "module1.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (startup::refuseArguments(argc, argv))
        return 2;
    startup::stayOffAbsentSessionBus();
    qInstallMessageHandler(startup::failedStartHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QGuiApplication::setDesktopFileName(QStringLiteral(DRUV_APP_ID));

    // The first frame waits for the font database and the pictures; they load while the
    // window is being built.
    const auto fontDatabase = fonts::populateAhead();
    const auto pictures = Artwork::decodeAhead();

    druv::Module1 board;
    Form1 form(board);
    form.show();
    return app.exec();
}
