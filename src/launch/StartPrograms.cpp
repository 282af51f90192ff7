#include "aircraft/Selection.h"
#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
#include "backup/Backups.h"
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
    if (!QFileInfo(path).isFile())
        throw Exception(TForm1::tr("Нельзя запустить MFS: файла конфигурации ЛА \"%1\" нет").arg(path));
}

// What can be known before anything is written: the simulator's configuration file can be
// put in place and the executable can be started.
void RequireStartable(const QString &simulatorConfig, const QString &executable)
{
    const QFileInfo config(simulatorConfig);
    if (simulatorConfig.isEmpty())
        throw Exception(TForm1::tr("Нельзя запустить MFS: не указан путь к cfg MFS"));
    if (config.isDir())
        throw Exception(TForm1::tr("Нельзя запустить MFS: путь к cfg MFS \"%1\" указывает на папку").arg(simulatorConfig));
    if (!QFileInfo(config.absolutePath()).isDir()) {
        throw Exception(TForm1::tr("Нельзя запустить MFS: папки \"%1\" для cfg MFS нет")
                            .arg(NativePaths::DirectoryPart(simulatorConfig)));
    }

    const QFileInfo program(executable);
    if (executable.isEmpty())
        throw Exception(TForm1::tr("Нельзя запустить MFS: не указан путь к exe файлу MFS"));
    if (program.isDir())
        throw Exception(TForm1::tr("Нельзя запустить MFS: \"%1\" — это папка, а не exe файл").arg(executable));
    if (!program.isFile())
        throw Exception(TForm1::tr("Нельзя запустить MFS: exe файла \"%1\" нет").arg(executable));
#ifndef Q_OS_WIN
    if (!program.isExecutable())
        throw Exception(TForm1::tr("Нельзя запустить MFS: файл \"%1\" не является программой").arg(executable));
#endif
}

// Starts the program with its own directory as the working directory (the current one
// when the path has no directory part).
void LaunchExecutable(Platform &platform, const QString &executable)
{
    if (NativePaths::FileNamePart(executable).isEmpty())
        throw Exception(TForm1::tr("Нельзя запустить \"%1\": в пути нет имени файла программы").arg(executable));
    platform.LaunchProgram(executable, NativePaths::DirectoryPart(executable));
}

} // namespace

// "Старт MFS": stores the selection and the two main values, keeps a copy of the simulator's
// configuration, puts the aircraft configuration in its place, starts the simulator and
// closes. Whatever can be checked beforehand is checked before anything is written; any
// later failure stops it there, with the window open.
void TForm1::Button3Click()
{
    const QString source = StoredAircraftPath();
    RequireAircraftFile(CfgIni->FileName());
    RequireAircraftFile(source);
    RequireStartable(Edit1->text(), Edit4->text());

    // The position of the configuration that is started, whatever the list shows.
    MgrIni->WriteInteger(kManagerSection, kSelectedIndexKey, RegisteredPosition(*MgrIni, ComboBox1->currentText()));
    TunedKeys::Store(*CSpinEdit1, TunedKeys::kVertexLevel, *CfgIni);
    TunedKeys::Store(*CSpinEdit2, TunedKeys::kPanRate, *CfgIni);
    Backups(*MgrIni, platform_).KeepBeforeStart(Edit1->text(), ComboBox1->currentText(), source);
    platform_.CopyFileAtomically(source, Edit1->text());
    LaunchExecutable(platform_, Edit4->text());
    close();
}

// "Старт Active Sky": starts the weather program and closes; it stores nothing.
void TForm1::Button12Click()
{
    LaunchExecutable(platform_, Edit5->text());
    close();
}
