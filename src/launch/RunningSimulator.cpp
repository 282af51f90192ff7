/*
 * Asks the platform whether the simulator runs and turns a yes into a SimulatorRunning exception,
 * unless the caller has already agreed to go on.
 */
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
    // Such a path gives "not running" without asking the platform, so RequireSimulatorStopped()
    // lets the command pass.
    if (executable.isEmpty() || QFileInfo(executable).isRelative())
        return false;
    return platform.ProgramRuns(FullPath(executable));
}

void RequireSimulatorStopped(Platform &platform, const QString &executable, bool evenIfRunning)
{
    // With evenIfRunning set, the processes are not looked up at all.
    if (evenIfRunning || !IsSimulatorRunning(platform, executable))
        return;
    throw SimulatorRunning(Texts::tr("MFS уже запущен (\"%1\"): когда он закроется, он запишет в cfg MFS свои "
                                     "настройки, и поставленная сейчас конфигурация пропадёт")
                               .arg(executable));
}
