// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the game: writes a line to $DRUV_ENVWATCH_LOG for every change to the
// environment made once a second thread exists, saying whether a thread reading the environment
// meanwhile could miss a variable ("unsafe") or not ("safe"). Removing an entry moves every entry
// after it one place down under the reader; adding one may move the whole list elsewhere. The
// variables named in $DRUV_ENVWATCH_UNREAD are read by no other thread and may move.

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> threadsRun{false};

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void logLine(const char *verdict, const char *what, const char *name)
{
    const char *path = std::getenv("DRUV_ENVWATCH_LOG");
    if (path == nullptr)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char line[1024];
    const int n = std::snprintf(line, sizeof line, "%s %s %s\n", verdict, what, name);
    if (n > 0 &&
        write(fd, line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line - 1) < 0)
        std::perror("envwatch");
    close(fd);
}

// The place of the entry for `name`, -1 if there is none; *count gets the number of entries.
int entryOf(const char *name, std::size_t length, int *count)
{
    int found = -1;
    int i = 0;
    for (; environ != nullptr && environ[i] != nullptr; ++i)
        if (found < 0 && std::strncmp(environ[i], name, length) == 0 && environ[i][length] == '=')
            found = i;
    *count = i;
    return found;
}

// Whether every entry after `at` is one that no other thread reads.
bool onlyUnreadAfter(int at, int count)
{
    const char *unread = std::getenv("DRUV_ENVWATCH_UNREAD");
    for (int i = at + 1; i < count; ++i) {
        const char *equals = std::strchr(environ[i], '=');
        const std::size_t length =
            equals != nullptr ? std::size_t(equals - environ[i]) : std::strlen(environ[i]);
        bool listed = false;
        for (const char *p = unread; p != nullptr && *p != '\0' && !listed;) {
            const char *end = std::strchr(p, ' ');
            const std::size_t word = end != nullptr ? std::size_t(end - p) : std::strlen(p);
            listed = word == length && std::strncmp(p, environ[i], length) == 0;
            p = end != nullptr ? end + 1 : nullptr;
        }
        if (!listed)
            return false;
    }
    return true;
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr,
                              void *(*routine)(void *), void *arg) noexcept
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto create = next<Create>("pthread_create");
    const int result = create(thread, attr, routine, arg);
    if (result == 0)
        threadsRun = true;
    return result;
}

extern "C" int unsetenv(const char *name) noexcept
{
    static const auto remove = next<int (*)(const char *)>("unsetenv");
    if (threadsRun) {
        int count = 0;
        const int at = entryOf(name, std::strlen(name), &count);
        if (at == count - 1)
            logLine("safe", "removes-last", name);
        else if (at >= 0)
            logLine(onlyUnreadAfter(at, count) ? "safe" : "unsafe", "removes-and-moves", name);
    }
    return remove(name);
}

extern "C" int setenv(const char *name, const char *value, int overwrite) noexcept
{
    static const auto set = next<int (*)(const char *, const char *, int)>("setenv");
    if (threadsRun) {
        int count = 0;
        const int at = entryOf(name, std::strlen(name), &count);
        logLine(at >= 0 ? "safe" : "unsafe", at >= 0 ? "replaces" : "adds", name);
    }
    return set(name, value, overwrite);
}

extern "C" int putenv(char *string) noexcept
{
    static const auto put = next<int (*)(char *)>("putenv");
    if (threadsRun) {
        const char *equals = std::strchr(string, '=');
        const std::size_t length =
            equals != nullptr ? std::size_t(equals - string) : std::strlen(string);
        int count = 0;
        const int at = entryOf(string, length, &count);
        logLine(at >= 0 && equals != nullptr ? "safe" : "unsafe", "putenv", string);
    }
    return put(string);
}

extern "C" int clearenv() noexcept
{
    static const auto clear = next<int (*)()>("clearenv");
    if (threadsRun)
        logLine("unsafe", "clears", "everything");
    return clear();
}
