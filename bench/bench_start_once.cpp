// One "Старт MFS" as bench_start measures it (1 MB aircraft file, the list of copies at its
// limit), for counting what it asks of the system and of the processor: its system calls
// lie between the marks it leaves in a trace, and under callgrind it collects only the
// start, dumped at the launch and at the end.
//   strace -f -o trace bench_start_once usual|changed|unchecked   (bench/start_syscalls.sh counts them)
//   valgrind --tool=callgrind --collect-atstart=no bench_start_once usual
// The system calls between access("/hangarset-mark/begin") and ".../launch" are those from
// the click to the launch; up to ".../end", those of the whole command.
#include "StartSetup.h"
#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

// A system call that does nothing, easy to find in a trace.
void Mark(const char *what)
{
    const QByteArray path = QByteArray("/hangarset-mark/") + what;
    (void)access(path.constData(), F_OK);
}

class MarkingPlatform : public NoLaunchPlatform {
public:
    bool measuring = false;
    void LaunchProgram(const QString &, const QString &) override
    {
        if (measuring) {
            CALLGRIND_DUMP_STATS_AT("launch");
            Mark("launch");
        }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();  // as the program's main() does
    QCoreApplication app(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "usual";
    const bool changed = std::strcmp(mode, "changed") == 0;
    const bool unchecked = std::strcmp(mode, "unchecked") == 0;
    Setup setup(QStringLiteral("once"));
    MarkingPlatform platform;
    int n = 0;
    const auto values = [&] { return changed ? MainValues{20 + n % 2, 300 + 50 * (n % 2)} : MainValues{21, 300}; };
    for (; n < 31; ++n) {
        setup.SimulatorSaves(n);
        StartSimulator(setup.mgrIni, platform, setup.Request(values()));
    }
    setup.SimulatorSaves(n);
    StartRequest request = setup.Request(values());
    request.evenIfRunning = unchecked;
    platform.measuring = true;
    Mark("begin");
    CALLGRIND_TOGGLE_COLLECT;
    StartSimulator(setup.mgrIni, platform, request);
    CALLGRIND_DUMP_STATS_AT("end");
    CALLGRIND_TOGGLE_COLLECT;
    Mark("end");
    std::puts("started once");
}
