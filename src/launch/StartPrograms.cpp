#include "launch/StartPrograms.h"

#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "launch/RunningSimulator.h"
#include "launch/SimulatorFile.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "platform/ProgramFile.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(StartPrograms)
};

// An aircraft configuration that is missing would be replaced by a file of two keys, and
// that file would then replace the simulator's whole configuration: refuse before writing.
void RequireAircraftFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Exception(Texts::tr("Нельзя запустить MFS: файла конфигурации ЛА \"%1\" нет").arg(path));
}

// What can be known before anything is written: the simulator's configuration file can be
// put in place and the executable can be started.
void RequireStartable(const QString &simulatorConfig, const QString &executable)
{
    const QFileInfo config(simulatorConfig);
    if (simulatorConfig.isEmpty())
        throw Exception(Texts::tr("Нельзя запустить MFS: не указан путь к cfg MFS"));
    // A relative path would name a file in whatever folder is current.
    if (config.isRelative())
        throw Exception(
            Texts::tr("Нельзя запустить MFS: путь к cfg MFS \"%1\" неполный, нужен полный путь").arg(simulatorConfig));
    if (config.isDir())
        throw Exception(
            Texts::tr("Нельзя запустить MFS: путь к cfg MFS \"%1\" указывает на папку").arg(simulatorConfig));
    if (!QFileInfo(config.absolutePath()).isDir()) {
        throw Exception(Texts::tr("Нельзя запустить MFS: папки \"%1\" для cfg MFS нет")
                            .arg(NativePaths::DirectoryPart(simulatorConfig)));
    }

    const QFileInfo program(executable);
    if (executable.isEmpty())
        throw Exception(Texts::tr("Нельзя запустить MFS: не указан путь к exe файлу MFS"));
    if (program.isRelative())
        throw Exception(
            Texts::tr("Нельзя запустить MFS: путь к exe файлу MFS \"%1\" неполный, нужен полный путь").arg(executable));
    if (program.isDir())
        throw Exception(Texts::tr("Нельзя запустить MFS: \"%1\" — это папка, а не exe файл").arg(executable));
    if (!program.isFile())
        throw Exception(Texts::tr("Нельзя запустить MFS: exe файла \"%1\" нет").arg(executable));
    if (!MayStartAsProgram(program))
        throw Exception(Texts::tr("Нельзя запустить MFS: файл \"%1\" не является программой").arg(executable));
}

// Starts the program with its own directory as the working directory (the current one
// when the path has no directory part).
void LaunchExecutable(Platform &platform, const QString &executable)
{
    if (NativePaths::FileNamePart(executable).isEmpty())
        throw Exception(Texts::tr("Нельзя запустить \"%1\": в пути нет имени файла программы").arg(executable));
    platform.LaunchProgram(executable, NativePaths::DirectoryPart(executable));
}

}  // namespace

namespace {

void Start(TIniFile &mgrIni, const StoredSettings &stored, Platform &platform, const StartRequest &request)
{
    SimulatorFile(mgrIni, platform, request.simulatorConfig, request.simulatorExe,
                  [&request](const SimulatorRunning &running, SimulatorFile::Command) {
                      if (!request.evenIfRunning)
                          throw running;
                      return true;
                  })
        .MayWrite(SimulatorFile::Command::Start);
    const QString source = stored.AircraftPath(request.name);
    // The window shows the values of the stored file of the name: one file, asked about once.
    const bool valuesInSource = SameFilePath(request.aircraftFile, source);
    RequireAircraftFile(request.aircraftFile);
    if (!valuesInSource)
        RequireAircraftFile(source);
    RequireStartable(request.simulatorConfig, request.simulatorExe);

    // The position of the configuration that is started, whatever the list shows.
    const int position = PositionOf(stored.names, request.name);
    StorePosition(mgrIni, position);
    // The bytes the values went into are what is placed when this is the stored file: the
    // file is read once, and what was checked is what the simulator gets, whatever the file
    // holds by then.
    TIniFile aircraft(request.aircraftFile);
    QByteArray withValues = WriteMainValues(aircraft, request.values);
    // The bytes remembered as what this start placed are the bytes placed: one read. The
    // copy's reason names the configuration as it is registered, not as it was typed.
    Backups backups = stored.MakeBackups(platform);
    const QString registered = stored.names.value(position, request.name);
    const Backups::StartCopy kept =
        valuesInSource ? backups.KeepBeforeStart(request.simulatorConfig, registered, source, std::move(withValues))
                       : backups.KeepBeforeStart(request.simulatorConfig, registered, source);
    // Each write is on the disk before the next begins, so the simulator starts once its
    // file is safe. The list of copies and rotation are bookkeeping: they follow the launch,
    // and are done also when the file could not be replaced or the launch failed.
    std::optional<Exception> failure;
    bool placed = false;
    try {
        platform.CopyReadFileAtomically(source, kept.Placed(), request.simulatorConfig);
        placed = true;
        LaunchExecutable(platform, request.simulatorExe);
    } catch (const Exception &e) {
        failure = e;
    }
    try {
        backups.RecordStart(kept, placed);
    } catch (const Exception &e) {
        if (failure)
            throw Exception(failure->Message() + u'\n' + e.Message());
        throw Exception(Texts::tr("MFS запущен. %1").arg(e.Message()));
    }
    if (failure)
        throw *failure;
}

}  // namespace

void StartSimulator(TIniFile &mgrIni, Platform &platform, const StartRequest &request)
{
    Start(mgrIni, ReadStoredSettings(mgrIni), platform, request);
}

void StartStoredConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name, bool evenIfRunning)
{
    const StoredSettings stored = ReadStoredSettings(mgrIni);
    if (PositionOf(stored.names, name) < 0) {
        throw Exception(
            Texts::tr("Нельзя запустить MFS: конфигурации \"%1\" нет в списке \"%2\"").arg(name, mgrIni.FileName()));
    }
    const StoredPaths &paths = stored.paths;
    StartRequest request;
    request.name = name;
    request.aircraftFile = stored.AircraftPath(name);
    request.simulatorConfig = paths.simulatorConfig;
    request.simulatorExe = paths.simulatorExe;
    request.values = ReadMainValues(TIniFile(request.aircraftFile));
    request.evenIfRunning = evenIfRunning;
    Start(mgrIni, stored, platform, request);
}

void StartWeatherProgram(Platform &platform, const QString &executable) { LaunchExecutable(platform, executable); }
