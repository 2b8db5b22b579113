// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"
#include "form1.h"
#include "module1.h"
#include "platform/fonts.h"
#include "platform/lowmemory.h"
#include "platform/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (startup::refuseArguments(argc, argv))
        return 2;
    lowmemory::prepare();
    startup::stayOffAbsentSessionBus();
    const startup::RuntimeFolders runtimeFolders;
    // A click repaints two cells. Through an X shared-memory image every repaint first waits for
    // the server to be done with the last one, a round trip that costs more than sending the
    // cells' few kilobytes over the connection (0.3-0.5 ms of a 1.9 ms click to frame).
    qputenv("QT_XCB_NO_MITSHM", "1");
    startup::putTakenVariablesLast();

    // The first frame waits for the fonts and the pictures; they load while the application
    // connects to the display and the window is being built.
    fonts::Ahead fontsAhead;
    qInstallMessageHandler(startup::failedStartHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    runtimeFolders.removeMade();
    lowmemory::watchQt();
    lowmemory::limitQtThreads();
    QGuiApplication::setDesktopFileName(QStringLiteral(DRUV_APP_ID));
    const auto fontDatabase = fontsAhead.applicationReady();
    const auto pictures = Artwork::decodeAhead();

    druv::Module1 board;
    Form1 form(board);
    form.show();
    const int status = app.exec();
    // Qt 6.4's Wayland plugin can hang for good while it takes down its connection: a read that
    // its main event thread had prepared is left behind when that thread stops, and the frame
    // thread, stopped next, waits inside libwayland for that reader for ever. The compositor lets
    // go of all that the game held there when the process ends, so on Wayland the game ends
    // here, without the toolkit's teardown.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
