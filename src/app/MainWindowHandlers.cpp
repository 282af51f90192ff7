// The main window's handlers that call an operation: each reads its controls, calls the
// operation of its subsystem and shows the result.
#include "aircraft/CreateConfiguration.h"
#include "aircraft/Selection.h"
#include "app/controls/SpinEdit.h"
#include "app/MainWindow.h"
#include "app/SimulatorGuard.h"
#include "launch/OpenFiles.h"
#include "launch/RunningSimulator.h"
#include "launch/StartPrograms.h"
#include "settings/SavePaths.h"

#include <QComboBox>
#include <QLineEdit>

// The user changed the configuration name: show its file name and its two main values.
void TForm1::ComboBox1Change()
{
    ShowSelection(SelectConfiguration(*MgrIni, ComboBox1->currentText()));
}

void TForm1::ShowSelection(const Selection &selection)
{
    Edit3->setText(selection.fileName);
    CfgIni = std::make_unique<TIniFile>(selection.aircraftPath);
    boundName_ = ComboBox1->currentText();
    ShowMainValues(selection.values);
}

void TForm1::ShowMainValues(MainValues values)
{
    CSpinEdit1->SetValue(values.vertexLevel);
    CSpinEdit2->SetValue(values.panRate);
}

MainValues TForm1::ShownMainValues() const
{
    return {CSpinEdit1->Value(), CSpinEdit2->Value()};
}

// A pick from the list runs ComboBox1Change only when it changed the name: picking the
// entry already shown keeps the values the user has set.
void TForm1::ComboBox1Activated()
{
    if (ComboBox1->currentText() != boundName_)
        ComboBox1Change();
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
        if (!AskToReplaceWhileRunning(running))
            return;
        request.evenIfRunning = true;
        StartSimulator(*MgrIni, platform_, request);
    }
    close();
}

// "Старт Active Sky": starts the weather program and closes; it stores nothing.
void TForm1::Button12Click()
{
    StartWeatherProgram(platform_, Edit5->text());
    close();
}

// Saves the four path fields as they stand.
void TForm1::Button6Click()
{
    SavePaths(*MgrIni, {Edit1->text(), Edit2->text(), Edit4->text(), Edit5->text()});
}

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

// Opens the simulator's configuration file for editing, in the directory shown in Edit2.
void TForm1::Button9Click()
{
    OpenSimulatorConfig(platform_, Edit1->text(), Edit2->text());
}

// Opens the current aircraft configuration file: the stored directory and the file name
// shown in Edit3.
void TForm1::Button8Click()
{
    OpenAircraftFile(*MgrIni, platform_, Edit3->text());
}
