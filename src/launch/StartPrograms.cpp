#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/MgrSettings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace MgrSettings;

namespace {

// An aircraft configuration that is missing would be replaced by a file of two keys, and
// that file would then replace the simulator's whole configuration: refuse before writing.
void RequireAircraftFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        throw Exception(QStringLiteral("Cannot start the simulator: the aircraft configuration file \"%1\" does not "
                                       "exist")
                            .arg(path));
    }
}

// Starts the program with its own directory as the working directory (the current one
// when the path has no directory part).
void LaunchExecutable(Platform &platform, const QString &executable)
{
    if (NativePaths::FileNamePart(executable).isEmpty())
        throw Exception(QStringLiteral("Cannot start \"%1\": the path names no program file").arg(executable));
    platform.LaunchProgram(executable, NativePaths::DirectoryPart(executable));
}

} // namespace

// "Старт MFS": stores the selection and the two main values, puts the aircraft
// configuration in place of the simulator's configuration, starts the simulator and closes.
// Any failure stops it there, with the window open; a start that did not happen never
// closes the window.
void TForm1::Button3Click()
{
    const QString source = StoredAircraftPath();
    RequireAircraftFile(CfgIni->FileName());
    RequireAircraftFile(source);

    MgrIni->WriteInteger(kManagerSection, kSelectedIndexKey, ComboBox1->currentIndex());
    TunedKeys::Store(*CSpinEdit1, TunedKeys::kVertexLevel, *CfgIni);
    TunedKeys::Store(*CSpinEdit2, TunedKeys::kPanRate, *CfgIni);
    platform_.CopyFile(source, Edit1->text());
    LaunchExecutable(platform_, Edit4->text());
    close();
}

// "Старт Active Sky": starts the weather program and closes; it stores nothing.
void TForm1::Button12Click()
{
    LaunchExecutable(platform_, Edit5->text());
    close();
}
