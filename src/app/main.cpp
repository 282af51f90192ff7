#include "aircraft/AdvancedSettings.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "platform/QtPlatform.h"

// Hangarset reads no command line: MgrConfig.ini beside the executable is all it needs.
int main(int argc, char **argv)
{
    THangarsetApplication app(argc, argv);
    try {
        QtPlatform platform;
        TForm1 form1(QCoreApplication::applicationFilePath(), platform);
        TForm2 form2(form1);  // made once at start-up, never shown
        form1.show();
        app.exec();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}
