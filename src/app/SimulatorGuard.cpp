#include "app/SimulatorGuard.h"

#include "app/FailureReport.h"
#include "launch/RunningSimulator.h"
#include "platform/PathRules.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SimulatorGuard)
};

}  // namespace

bool AskToReplaceWhileRunning(const SimulatorRunning &running)
{
    return FailureReport::Ask(running.Message(), Texts::tr("Заменить файл настроек всё равно?"));
}

bool MayReplace(const SimulatorGuard &guard, const QString &file)
{
    if (!guard.platform || !SameFilePath(file, guard.config))
        return true;
    try {
        RequireSimulatorStopped(*guard.platform, guard.executable, false);
        return true;
    } catch (const SimulatorRunning &running) {
        return AskToReplaceWhileRunning(running);
    }
}
