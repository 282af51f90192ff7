// Loads the stored settings into the window, and shows a configuration's file name and
// values the one way that start-up, the handlers and the commands share.
#include "aircraft/Register.h"
#include "aircraft/Selection.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "settings/SettingsLocation.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

// Loads the saved state into the window from one read of MgrConfig.ini and one of the
// configuration's file. Reads only: nothing is created or written.
void TForm1::FormCreate()
{
    resize(width(), kCollapsedHeight);
    MgrIni = std::make_unique<TIniFile>(MgrConfigPath(executablePath_));
    const StoredSettings stored = ReadStoredSettings(*MgrIni);
    ShowLoaded(Edit5, stored.paths.weatherExe);
    ShowStoredSettings(stored);
}

void TForm1::ShowLoaded(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    designTexts_.removeIf([edit](const auto &design) { return design.first == edit; });
}

void TForm1::ShowDesignTextsNotLoaded()
{
    for (const auto &[edit, text] : std::exchange(designTexts_, {}))
        edit->setText(text);
}

void TForm1::ReloadFromSettings() { ShowStoredSettings(ReadStoredSettings(*MgrIni)); }

// The list as MgrConfig.ini stores it: the entry at the stored position is selected; when
// that position names no entry, the name typed in the box stays.
void TForm1::ShowStoredSettings(const StoredSettings &stored)
{
    ShowList(stored.names, stored.position, ComboBox1->currentText());
    const QString name = ComboBox1->currentText();
    const ShownSettings shown = stored.Shown(name);
    ShowLoaded(Edit1, shown.simulatorConfig);
    ShowLoaded(Edit2, shown.aircraftDirectory);
    ShowLoaded(Edit3, shown.fileName);
    ShowLoaded(Edit4, shown.simulatorExe);
    // The stored path of the configuration, from the same read.
    CfgIni = std::make_unique<TIniFile>(shown.AircraftPath());
    boundName_ = name;
    ShowMainValues(ReadMainValues(*CfgIni));
}

void TForm1::ShowList(const QStringList &names, int position, const QString &text)
{
    ComboBox1->clear();
    ComboBox1->addItems(names);
    if (position >= 0 && position < names.size()) {
        ComboBox1->setCurrentIndex(position);
    } else {
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(text);
    }
}

void TForm1::ShowConfiguration(const QString &name)
{
    const QStringList names = RegisteredNames(*MgrIni);
    ShowList(names, PositionOf(names, name), name);
    ShowSelectedConfiguration();
}

void TForm1::ShowSelectedConfiguration() { ShowSelection(SelectConfiguration(*MgrIni, ComboBox1->currentText())); }

void TForm1::ShowConfigurationKeepingValues(const QString &name)
{
    const MainValues values = ShownMainValues();
    ShowConfiguration(name);
    ShowMainValues(values);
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

MainValues TForm1::ShownMainValues() const { return {CSpinEdit1->Value(), CSpinEdit2->Value()}; }
