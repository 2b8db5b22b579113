// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"
#include "artwork.h"
#include "fonts.h"
#include "form1.h"
#include "lowmemory.h"
#include "module1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a usable display Qt prints a page of plugin diagnostics and aborts with a core dump.
// While the application starts, its other messages are dropped, not printed later, and the
// fatal one becomes two lines that say what is missing and how to run the game instead.
void startupMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (lowmemory::isOutOfMemory(type, message))
        lowmemory::exitOutOfMemory();
    if (type != QtFatalMsg)
        return;
    if (lowmemory::isAddressSpaceShort())
        lowmemory::exitOutOfMemory();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (platform.isEmpty() && display.isEmpty())
        std::fputs("druv: cannot open its window: no graphical display was found.\n", stderr);
    else if (platform.isEmpty())
        std::fprintf(stderr, "druv: cannot open its window: the display \"%s\" did not answer.\n",
                     display.constData());
    else
        std::fprintf(stderr,
                     "druv: cannot open its window: the Qt platform \"%s\" did not start.\n",
                     platform.constData());
    std::fputs("Run it in a graphical session (X11 or Wayland), or name a display and platform, "
               "for example DISPLAY=:0 QT_QPA_PLATFORM=xcb druv\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    lowmemory::prepare();
    qInstallMessageHandler(startupMessageHandler);
    // A click repaints two cells. Through an X shared-memory image every repaint first waits for
    // the server to be done with the last one, a round trip that costs more than sending the
    // cells' few kilobytes over the connection (0.3-0.5 ms of a 1.9 ms click to frame).
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    lowmemory::watchQt();
    lowmemory::limitQtThreads();
    QGuiApplication::setDesktopFileName(QStringLiteral(DRUV_APP_ID));
    accessibility::install();

    // The first frame waits for the font database and the pictures; they load while the
    // window is being built.
    const auto fontDatabase = fonts::populateAhead();
    const auto pictures = Artwork::decodeAhead();

    druv::Module1 board;
    Form1 form(board);
    form.show();
    return app.exec();
}
