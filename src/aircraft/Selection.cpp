#include "aircraft/Selection.h"

#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "settings/IniText.h"
#include "settings/MgrSettings.h"

#include <QComboBox>
#include <QLineEdit>

using namespace MgrSettings;

// The user changed the configuration name: show its file name and its two main values.
void TForm1::ComboBox1Change()
{
    Edit3->setText(MgrIni->ReadString(kConfigurationsSection, ComboBox1->currentText(), QString()));
    BindCfgIni();
    ShowMainValues();
}

// Always from MgrConfig.ini, never from Edit2 and Edit3: an unsaved path does not count.
QString TForm1::StoredAircraftPath() const
{
    const QString fileName = MgrIni->ReadString(kConfigurationsSection, ComboBox1->currentText(), QString());
    const QString directory = MgrIni->ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    return NativePaths::Join(directory, fileName);
}

void TForm1::BindCfgIni()
{
    CfgIni = std::make_unique<TIniFile>(StoredAircraftPath());
    boundName_ = ComboBox1->currentText();
}

// A pick from the list runs ComboBox1Change only when it changed the name: picking the
// entry already shown keeps the values the user has set.
void TForm1::ComboBox1Activated()
{
    if (ComboBox1->currentText() != boundName_)
        ComboBox1Change();
}

int RegisteredPosition(const TIniFile &mgrIni, const QString &name)
{
    QStringList names;
    mgrIni.ReadSection(kConfigurationsSection, names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (IniNamesMatch(names[i], name))
            return int(i);
    }
    return -1;
}

void TForm1::ShowMainValues()
{
    TunedKeys::Load(*CSpinEdit1, TunedKeys::kVertexLevel, *CfgIni);
    TunedKeys::Load(*CSpinEdit2, TunedKeys::kPanRate, *CfgIni);
}
