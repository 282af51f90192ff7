// "Старт MFS" on a 1 MB aircraft configuration, backups included, beside one atomic copy of
// that file measured in the same run (CPU time), in the cases a user meets:
// - the usual start: the values are unchanged, and the simulator saved its settings since
//   the last start, so its file differs from every kept copy; measured from the click to
//   the launch, and as the whole command, the list of copies and rotation included;
// - a start with changed values (the simulator saved its settings too), from the click to
//   the launch.
// Only the launch itself is left out. The backup list is at its limit, so each whole
// command also rotates a copy away. The usual start is also measured without the check for
// a running simulator (as with --force): on Linux that check reads the program of every
// process, whose cost grows with the processes of the machine, not with the files.
// The starts to the launch are also set beside two atomic copies, the writes that a start
// keeping its guarantees cannot do without, and each start beside all that it cannot leave
// out (its floor).
#include "RecordingReporter.h"
#include "StartSetup.h"
#include "aircraft/Selection.h"
#include "backup/Fingerprint.h"
#include "launch/StartPrograms.h"
#include "platform/FileBytes.h"
#include "platform/FreedMemory.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Starts no program; with a state given, the clock stops at the launch, so that what
// follows it is left out of the time.
class ClockedLaunchPlatform : public NoLaunchPlatform {
public:
    benchmark::State *stopAtLaunch = nullptr;
    void LaunchProgram(const QString &, const QString &) override
    {
        if (stopAtLaunch)
            stopAtLaunch->PauseTiming();
    }
};

void BM_AtomicCopy(benchmark::State &state)
{
    const Setup setup("copy");
    QtPlatform platform;
    for (auto _ : state)
        platform.CopyFileAtomically(setup.aircraft, setup.simulator);
}

// The least a usual start does before the launch while it keeps its guarantees: the
// simulator's file, which differs from every copy, is copied into the folder of copies, and
// the aircraft file is put in its place, each written whole and flushed before the next.
// What a start takes beyond this is its own work: the check for a running simulator, the
// reading of the register and the list of copies, the fingerprint, the values' look-up.
void BM_TwoAtomicCopies(benchmark::State &state)
{
    const Setup setup("two-copies");
    QtPlatform platform;
    const QString copy = setup.folder + "/mfs.cfg.copy";
    for (auto _ : state) {
        platform.CopyFileAtomically(setup.simulator, copy);
        platform.CopyFileAtomically(setup.aircraft, setup.simulator);
    }
}

// What a start cannot leave out, each done once: the check for a running simulator, the
// aircraft file read and its two values looked up (to tell whether they changed), the
// simulator's file read and fingerprinted (to find a copy that holds its bytes), and the two
// writes of BM_TwoAtomicCopies from the bytes read. With changed values the aircraft file is
// also written, flushed, before them; the whole command also writes the list of copies
// (10 KB, flushed) after them. What a start takes beyond this is its bookkeeping: the
// register, the list of copies and the folder's names, the checks of the paths.
void GuaranteesFloor(benchmark::State &state, const QString &name, bool changedValues, bool whole)
{
    const Setup setup(name);
    QtPlatform platform;
    const QString copy = setup.folder + "/mfs.cfg.copy";
    const QString list = setup.folder + "/list.ini";
    const QByteArray listBytes = QByteArray("[mfs.cfg.2026-12-16_18-52-06-734.bak]\r\nfile=value\r\n").repeated(200);
    const QList<std::pair<QString, QString>> keys = {{"TERRAIN", "TERRAIN_MAX_VERTEX_LEVEL"}, {"CONTROLS", "PAN_RATE"}};
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.SimulatorSaves(n++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(platform.ProgramRuns(setup.exe));
        QString reason;
        const QByteArray aircraftBytes = *ReadFileBytes(setup.aircraft, reason);
        benchmark::DoNotOptimize(IniText(aircraftBytes).ReadValues(keys));
        if (changedValues)
            platform.CopyReadFileAtomically(setup.aircraft, aircraftBytes, setup.aircraft);
        const QByteArray simulatorBytes = *ReadFileBytes(setup.simulator, reason);
        benchmark::DoNotOptimize(Fingerprint(simulatorBytes));
        platform.CopyReadFileAtomically(setup.simulator, simulatorBytes, copy);
        platform.CopyReadFileAtomically(setup.aircraft, aircraftBytes, setup.simulator);
        if (whole)
            platform.CopyReadFileAtomically(list, listBytes, list);
    }
}

void BM_FloorToLaunch(benchmark::State &state) { GuaranteesFloor(state, "floor-to-launch", false, false); }
void BM_FloorWhole(benchmark::State &state) { GuaranteesFloor(state, "floor-whole", false, true); }
void BM_FloorChangedToLaunch(benchmark::State &state) { GuaranteesFloor(state, "floor-changed", true, false); }

// Counts the simulator's saves over the whole run, so that each is unlike every copy kept.
int gSaves = 0;

// Before the clock runs, starts enough times that the list is at its limit.
void Start(benchmark::State &state, const QString &name, bool changeValues, bool toLaunch, bool evenIfRunning = false)
{
    Setup setup(name);
    ClockedLaunchPlatform platform;
    int &n = gSaves;
    const auto values = [&] { return changeValues ? MainValues{20 + n % 2, 300 + 50 * (n % 2)} : MainValues{21, 300}; };
    for (int i = 0; i < 31; ++i, ++n) {
        setup.SimulatorSaves(n);
        StartSimulator(setup.mgrIni, platform, setup.Request(values()));
    }
    if (toLaunch)
        platform.stopAtLaunch = &state;
    for (auto _ : state) {
        state.PauseTiming();
        setup.SimulatorSaves(n++);
        StartRequest request = setup.Request(values());
        request.evenIfRunning = evenIfRunning;
        state.ResumeTiming();
        StartSimulator(setup.mgrIni, platform, request);
        if (toLaunch)
            state.ResumeTiming();
    }
}

void BM_UsualStartToLaunch(benchmark::State &state) { Start(state, "usual-to-launch", false, true); }
void BM_UsualStart(benchmark::State &state) { Start(state, "usual", false, false); }
void BM_ChangedValuesToLaunch(benchmark::State &state) { Start(state, "changed-to-launch", true, true); }
void BM_UsualStartToLaunchUnchecked(benchmark::State &state) { Start(state, "unchecked-to-launch", false, true, true); }

}  // namespace

BENCHMARK(BM_AtomicCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoAtomicCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorToLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorChangedToLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualStartToLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangedValuesToLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualStartToLaunchUnchecked)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();  // as the program's main() does
    QCoreApplication app(argc, argv);
    // Each benchmark in several rounds, in a shuffled order, and the median of each: a shared
    // machine's load then weighs on the floor as on the starts.
    std::vector<char *> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.cpuTimes["BM_AtomicCopy_median"];
    const auto print = [&](const char *what, const std::string &name, double goal) {
        const double time = reporter.cpuTimes[name + "_median"];
        if (copy > 0 && time > 0 && goal > 0)
            std::printf("\"Старт MFS\", %s / one atomic copy of the 1 MB file, CPU time: %.2f (goal %.1f)\n", what,
                        time / copy, goal);
        else if (copy > 0 && time > 0)
            std::printf("\"Старт MFS\", %s / one atomic copy of the 1 MB file, CPU time: %.2f\n", what, time / copy);
    };
    print("the usual start, click to launch", "BM_UsualStartToLaunch", 3.0);
    print("the usual start, whole command", "BM_UsualStart", 4.0);
    print("changed values, click to launch", "BM_ChangedValuesToLaunch", 4.0);
    print("the usual start without the running check, click to launch", "BM_UsualStartToLaunchUnchecked", 0);
    // Against the start's own floor: the two writes it cannot do without.
    const double twoCopies = reporter.cpuTimes["BM_TwoAtomicCopies_median"];
    const auto printAgainstTwo = [&](const char *what, const std::string &name) {
        const double time = reporter.cpuTimes[name + "_median"];
        if (twoCopies > 0 && time > 0)
            std::printf("\"Старт MFS\", %s / two atomic copies (a backup and the placed file), CPU time: %.2f\n", what,
                        time / twoCopies);
    };
    printAgainstTwo("the usual start, click to launch", "BM_UsualStartToLaunch");
    printAgainstTwo("the usual start without the running check, click to launch", "BM_UsualStartToLaunchUnchecked");
    if (copy > 0 && twoCopies > 0)
        std::printf("Two atomic copies / one atomic copy, CPU time: %.2f\n", twoCopies / copy);
    // Against what each cannot leave out, and that against one copy.
    const auto printAgainstFloor = [&](const char *what, const std::string &name, const std::string &floorName) {
        const double time = reporter.cpuTimes[name + "_median"];
        const double floor = reporter.cpuTimes[floorName + "_median"];
        if (floor > 0 && time > 0 && copy > 0)
            std::printf("\"Старт MFS\", %s / what it cannot leave out: %.2f; that / one atomic copy: %.2f\n", what,
                        time / floor, floor / copy);
    };
    printAgainstFloor("the usual start, click to launch", "BM_UsualStartToLaunch", "BM_FloorToLaunch");
    printAgainstFloor("the usual start, whole command", "BM_UsualStart", "BM_FloorWhole");
    printAgainstFloor("changed values, click to launch", "BM_ChangedValuesToLaunch", "BM_FloorChangedToLaunch");
    benchmark::Shutdown();
}
