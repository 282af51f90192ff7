/*
 * Checks a configuration name against the register, then describes a shortcut that starts it and
 * hands that to the platform to create.
 */
#include "launch/StartShortcut.h"

#include "aircraft/Register.h"
#include "platform/Exception.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(StartShortcut)
};

}  // namespace

QString CreateStartShortcut(const TIniFile &mgrIni, Platform &platform, const QString &executable, const QString &name)
{
    // Comes first, so a refused name creates no shortcut; the texts and the argument below use the
    // name returned here, not the one passed in.
    const QString registered = RequireRegisteredName(mgrIni, name, Texts::tr("Нельзя создать ярлык"));
    Platform::Shortcut shortcut;
    shortcut.title = Texts::tr("MFS — %1").arg(registered);
    shortcut.executable = executable;
    shortcut.arguments = {QStringLiteral("--start"), registered};
    shortcut.description = Texts::tr("Запустить MFS с конфигурацией \"%1\"").arg(registered);
    return platform.CreateDesktopShortcut(shortcut);
}
