// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "lowmemory.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace startup {

namespace {

bool connects(int domain, const sockaddr *address, socklen_t length)
{
    const int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = connect(fd, address, length) == 0;
    close(fd);
    return connected;
}

bool unixSocketAnswers(const std::string &path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return connects(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length);
}

// Whether an X server listens at `display`, found where libxcb looks for it. Asked only once
// the connection has failed: a server that listens has turned us away, most often for want of
// its authorisation cookie.
bool xServerListens(const char *display)
{
    char *rawHost = nullptr;
    int number = 0;
    if (xcb_parse_display(display, &rawHost, &number, nullptr) == 0)
        return false;
    const std::unique_ptr<char, decltype(&std::free)> owned(rawHost, &std::free);
    const std::string host(rawHost);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return unixSocketAnswers(path, true) || unixSocketAnswers(path, false);
    }
    if (host.front() == '/')
        return unixSocketAnswers(host, false);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0)
        return false;
    bool listens = false;
    for (const addrinfo *a = found; a != nullptr && !listens; a = a->ai_next)
        listens = connects(a->ai_family, a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return listens;
}

// Whether the X server at `display` lets the game in, asked as the xcb plugin asks: with the
// same DISPLAY and XAUTHORITY.
bool xServerAccepts(const char *display)
{
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool accepted = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return accepted;
}

// Why the system's loader refuses Qt's xcb plugin (a library of its own missing or broken), or
// empty when it loads it.
std::string xcbPluginLoadError()
{
    const QString path =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
    void *plugin = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (plugin != nullptr) {
        dlclose(plugin);
        return {};
    }
    const char *error = dlerror();
    return error != nullptr ? error : "";
}

// What Qt's platform code said while it tried to start, "category: message" a line.
QStringList &platformLines()
{
    static QStringList lines;
    return lines;
}

// The platform names QT_QPA_PLATFORM asks for, in order: "wayland;xcb" falls back from one to
// the other, and "xcb:option" passes an option.
QByteArrayList requestedPlatforms(const QByteArray &variable)
{
    QByteArrayList names;
    for (const QByteArray &entry : variable.split(';'))
        if (const QByteArray name = entry.split(':').front().trimmed(); !name.isEmpty())
            names << name;
    return names;
}

// The platforms this Qt has, as its fatal message lists them, sorted; empty where it lists none.
QStringList availablePlatforms(const QString &message)
{
    const QString lead = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = message.indexOf(lead);
    if (at < 0)
        return {};
    QString list = message.mid(at + lead.size()).section(u'\n', 0, 0).trimmed();
    if (list.endsWith(u'.'))
        list.chop(1);
    QStringList names = list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

bool absent(const std::string &path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// What Qt asks of a runtime folder before it uses it.
bool usableRuntimeFolder(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

// Where Qt falls back to: the temporary folder as QDir::tempPath() gives it, and the user's
// name, empty for a user without an entry in the password database.
std::string fallbackRuntimeFolder()
{
    std::string temporary =
        qEnvironmentVariableIsEmpty("TMPDIR") ? "/tmp" : qgetenv("TMPDIR").toStdString();
    while (temporary.size() > 1 && temporary.back() == '/')
        temporary.pop_back();
    std::string name;
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr)
        name = found->pw_name;
    return temporary + "/runtime-" + name;
}

} // namespace

RuntimeFolders::RuntimeFolders()
{
    const std::string named = qgetenv("XDG_RUNTIME_DIR").toStdString();
    if (!named.empty() && absent(named))
        m_absent.push_back(named);
    if (named.empty() || !usableRuntimeFolder(named))
        if (std::string fallback = fallbackRuntimeFolder(); absent(fallback))
            m_absent.push_back(std::move(fallback));
}

void RuntimeFolders::removeMade() const
{
    // Only an empty folder goes: whatever someone put there meanwhile is theirs.
    for (const std::string &folder : m_absent)
        rmdir(folder.c_str());
}

bool refuseArguments(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    std::fprintf(stderr,
                 "druv: unexpected argument \"%s\": the game takes no arguments; "
                 "see druv(6)\n",
                 argv[1]);
    return true;
}

void stayOffAbsentSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // A session started by systemd keeps its bus here without naming it; libdbus finds it.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
        return;
    // An address of a kind libdbus does not know fails every connection at once: nothing is
    // started, and accessibility and the desktop's services, which need a session's bus, are
    // simply not there, as the session has none to give.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void putTakenVariablesLast()
{
    // Removing a variable moves every entry after it one place down, under a reader's feet.
    // Each platform takes only its own token, and no thread reads the other one.
    for (const char *name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        const char *value = std::getenv(name);
        if (value == nullptr)
            continue;
        const std::string kept(value);
        unsetenv(name);
        setenv(name, kept.c_str(), 1);
    }
}

void failedStartHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (lowmemory::isOutOfMemory(type, message))
        lowmemory::exitOutOfMemory();
    if (type != QtFatalMsg) {
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0)
            platformLines() << QString::fromLatin1(context.category) + QStringLiteral(": ") +
                                   message;
        return;
    }
    if (lowmemory::isAddressSpaceShort())
        lowmemory::exitOutOfMemory();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArrayList requested = requestedPlatforms(platform);
    const QStringList available = availablePlatforms(message);
    const bool unknown = !requested.isEmpty() && !available.isEmpty() &&
                         std::none_of(requested.begin(), requested.end(), [&](const auto &name) {
                             return available.contains(QString::fromLocal8Bit(name));
                         });
    const bool x11 = requested.isEmpty() || requested.front() == "xcb";

    if (unknown)
        std::fprintf(stderr,
                     "druv: cannot open its window: there is no Qt platform \"%s\"; this Qt has "
                     "%s.\n",
                     platform.constData(), qPrintable(available.join(QStringLiteral(", "))));
    else if (x11 && display.isEmpty())
        std::fputs("druv: cannot open its window: no graphical display was found.\n", stderr);
    else if (x11 && xServerAccepts(display.constData())) {
        // The display is fine: the fault lies with Qt's plugin, whose own lines say what it saw.
        const std::string why = xcbPluginLoadError();
        if (why.empty())
            std::fprintf(stderr,
                         "druv: cannot open its window: the Qt platform plugin \"xcb\" did not "
                         "start, though the display \"%s\" lets the game in.\n",
                         display.constData());
        else
            std::fprintf(stderr,
                         "druv: cannot open its window: the Qt platform plugin \"xcb\" could not "
                         "be loaded (%s), though the display \"%s\" lets the game in.\n",
                         why.c_str(), display.constData());
        for (const QString &line : std::as_const(platformLines()))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        std::fputs("Reinstall Qt's xcb platform plugin and the libraries it needs, or run the "
                   "game on another platform, for example QT_QPA_PLATFORM=wayland druv\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    } else if (x11 && xServerListens(display.constData()))
        std::fprintf(stderr,
                     "druv: cannot open its window: the display \"%s\" refused the connection "
                     "(not authorised: see XAUTHORITY).\n",
                     display.constData());
    else if (x11)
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

} // namespace startup
