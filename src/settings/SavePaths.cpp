#include "app/MainWindow.h"
#include "settings/MgrSettings.h"

#include <QLineEdit>

using namespace MgrSettings;

// Saves the four path fields as they stand; a failed write stops here and keeps the
// writes before it.
void TForm1::Button6Click()
{
    MgrIni->WriteString(kPathsSection, kSimulatorConfigKey, Edit1->text());
    MgrIni->WriteString(kPathsSection, kAircraftDirectoryKey, Edit2->text());
    MgrIni->WriteString(kPathsSection, kSimulatorExeKey, Edit4->text());
    MgrIni->WriteString(kPathsSection, kWeatherExeKey, Edit5->text());
}
