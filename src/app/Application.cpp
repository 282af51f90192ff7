#include "app/Application.h"

#include "app/FailureReport.h"
#include "platform/Fonts.h"
#include "platform/RussianQt.h"
#include "platform/ScreenScaling.h"
#include "settings/Exception.h"

namespace {

// QApplication keeps references to its arguments for its whole life.
int gArgumentCount = 1;
char gPlatformArgument[] = "-platform";
char *gArguments[] = {nullptr, nullptr, nullptr, nullptr};

// The program name, and the platform option this system needs; the screen's scaling is
// chosen on the way, as Qt reads it when the application object is made.
int &ArgumentsForQt(char *programName)
{
    ChooseScreenScaling();
    gArguments[0] = programName;
    gArgumentCount = 1;
    if (const char *option = WindowsPlatformOption()) {
        gArguments[gArgumentCount++] = gPlatformArgument;
        gArguments[gArgumentCount++] = const_cast<char *>(option);  // Qt reads it only
    }
    return gArgumentCount;
}

} // namespace

THangarsetApplication::THangarsetApplication(int, char **argv) : QApplication(ArgumentsForQt(argv[0]), gArguments)
{
    setApplicationName(FailureReport::kTitle);
    LoadTahomaWhereMissing();
    UseRussianForQt();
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
