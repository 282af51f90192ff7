#include "platform/Display.h"

#include <QStringList>
#include <QtGlobal>
#include <algorithm>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The display servers of the platform plugins; the other plugins (offscreen, eglfs, vnc ...)
// need none.
enum class Server { None, X11, Wayland };

// A Qt platform plugin, perhaps with options after ":".
Server ServerOf(const QString &plugin)
{
    const QString name = plugin.section(u':', 0, 0);
    if (name.startsWith(QStringLiteral("xcb")))
        return Server::X11;
    if (name.startsWith(QStringLiteral("wayland")))
        return Server::Wayland;
    return Server::None;
}

const char *VariableNaming(Server server) { return server == Server::X11 ? "DISPLAY" : "WAYLAND_DISPLAY"; }

// QT_QPA_PLATFORM lists the plugins Qt tries in turn; without it Qt uses X11, or Wayland in a
// Wayland session.
QStringList PluginsTried()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    return chosen.isEmpty() ? QStringList{"xcb", "wayland"} : chosen.split(u';', Qt::SkipEmptyParts);
}

bool ServerNamed(const QString &plugin)
{
    const Server server = ServerOf(plugin);
    return server == Server::None || !qEnvironmentVariableIsEmpty(VariableNaming(server));
}

// Through the library that Qt's plugin connects with, loaded here: the program does not need
// it where Qt uses no X11. xcb_connect() makes the whole handshake, authorisation included.
bool XServerAnswers()
{
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void *(*)(const char *display, int *screen);
    using HasError = int (*)(void *connection);
    using Disconnect = void (*)(void *connection);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return false;
    void *connection = connect(nullptr, nullptr);  // the display DISPLAY names
    const bool answers = hasError(connection) == 0;
    disconnect(connection);  // also a connection that failed
    return answers;
}

// A Wayland compositor answers on its socket, named absolutely or in the runtime folder.
bool WaylandServerAnswers()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(name) && runtime.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(QDir::isAbsolutePath(name) ? name : runtime + u'/' + name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(socket);
    return answers;
}
#endif

}  // namespace

bool CanShowWindows()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QStringList plugins = PluginsTried();
    return std::any_of(plugins.begin(), plugins.end(), ServerNamed);
#else
    return true;
#endif
}

std::optional<QString> UnansweredDisplays()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QStringList unanswered;
    for (const QString &plugin : PluginsTried()) {
        const Server server = ServerOf(plugin);
        if (server == Server::None)
            return std::nullopt;
        const char *variable = VariableNaming(server);
        if (qEnvironmentVariableIsEmpty(variable))
            continue;  // Qt goes on to the next plugin
        if (server == Server::X11 ? XServerAnswers() : WaylandServerAnswers())
            return std::nullopt;
        const QString named = QString::fromLatin1(variable) + u'=' + qEnvironmentVariable(variable);
        if (!unanswered.contains(named))
            unanswered.append(named);
    }
    return unanswered.join(QStringLiteral(", "));
#else
    return std::nullopt;
#endif
}
