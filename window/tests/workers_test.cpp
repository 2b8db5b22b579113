// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own main routine, run to its end with a window that closes as soon as the event
// loop turns. Whatever threads it starts to get ready, before the application object or while
// it lives, must have ended, and been joined if they can be, by the time the application
// object is torn down: one still running then uses the toolkit while it goes, and one left
// unjoined may still be running.
//
// Threads are seen where every thread is made, at pthread_create and pthread_join, which this
// program takes over from the C library for every library it loads.

#include <QCoreApplication>
#include <QMetaObject>

#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

int druvMain(int argc, char *argv[]);

namespace {

struct Thread {
    pthread_t id{};
    bool joinable = true;
    bool running = true;
    bool joined = false;
};

struct Threads {
    std::mutex mutex;
    std::vector<Thread> all;
};

Threads &threads()
{
    static Threads t;
    return t;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct Start {
    void *(*routine)(void *);
    void *arg;
    std::size_t index;
};

void *startRoutine(void *start)
{
    const Start s = *static_cast<Start *>(start);
    delete static_cast<Start *>(start);
    // A destructor, so that a thread ended by pthread_exit, which unwinds, counts as well.
    struct Ended {
        std::size_t index;
        ~Ended()
        {
            Threads &t = threads();
            const std::lock_guard lock(t.mutex);
            t.all[index].running = false;
        }
    } const ended{s.index};
    return s.routine(s.arg);
}

struct Count {
    std::size_t started = 0;
    std::size_t running = 0;
    std::size_t unjoined = 0;
};

Count countFrom(std::size_t first)
{
    Threads &t = threads();
    const std::lock_guard lock(t.mutex);
    Count c;
    for (std::size_t i = first; i < t.all.size(); ++i) {
        ++c.started;
        c.running += t.all[i].running;
        c.unjoined += t.all[i].joinable && !t.all[i].joined;
    }
    return c;
}

std::size_t firstOfTheGame = 0;
std::optional<Count> atTeardown;

void quitAtOnce()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    qAddPostRoutine([] { atTeardown = countFrom(firstOfTheGame); });
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr,
                              void *(*routine)(void *), void *arg) noexcept
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Create create = next<Create>("pthread_create");
    int detachState = PTHREAD_CREATE_JOINABLE;
    if (attr != nullptr)
        pthread_attr_getdetachstate(attr, &detachState);

    Threads &t = threads();
    std::size_t index = 0;
    {
        const std::lock_guard lock(t.mutex);
        index = t.all.size();
        t.all.push_back({.joinable = detachState == PTHREAD_CREATE_JOINABLE});
    }
    auto *start = new Start{routine, arg, index};
    const int result = create(thread, attr, startRoutine, start);
    const std::lock_guard lock(t.mutex);
    if (result != 0) {
        delete start;
        t.all[index] = {.joinable = false, .running = false};
    } else {
        t.all[index].id = *thread;
    }
    return result;
}

extern "C" int pthread_join(pthread_t thread, void **result)
{
    using Join = int (*)(pthread_t, void **);
    static const Join join = next<Join>("pthread_join");
    const int status = join(thread, result);
    if (status == 0) {
        Threads &t = threads();
        const std::lock_guard lock(t.mutex);
        // A thread's id may be used again once it is joined; the latest one is this one.
        for (auto it = t.all.rbegin(); it != t.all.rend(); ++it)
            if (it->joinable && !it->joined && pthread_equal(it->id, thread)) {
                it->joined = true;
                break;
            }
    }
    return status;
}

int main(int argc, char *argv[])
{
    // First, that this program sees a thread start, end and be joined at all.
    std::thread([] {}).join();
    const Count self = countFrom(0);
    if (self.started != 1 || self.running != 0 || self.unjoined != 0) {
        std::fputs("workers_test: the threads this program starts are not seen\n", stderr);
        return 2;
    }

    qAddPreRoutine(quitAtOnce);
    firstOfTheGame = self.started;
    const int status = druvMain(argc, argv);
    if (status != 0) {
        std::fprintf(stderr, "workers_test: the game ended with status %d\n", status);
        return 1;
    }
    if (!atTeardown) {
        std::fputs("workers_test: the application object was never torn down\n", stderr);
        return 1;
    }
    const Count c = *atTeardown;
    std::printf("workers_test: threads the game started: %zu; at the application object's "
                "teardown still running: %zu, not joined: %zu\n",
                c.started, c.running, c.unjoined);
    return c.running == 0 && c.unjoined == 0 ? 0 : 1;
}
