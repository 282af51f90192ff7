#include "app/StartUp.h"

#include "app/AdvancedSettingsDialog.h"
#include "app/Application.h"
#include "app/MainWindow.h"

StartUpWindows CreateStartUpWindows(const QString &executablePath, Platform &platform)
{
    StartUpWindows windows;
    try {
        windows.form1 = std::make_unique<TForm1>(executablePath, platform);
    } catch (...) {
        ReportCurrentException();
        return windows;
    }
    try {
        windows.form2 = std::make_unique<TForm2>(*windows.form1);
    } catch (...) {
        ReportCurrentException();
    }
    return windows;
}
