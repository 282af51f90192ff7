// Loads the stored settings into the window, and shows a configuration's file name and
// values the one way that start-up, the handlers and the commands share.
#include "app/controls/SpinEdit.h"
#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "settings/MgrSettings.h"
#include "settings/SettingsLocation.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

using namespace MgrSettings;

// Loads the saved state into the window. Reads only: nothing is created or written.
void TForm1::FormCreate()
{
    resize(width(), kCollapsedHeight);
    MgrIni = std::make_unique<TIniFile>(MgrConfigPath(executablePath_));
    ShowLoaded(Edit5, MgrIni->ReadString(kPathsSection, kWeatherExeKey, QString()));
    ReloadFromSettings();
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

void TForm1::ReloadFromSettings()
{
    LoadConfigurationList();
    const QString name = ComboBox1->currentText();
    const QList<std::optional<QString>> texts = MgrIni->ReadStrings({{kPathsSection, kSimulatorConfigKey},
                                                                     {kPathsSection, kAircraftDirectoryKey},
                                                                     {kConfigurationsSection, name},
                                                                     {kPathsSection, kSimulatorExeKey}});
    ShowLoaded(Edit1, texts[0].value_or(QString()));
    ShowLoaded(Edit2, texts[1].value_or(QString()));
    ShowLoaded(Edit3, texts[2].value_or(QString()));
    ShowLoaded(Edit4, texts[3].value_or(QString()));
    // The stored path of the configuration, from the same read.
    CfgIni = std::make_unique<TIniFile>(NativePaths::Join(texts[1].value_or(QString()), texts[2].value_or(QString())));
    boundName_ = name;
    ShowMainValues(ReadMainValues(*CfgIni));
}

// Fills the list with the registered names in file order and selects the stored position.
// The name typed in the box stays when that position names no entry.
void TForm1::LoadConfigurationList()
{
    QStringList names;
    MgrIni->ReadSection(kConfigurationsSection, names);
    const QString typed = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    const int index = MgrIni->ReadInteger(kManagerSection, kSelectedIndexKey, 0);
    if (index >= 0 && index < names.size()) {
        ComboBox1->setCurrentIndex(index);
    } else {
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(typed);
    }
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
