#include "platform/Display.h"

#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace {

// Whether the display server that a Qt platform plugin (perhaps with options after ":")
// connects to is named in the environment.
[[maybe_unused]] bool ServerNamed(const QString &plugin)
{
    const QString name = plugin.section(u':', 0, 0);
    if (name.startsWith(QStringLiteral("xcb")))
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    if (name.startsWith(QStringLiteral("wayland")))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;  // offscreen, eglfs, vnc ... need no server
}

}  // namespace

bool CanShowWindows()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // QT_QPA_PLATFORM lists the plugins Qt tries in turn; without it Qt uses X11, or Wayland
    // in a Wayland session.
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QStringList plugins =
        chosen.isEmpty() ? QStringList{"xcb", "wayland"} : chosen.split(u';', Qt::SkipEmptyParts);
    return std::any_of(plugins.begin(), plugins.end(), ServerNamed);
#else
    return true;
#endif
}
