// Each command that looks at the list of configurations, with 1,000 and 10,000 of them
// registered, beside one read of all the names of the same MgrConfig.ini (ReadSection of
// "Конфиги ЛА"), measured in the same run. A command that reads the file once per name
// grows with the square of the list; the ratios printed at the end show it. Each command
// runs through the operation its window or the command line calls; the files are put back
// between runs, outside the time measured. The take-back, --start and the floors run at
// 20,000 names too, and the take-back is set beside --start at each size. --set runs in 1,000
// and 10,000 configurations of 300 bytes and in 1,000 of 50 KB beside its own floor: the new
// bytes of each file written beside it, one flush of them all, the renames, one flush of the
// folder.
#include "BenchFiles.h"
#include "RecordingReporter.h"
#include "aircraft/CreateConfiguration.h"
#include "aircraft/ManageConfigurations.h"
#include "aircraft/Register.h"
#include "aircraft/Selection.h"
#include "aircraft/SimulatorChanges.h"
#include "app/CommandLine.h"
#include "app/ComparisonWindow.h"
#include "backup/Backups.h"
#include "backup/IniComparison.h"
#include "launch/SimulatorFile.h"
#include "launch/StartPrograms.h"
#include "platform/AtomicFile.h"
#include "platform/FreedMemory.h"
#include "platform/PathRules.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// MgrConfig.ini's file, sections and keys, as users' files have them.
const QString kFileName = QStringLiteral("MgrConfig.ini");
const QString kConfigurationsSection = QStringLiteral("Конфиги ЛА");
const QString kManagerSection = QStringLiteral("Настройки Манегера");
const QString kSelectedIndexKey = QStringLiteral("Номер ini");
const QString kPathsSection = QStringLiteral("Пути к папкам и файлам");
const QString kSimulatorConfigKey = QStringLiteral("Конфиг MFS");
const QString kAircraftDirectoryKey = QStringLiteral("Дирректория c конфигами ЛА");
const QString kSimulatorExeKey = QStringLiteral("Exe файл MFS");
const QString kBackupFolderName = QStringLiteral("Резервные копии");

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A simulator's configuration of about 600 lines, the tuned keys among them.
QByteArray AircraftText(int variant)
{
    QByteArray text =
        "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=21\r\n[CONTROLS]\r\nPAN_RATE=" + QByteArray::number(300 + variant) +
        "\r\n";
    for (int line = 0; line < 600; ++line)
        text += "[SECTION_" + QByteArray::number(line / 20) + "]\r\nKEY_" + QByteArray::number(line) + "=" +
                QByteArray::number(line * 7 + variant) + "\r\n";
    return text;
}

// count registered names ("Ил-2 ливрея N", each with its own file), the paths, and a
// simulator that can be started. Only the files the commands touch exist.
struct Register {
    int count;
    QString root, mgrPath, aircraftDir, simulatorConfig, simulatorExe;
    QByteArray mgrBytes;

    explicit Register(int count) : count(count)
    {
        root = QDir::toNativeSeparators(BenchFolder().filePath(QString::number(count)));
        aircraftDir = NativePaths::Join(root, "aircraft");
        mgrPath = NativePaths::Join(root, kFileName);
        simulatorConfig = NativePaths::Join(root, "mfs.cfg");
        simulatorExe = NativePaths::Join(root, "mfs.exe");
        QDir().mkpath(aircraftDir);
        QString text = u'[' + kConfigurationsSection + QStringLiteral("]\r\n");
        for (int i = 0; i < count; ++i)
            text += Name(i) + u'=' + FileName(i) + QStringLiteral("\r\n");
        text += u'[' + kManagerSection + QStringLiteral("]\r\n") + kSelectedIndexKey + QStringLiteral("=0\r\n");
        text += u'[' + kPathsSection + QStringLiteral("]\r\n") + kAircraftDirectoryKey + u'=' + aircraftDir +
                QStringLiteral("\r\n") + kSimulatorConfigKey + u'=' + simulatorConfig + QStringLiteral("\r\n") +
                kSimulatorExeKey + u'=' + simulatorExe + QStringLiteral("\r\n");
        mgrBytes = text.toUtf8();
        WriteFile(simulatorConfig, AircraftText(0));
        WriteFile(simulatorExe, QByteArray());
        QFile::setPermissions(simulatorExe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Reset();
    }

    static QString Name(int i) { return QStringLiteral("Ил-2 ливрея %1").arg(i, 5, 10, QChar(u'0')); }
    static QString FileName(int i) { return QStringLiteral("il2_%1.cfg").arg(i, 5, 10, QChar(u'0')); }
    QString AircraftPath(int i) const { return NativePaths::Join(aircraftDir, FileName(i)); }
    // The names the commands work on: in the middle of the list and near its end.
    int Middle() const { return count / 2; }
    int Late() const { return count - 2; }

    // The take-back's ground: the files put back, the name in the middle started (nothing
    // launched) and the simulator's file saved with three values of its own.
    void StartAndSave(TIniFile &mgrIni, Platform &platform) const
    {
        Reset();
        StartStoredConfiguration(mgrIni, platform, Name(Middle()));
        WriteFile(simulatorConfig, AircraftText(1)
                                       .replace("PAN_RATE=301", "PAN_RATE=350")
                                       .replace("KEY_20=141\r\n", "KEY_20=145\r\n")
                                       .replace("KEY_580=4061\r\n", "KEY_580=4070\r\n"));
    }

    // MgrConfig.ini as written, the files of the names worked on and no backups.
    void Reset() const
    {
        WriteFile(mgrPath, mgrBytes);
        WriteFile(AircraftPath(Middle()), AircraftText(1));
        WriteFile(AircraftPath(Late()), AircraftText(2));
        QDir(NativePaths::Join(root, kBackupFolderName)).removeRecursively();
        QFile::remove(NativePaths::Join(aircraftDir, "renamed.cfg"));
        QFile::remove(NativePaths::Join(aircraftDir, "copy.cfg"));
        QFile::remove(NativePaths::Join(aircraftDir, "new.cfg"));
    }
};

const Register &Prepared(int count)
{
    static std::map<int, std::unique_ptr<Register>> prepared;
    auto &slot = prepared[count];
    if (!slot)
        slot = std::make_unique<Register>(count);
    slot->Reset();
    return *slot;
}

// Runs command once per iteration and records its time only; before each run, prepare
// (not timed) puts the files back.
template <typename Prepare, typename Command>
void Measure(benchmark::State &state, Prepare prepare, Command command)
{
    double cpu = 0;
    for (auto _ : state) {
        prepare();
        const std::clock_t cpuBegin = std::clock();
        const auto begin = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        cpu += double(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
        state.SetIterationTime(spent.count());
    }
    // The processor's time of the command alone, without the waits for the disk of a write.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_ReadAllNames(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    const TIniFile mgrIni(r.mgrPath);
    Measure(
        state, [] {},
        [&] {
            QStringList names;
            mgrIni.ReadSection(kConfigurationsSection, names);
            benchmark::DoNotOptimize(names);
        });
}

// The second floor, for the commands that write: one value of the same MgrConfig.ini changed,
// which writes the whole file safely (a new file, flushed to the disk, put in its place).
void BM_WriteOneValue(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    int n = 0;
    Measure(
        state, [] {}, [&] { mgrIni.WriteInteger(kManagerSection, kSelectedIndexKey, ++n % 2); });
}

// What the main window reads to show a name: the list and the name's file and values.
void BM_Show(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    const TIniFile mgrIni(r.mgrPath);
    Measure(
        state, [] {},
        [&] {
            benchmark::DoNotOptimize(RegisteredNames(mgrIni));
            benchmark::DoNotOptimize(SelectConfiguration(mgrIni, Register::Name(r.Middle())));
        });
}

// Del: the question names the file, then the deletion.
void BM_Delete(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    QtPlatform platform;
    Measure(
        state, [&] { r.Reset(); },
        [&] {
            const DeletionPlan question = PlanDeletion(mgrIni, Register::Name(r.Middle()), "delete");
            DeleteConfiguration(mgrIni, platform, question.name);
        });
}

// F2 with the file renamed too.
void BM_Rename(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    QtPlatform platform;
    Measure(
        state, [&] { r.Reset(); },
        [&] {
            RenameConfiguration(mgrIni, platform, {Register::Name(r.Middle()), "Renamed", "renamed.cfg"});
        });
}

void BM_Duplicate(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    QtPlatform platform;
    Measure(
        state, [&] { r.Reset(); },
        [&] {
            DuplicateConfiguration(mgrIni, platform, {Register::Name(r.Middle()), "Copy", "copy.cfg"});
        });
}

// The file of a name to compare, as the window finds it.
QString ComparedFile(const TIniFile &mgrIni, const QString &name)
{
    return NativePaths::Join(mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString()),
                             mgrIni.ReadString(kConfigurationsSection, name, QString()));
}

// Ctrl+M: the name's file beside the simulator's.
void BM_CompareWithSimulator(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    QtPlatform platform;
    const TIniFile mgrIni(r.mgrPath);
    Measure(
        state, [] {},
        [&] {
            const QString left = ComparedFile(mgrIni, Register::Name(r.Middle()));
            const Backups backups = StoredBackups(mgrIni, platform);
            benchmark::DoNotOptimize(
                CompareIni(IniComparison::ReadFile(left), IniComparison::ReadFile(r.simulatorConfig)));
        });
}

void BM_CompareWithConfiguration(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    QtPlatform platform;
    const TIniFile mgrIni(r.mgrPath);
    Measure(
        state, [] {},
        [&] {
            const QString left = ComparedFile(mgrIni, Register::Name(r.Middle()));
            const QString right = ComparedFile(mgrIni, Register::Name(r.Late()));
            const Backups backups = StoredBackups(mgrIni, platform);
            benchmark::DoNotOptimize(CompareIni(IniComparison::ReadFile(left), IniComparison::ReadFile(right)));
        });
}

// Ctrl+B: the list of copies and the name's file.
void BM_Backups(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    QtPlatform platform;
    const TIniFile mgrIni(r.mgrPath);
    Measure(
        state, [] {},
        [&] {
            benchmark::DoNotOptimize(StoredAircraftPath(mgrIni, Register::Name(r.Middle())));
            benchmark::DoNotOptimize(StoredBackups(mgrIni, platform).Records());
        });
}

// Standard output goes nowhere while a command prints its lines.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved_ = dup(1);
#ifdef Q_OS_WIN
        const int null = _open("NUL", _O_WRONLY);
#else
        const int null = open("/dev/null", O_WRONLY);
#endif
        dup2(null, 1);
        close(null);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }

private:
    int saved_;
};

void BM_List(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    NoLaunchPlatform platform;
    CommandLine command;
    command.kind = CommandLine::Kind::List;
    const QString executable = NativePaths::Join(r.root, "hangarset");
    QuietOutput quiet;
    Measure(
        state, [] {}, [&] { RunCommandLine(command, executable, platform); });
}

// --start of two names by turns, so that each start stores its position.
void BM_Start(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    NoLaunchPlatform platform;
    int n = 0;
    Measure(
        state, [] {},
        [&] { StartStoredConfiguration(mgrIni, platform, Register::Name(n++ % 2 ? r.Middle() : r.Late())); });
}

// --take-back of the name started last, after the simulator saved its file: the start
// (not timed) before each run, from the files put back.
void BM_TakeBack(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    NoLaunchPlatform platform;
    CommandLine command;
    command.kind = CommandLine::Kind::TakeBack;
    command.name = Register::Name(r.Middle());
    command.quiet = true;
    const QString executable = NativePaths::Join(r.root, "hangarset");
    int failures = 0;
    {
        QuietOutput quiet;
        Measure(
            state, [&] { r.StartAndSave(mgrIni, platform); },
            [&] { failures += RunCommandLine(command, executable, platform) != 0; });
    }
    if (failures > 0)
        state.SkipWithError("--take-back failed");
    else if (const TIniFile taken(r.AircraftPath(r.Middle()));
             taken.ReadString("CONTROLS", "PAN_RATE", QString()) != "350" ||
             taken.ReadString("SECTION_29", "KEY_580", QString()) != "4070")
        state.SkipWithError("--take-back did not take the simulator's values");
}

// Ctrl+Shift+M: what the main window does before the take-back window shows. The command's
// state, looked at when the window became active; the changes found, and the window made
// with them (the offscreen platform's), which finds them again.
void BM_TakeBackWindow(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    NoLaunchPlatform platform;
    r.StartAndSave(mgrIni, platform);
    std::unique_ptr<ComparisonWindow> window;
    bool offered = true;
    Measure(
        state, [&] { window.reset(); },
        [&] {
            offered = offered && SimulatorChangedSinceStart(mgrIni, platform);
            const SimulatorChanges changes = FindSimulatorChanges(mgrIni, platform);
            window = std::make_unique<ComparisonWindow>(
                ComparisonWindow::Side{changes.aircraftFile, changes.configuration,
                                       ComparisonWindow::Side::Kind::AircraftConfiguration},
                ComparisonWindow::Side{changes.simulatorConfig, "cfg MFS"}, StoredBackups(mgrIni, platform),
                SimulatorFile(mgrIni, platform, r.simulatorConfig, r.simulatorExe, {}));
            window->ShowTakeBack([&] { return FindSimulatorChanges(mgrIni, platform); });
        });
    if (!offered || window->Table()->rowCount() != 3)
        state.SkipWithError("the take-back window does not offer the three keys");
}

// "Создать конфиг ЛА" of a new name.
void BM_Create(benchmark::State &state)
{
    const Register &r = Prepared(int(state.range(0)));
    TIniFile mgrIni(r.mgrPath);
    QtPlatform platform;
    std::unique_ptr<TIniFile> cfgIni;
    Measure(
        state, [&] { r.Reset(); },
        [&] {
            CreateConfiguration(mgrIni, platform, {"New", "new.cfg", r.simulatorConfig, {20, 300}}, cfgIni);
        });
}

// Configurations of size bytes each, every one with a file: what --set writes.
struct ValuesRegister {
    QString root, mgrPath, aircraftDir, copies;
    QStringList files;

    ValuesRegister(int count, int size)
    {
        root = QDir::toNativeSeparators(BenchFolder().filePath(QStringLiteral("values-%1-%2").arg(count).arg(size)));
        aircraftDir = NativePaths::Join(root, "aircraft");
        mgrPath = NativePaths::Join(root, kFileName);
        copies = NativePaths::Join(root, kBackupFolderName);
        QDir().mkpath(aircraftDir);
        QString text = u'[' + kConfigurationsSection + QStringLiteral("]\r\n");
        QByteArray aircraft = AircraftText(0);
        aircraft.truncate(size);  // the values --set writes come first
        while (aircraft.size() < size)
            aircraft += "[FILLER_" + QByteArray::number(aircraft.size()) + "]\r\nKEY=" + QByteArray(60, 'x') + "\r\n";
        for (int i = 0; i < count; ++i) {
            text += Register::Name(i) + u'=' + Register::FileName(i) + QStringLiteral("\r\n");
            files.append(NativePaths::Join(aircraftDir, Register::FileName(i)));
            WriteFile(files.last(), aircraft);
        }
        text += u'[' + kPathsSection + QStringLiteral("]\r\n") + kAircraftDirectoryKey + u'=' + aircraftDir +
                QStringLiteral("\r\n") + kSimulatorConfigKey + u'=' + NativePaths::Join(root, "mfs.cfg") +
                QStringLiteral("\r\n") + kSimulatorExeKey + u'=' + NativePaths::Join(root, "mfs.exe") +
                QStringLiteral("\r\n");
        WriteFile(mgrPath, text.toUtf8());
    }

    // Each run finds the backup folder empty, as the floor does: every file gets a copy.
    void RemoveCopies() const { QDir(copies).removeRecursively(); }
};

const ValuesRegister &PreparedValues(const benchmark::State &state)
{
    static std::map<std::pair<int, int>, std::unique_ptr<ValuesRegister>> prepared;
    auto &slot = prepared[{int(state.range(0)), int(state.range(1))}];
    if (!slot)
        slot = std::make_unique<ValuesRegister>(int(state.range(0)), int(state.range(1)));
    return *slot;
}

// The floor of --set: what no command that replaces every file safely can go below. The new
// bytes of each file written beside it, one flush of them all, each renamed into place, one
// flush of the folder.
void BM_GroupWrite(benchmark::State &state)
{
    const ValuesRegister &r = PreparedValues(state);
    QList<QByteArray> all;
    for (const QString &file : r.files) {
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        all.append(read.readAll());
    }
    int failures = 0;
    Measure(
        state, [] {},
        [&] {
            FileGroup group;
            for (int i = 0; i < r.files.size(); ++i)
                failures += group.Stage(r.files[i], all[i]).has_value();
            failures += group.Flush().has_value();
            for (int i = 0; i < r.files.size(); ++i)
                failures += group.Place(i).has_value();
            group.FlushFolders();
        });
    if (failures > 0)
        state.SkipWithError("the group write failed");
}

// --set of one key in every configuration: another value each run, so that every file changes.
void BM_SetValues(benchmark::State &state)
{
    const ValuesRegister &r = PreparedValues(state);
    NoLaunchPlatform platform;
    const QString executable = NativePaths::Join(r.root, "hangarset");
    static int n = 0;  // another value in every run, repetitions too
    int failures = 0;
    {
        QuietOutput quiet;
        Measure(
            state, [&] { r.RemoveCopies(); },
            [&] {
                const CommandLine command = ParseCommandLine(
                    {"hangarset", "--quiet", "--set", QStringLiteral("[CONTROLS]PAN_RATE=%1").arg(++n), "--to-all"});
                failures += RunCommandLine(command, executable, platform) != 0;
            });
    }
    if (failures > 0)
        state.SkipWithError("--set failed");
    else if (TIniFile(r.files.constLast()).ReadInteger("CONTROLS", "PAN_RATE", 0) != n ||
             QDir(r.copies).entryList(QDir::Files).size() != r.files.size() + 1)
        state.SkipWithError("--set did not write every file after a copy of each");
}

const char *const kCommands[] = {
    "Show", "Delete", "Rename", "Duplicate", "CompareWithSimulator", "CompareWithConfiguration", "Backups",
    "List", "Start",  "Create", "TakeBack",  "TakeBackWindow"};

// The commands that run at 20,000 names too, set beside --start.
const char *const kBesideStart[] = {"ReadAllNames", "TakeBack", "TakeBackWindow"};

}  // namespace

#define COMMAND_BENCHMARK(name) BENCHMARK(name)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)
#define LONG_LIST_BENCHMARK(name) COMMAND_BENCHMARK(name)->Arg(20000)
LONG_LIST_BENCHMARK(BM_ReadAllNames);
LONG_LIST_BENCHMARK(BM_WriteOneValue);
COMMAND_BENCHMARK(BM_Show);
COMMAND_BENCHMARK(BM_Delete);
COMMAND_BENCHMARK(BM_Rename);
COMMAND_BENCHMARK(BM_Duplicate);
COMMAND_BENCHMARK(BM_CompareWithSimulator);
COMMAND_BENCHMARK(BM_CompareWithConfiguration);
COMMAND_BENCHMARK(BM_Backups);
COMMAND_BENCHMARK(BM_List);
LONG_LIST_BENCHMARK(BM_Start);
COMMAND_BENCHMARK(BM_Create);
LONG_LIST_BENCHMARK(BM_TakeBack);
LONG_LIST_BENCHMARK(BM_TakeBackWindow);
#define VALUES_BENCHMARK(name)                                                                                         \
    BENCHMARK(name)                                                                                                    \
        ->Args({1000, 300})                                                                                            \
        ->Args({10000, 300})                                                                                           \
        ->Args({1000, 50 * 1024})                                                                                      \
        ->UseManualTime()                                                                                              \
        ->Unit(benchmark::kMillisecond)
VALUES_BENCHMARK(BM_GroupWrite);
VALUES_BENCHMARK(BM_SetValues);

int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();  // as the program's main() does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the take-back window is made, never shown
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEach command / one read of all the names (ReadSection), at 1,000 and 10,000 names;\n"
                "growth: how much longer it takes at 10,000 than at 1,000, beside the read's own growth;\n"
                "write: each command / one safe write of the same MgrConfig.ini, at 10,000 names (what no\n"
                "command that changes the file can go below).\n");
    for (const char *command : kCommands) {
        double ratios[2] = {0, 0}, times[2] = {0, 0}, floors[2] = {0, 0}, writeFloor = 0;
        const int counts[2] = {1000, 10000};
        for (int i = 0; i < 2; ++i) {
            const std::string suffix = "/" + std::to_string(counts[i]) + "/manual_time";
            floors[i] = reporter.realTimes["BM_ReadAllNames" + suffix];
            times[i] = reporter.realTimes["BM_" + std::string(command) + suffix];
            ratios[i] = floors[i] > 0 ? times[i] / floors[i] : 0;
            writeFloor = reporter.realTimes["BM_WriteOneValue" + suffix];
        }
        if (times[0] <= 0 || times[1] <= 0)
            continue;
        // The processor's time leaves out the waits for the disk of the commands that write.
        const double cpu = reporter.counters["BM_" + std::string(command) + "/10000/manual_time"]["cpu_ms"];
        const double cpuFloor = reporter.counters["BM_ReadAllNames/10000/manual_time"]["cpu_ms"];
        std::printf("%-26s %8.2f ms x%-7.2f at 1,000 %8.2f ms x%-7.2f at 10,000 (processor x%.2f)  growth %.1f "
                    "(read: %.1f)  write x%.2f\n",
                    command, times[0], ratios[0], times[1], ratios[1], cpuFloor > 0 ? cpu / cpuFloor : 0,
                    times[1] / times[0], floors[1] / floors[0], writeFloor > 0 ? times[1] / writeFloor : 0);
    }
    std::printf("\nBeside --start at the same size (at most x2 wanted at 10,000 and 20,000); growth: how much\n"
                "longer it takes at 20,000 than at 10,000, beside --start's own growth.\n");
    for (const char *command : kBesideStart) {
        const int counts[3] = {1000, 10000, 20000};
        double times[3] = {0, 0, 0}, starts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const std::string suffix = "/" + std::to_string(counts[i]) + "/manual_time";
            times[i] = reporter.realTimes["BM_" + std::string(command) + suffix];
            starts[i] = reporter.realTimes["BM_Start" + suffix];
        }
        if (times[0] <= 0 || times[1] <= 0 || times[2] <= 0 || starts[2] <= 0)
            continue;
        std::printf("%-26s", command);
        for (int i = 0; i < 3; ++i)
            std::printf(" %8.2f ms x%-5.2f", times[i], times[i] / starts[i]);
        std::printf("  growth %.1f (--start: %.1f)\n", times[2] / times[1], starts[2] / starts[1]);
    }
    std::printf("\n--set of one key in every configuration / the new bytes of each written beside it, one flush,\n"
                "the renames, one flush of the folder (at most x2 wanted)\n");
    for (const char *const args : {"1000/300", "10000/300", "1000/51200"}) {
        const std::string suffix = std::string("/") + args + "/manual_time";
        const double set = reporter.realTimes["BM_SetValues" + suffix];
        const double floor = reporter.realTimes["BM_GroupWrite" + suffix];
        if (set > 0 && floor > 0)
            std::printf("%-26s %10s bytes %9.2f ms  floor %9.2f ms  x%.2f\n", "SetValues", args, set, floor,
                        set / floor);
    }
    benchmark::Shutdown();
}
