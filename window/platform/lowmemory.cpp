// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lowmemory.h"

#include <QString>
#include <QThreadPool>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace lowmemory {

namespace {

QtMessageHandler previousHandler = nullptr;

void watcher(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isOutOfMemory(type, message))
        exitOutOfMemory();
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

void prepare()
{
    std::set_new_handler([] { exitOutOfMemory(); });
    // glibc gives each thread that allocates a heap of its own, 64 MiB of address space apiece,
    // so that threads do not wait for each other's allocations. Under a limit on the address
    // space that would leave no room for the next thread's stack, and C libraries do not all
    // survive an allocation refused: there every thread shares the one heap.
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

void limitQtThreads()
{
    // Qt's raster engine splits a large picture drawn through a clip of several rectangles, as
    // the window's laboratory is at fractional ratios, over up to one thread per core (five for
    // the first frame), and glibc gives each thread that allocates 64 MiB of address space for
    // its heap. One thread does the same work without a thread started per segment.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

bool isOutOfMemory(QtMsgType type, const QString &message)
{
    // A failed system call is logged as critical.
    return (type == QtWarningMsg || type == QtCriticalMsg) &&
           message.startsWith(u"QThread::start: Thread creation error");
}

bool isAddressSpaceShort()
{
    // Reserved only, never touched: what a thread's stack and a couple of libraries take.
    constexpr std::size_t Room = 32 * 1024 * 1024;
    void *room = mmap(nullptr, Room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return true;
    munmap(room, Room);
    return false;
}

void exitOutOfMemory()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        std::fprintf(stderr,
                     "druv: cannot run: out of memory under an address space limit of %llu KiB "
                     "(ulimit -v); it needs about 200000.\n",
                     static_cast<unsigned long long>(limit.rlim_cur / 1024));
    else
        std::fputs("druv: cannot run: out of memory.\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

void watchQt()
{
    previousHandler = qInstallMessageHandler(watcher);
}

} // namespace lowmemory
