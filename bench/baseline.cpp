// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program does to put a window like the game's on screen: the same size
// and place, one flat colour, nothing else. The game's start-up is measured against it.
//
// With --fill-after-ms N it first shows another colour and its fill N ms after that first
// paint: the harness times it at two delays and must measure their difference.
// With --report-fd FD as well it writes a line to FD at each paint, the time in nanoseconds of
// CLOCK_MONOTONIC and " finished" when it painted its fill, so that the harness's check can
// leave the program's own start-up time out and knows which paint the frame it read came from.
#include "benchcolours.h"
#include "layout.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

void report(int fd, bool finished)
{
    if (fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string line =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) +
        (finished ? " finished\n" : "\n");
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
}

class Baseline : public QWidget {
public:
    Baseline(std::optional<int> fillAfterMs, int reportFd)
        : m_fillAfterMs(fillAfterMs)
        , m_reportFd(reportFd)
        , m_colour(fillAfterMs ? bench::NotYetFill : bench::BaselineFill)
    {
        // The paint below covers every pixel; Qt need not clear them first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(layout::ClientLeftOnScreen, layout::ClientTopOnScreen, layout::ClientWidth,
                    layout::ClientHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(m_colour));
        report(m_reportFd, m_colour == bench::BaselineFill);
        if (m_fillAfterMs) {
            QTimer::singleShot(*m_fillAfterMs, Qt::PreciseTimer, this, [this] {
                m_colour = bench::BaselineFill;
                update();
            });
            m_fillAfterMs.reset();
        }
    }

private:
    std::optional<int> m_fillAfterMs;
    int m_reportFd;
    QRgb m_colour;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::optional<int> fillAfterMs;
    int reportFd = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--fill-after-ms") == 0)
            fillAfterMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--report-fd") == 0)
            reportFd = std::atoi(argv[i + 1]);
    }
    Baseline window(fillAfterMs, reportFd);
    window.show();
    return app.exec();
}
