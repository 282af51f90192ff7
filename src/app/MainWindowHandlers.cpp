// The main window's handlers: each reads its controls, calls the operation of its subsystem
// and shows the result. The buttons' handlers open with their captions.
#include "aircraft/CreateConfiguration.h"
#include "aircraft/Register.h"
#include "app/AdvancedSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/SimulatorGuard.h"
#include "launch/OpenFiles.h"
#include "launch/RunningSimulator.h"
#include "launch/StartPrograms.h"
#include "platform/PathRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The user changed the configuration name: show its file name and its two main values.
void TForm1::ComboBox1Change() { ShowSelectedConfiguration(); }

// A pick from the list runs ComboBox1Change only when it changed the name: picking the
// entry already shown keeps the values the user has set.
void TForm1::ComboBox1Activated()
{
    if (ComboBox1->currentText() != boundName_)
        ComboBox1Change();
}

// The path choosers put the accepted path into their field; nothing is saved until
// "Сохранить настройки манагера 8)". A cancelled dialog changes nothing.

// "Путь к cfg MFS"
void TForm1::Button1Click()
{
    if (FileOpenDialog1.Execute())
        Edit1->setText(FileOpenDialog1.FileName());
}

// "Путь к cfg ЛА": the aircraft configurations directory is chosen by picking any file in it.
void TForm1::Button2Click()
{
    if (FileOpenDialog1.Execute())
        Edit2->setText(NativePaths::DirectoryPart(FileOpenDialog1.FileName()));
}

// "Старт MFS": starts the simulator with the shown configuration and values, and closes.
// A failure leaves the window open. While the simulator runs it asks first.
void TForm1::Button3Click()
{
    StartRequest request;
    request.name = ComboBox1->currentText();
    request.aircraftFile = CfgIni->FileName();
    request.simulatorConfig = Edit1->text();
    request.simulatorExe = Edit4->text();
    request.values = ShownMainValues();
    try {
        StartSimulator(*MgrIni, platform_, request);
    } catch (const SimulatorRunning &running) {
        if (!AskWhileSimulatorRuns(running, SimulatorFile::Command::Start))
            return;
        request.evenIfRunning = true;
        StartSimulator(*MgrIni, platform_, request);
    }
    close();
}

// "Путь к исполняемому файлу MFS"
void TForm1::Button4Click()
{
    if (FileOpenDialog1.Execute())
        Edit4->setText(FileOpenDialog1.FileName());
}

// "Показать настройки" / "Скрыть настройки": the caption alone says whether the window is
// collapsed. Collapsing changes the window's height only; what lies below it is then out
// of sight and out of Tab's reach (see KeepFocusInSight).
void TForm1::Button5Click()
{
    const QString show = QStringLiteral("Показать настройки");
    if (Button5->text() == show) {
        resize(width(), kExpandedHeight);
        Button5->setText(QStringLiteral("Скрыть настройки"));
    } else {
        resize(width(), kCollapsedHeight);
        Button5->setText(show);
    }
}

// "Сохранить настройки манагера 8)": saves the four path fields as they stand.
void TForm1::Button6Click() { SavePaths(*MgrIni, {Edit1->text(), Edit2->text(), Edit4->text(), Edit5->text()}); }

// "Создать конфиг ЛА": creates the configuration and reloads the window from the stored
// settings.
void TForm1::Button7Click()
{
    CreationRequest request;
    request.name = ComboBox1->currentText();
    request.fileName = Edit3->text();
    request.simulatorConfig = Edit1->text();
    request.values = ShownMainValues();
    CreateConfiguration(*MgrIni, platform_, request, CfgIni);
    ReloadFromSettings();
}

// "Редактировать файл конфигурации ЛА": opens the current aircraft configuration file: the
// stored directory and the file name shown in Edit3.
void TForm1::Button8Click() { OpenAircraftFile(*MgrIni, platform_, Edit3->text()); }

// "Редактировать файл cfg MFS": opens the simulator's configuration file for editing, in
// the directory shown in Edit2.
void TForm1::Button9Click() { OpenSimulatorConfig(platform_, Edit1->text(), Edit2->text()); }

// "Дополнительно": a fresh dialog each time, so it shows what the file holds now.
void TForm1::Button10Click()
{
    TForm2 dialog(*this, this);
    dialog.exec();
}

// "Путь к исполняемому файлу Active Sky"
void TForm1::Button11Click()
{
    if (FileOpenDialog1.Execute())
        Edit5->setText(FileOpenDialog1.FileName());
}

// "Старт Active Sky": starts the weather program and closes; it stores nothing.
void TForm1::Button12Click()
{
    StartWeatherProgram(platform_, Edit5->text());
    close();
}
