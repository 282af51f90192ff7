#include "app/Application.h"

#include "app/FailureReport.h"
#include "app/controls/ChooseFileDialog.h"
#include "platform/Exception.h"
#include "platform/Fonts.h"
#include "platform/RussianQt.h"
#include "platform/ScreenScaling.h"

namespace {

// QApplication keeps references to its arguments for its whole life.
int gArgumentCount = 1;
char *gArguments[] = {nullptr, nullptr};

// The program name only; the screen's scaling is chosen on the way, as Qt reads it when the
// application object is made.
int &ProgramNameOnly(char *programName)
{
    ChooseScreenScaling();
    gArguments[0] = programName;
    gArgumentCount = 1;
    return gArgumentCount;
}

}  // namespace

THangarsetApplication::THangarsetApplication(int, char **argv) : QApplication(ProgramNameOnly(argv[0]), gArguments)
{
    setApplicationName(FailureReport::kTitle);
    LoadTahomaWhereMissing();
    UseRussianForQt();
    KeepQtDialogStateUnwritten();  // nothing outside the program's folders
}

bool THangarsetApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

QString CurrentExceptionMessage()
{
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();  // a failure that carries no message
    }
}

void ReportCurrentException() { FailureReport::Show(CurrentExceptionMessage()); }
