#include "app/Application.h"

#include "app/FailureReport.h"
#include "settings/Exception.h"

THangarsetApplication::THangarsetApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(FailureReport::kTitle);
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

void ReportCurrentException()
{
    try {
        throw;
    } catch (const Exception &e) {
        FailureReport::Show(e.Message());
    } catch (const std::exception &e) {
        FailureReport::Show(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        FailureReport::Show(QString());  // a failure that carries no message
    }
}
