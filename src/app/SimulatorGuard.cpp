#include "app/SimulatorGuard.h"

#include "app/FailureReport.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SimulatorGuard)
};

}  // namespace

bool AskWhileSimulatorRuns(const SimulatorRunning &running, SimulatorFile::Command command)
{
    // A start, a restore and an export put a whole file in place; a take and the dialog
    // change values in it.
    const bool values = command == SimulatorFile::Command::Take || command == SimulatorFile::Command::Values;
    return FailureReport::AskBefore(running.Message(), values ? Texts::tr("Изменить файл настроек всё равно?")
                                                              : Texts::tr("Заменить файл настроек всё равно?"));
}
