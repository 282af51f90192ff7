#include "launch/RunningSimulator.h"

#include "platform/PathRules.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RunningSimulator)
};

}  // namespace

bool IsSimulatorRunning(Platform &platform, const QString &executable)
{
    if (executable.isEmpty() || QFileInfo(executable).isRelative())
        return false;
    const QString fullPath = FullPath(executable);
    // The system names a running program by its file, links resolved.
    const QString canonical = QFileInfo(executable).canonicalFilePath();
    const QString canonicalFull = canonical.isEmpty() ? QString() : FullPath(canonical);
    // Only programs of either file name can be the simulator: the system is asked for no other.
    QStringList names{NativePaths::FileNamePart(fullPath)};
    if (!canonicalFull.isEmpty())
        names.append(NativePaths::FileNamePart(canonicalFull));
    for (const QString &running : platform.RunningPrograms(names)) {
        const QString runningFull = FullPath(running);
        if (SameFullPath(runningFull, fullPath) ||
            (!canonicalFull.isEmpty() && SameFullPath(runningFull, canonicalFull)))
            return true;
    }
    return false;
}

void RequireSimulatorStopped(Platform &platform, const QString &executable, bool evenIfRunning)
{
    if (evenIfRunning || !IsSimulatorRunning(platform, executable))
        return;
    throw SimulatorRunning(Texts::tr("MFS уже запущен (\"%1\"): когда он закроется, он запишет в cfg MFS свои "
                                     "настройки, и поставленная сейчас конфигурация пропадёт")
                               .arg(executable));
}
