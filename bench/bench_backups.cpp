// What the backup before a start costs. A start puts the aircraft file in place of the
// simulator's file with one atomic copy; with backups it first keeps the simulator's file
// (a copy into the backup folder and the folder's list). The ratios printed at the end set
// the extra cost beside one atomic copy measured in the same run.
#include "RecordingReporter.h"
#include "backup/Backups.h"
#include "platform/QtPlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Two aircraft files of a simulator's size (about 600 lines) that differ, and the
// simulator's file, so that every start finds a file unlike its newest backup.
struct Setup {
    QString a = Dir().filePath("a.cfg"), b = Dir().filePath("b.cfg"), simulator = Dir().filePath("mfs.cfg");
    Setup()
    {
        for (const QString &path : {a, b}) {
            QByteArray text;
            for (int line = 0; line < 600; ++line)
                text += "[SECTION_" + QByteArray::number(line / 20) + "]\r\nKEY_" + QByteArray::number(line) + "=" +
                        path.toUtf8().right(5) + "\r\n";
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(text);
        }
        QFile::copy(a, simulator);
    }
};

void BM_AtomicCopy(benchmark::State &state)
{
    Setup setup;
    QtPlatform platform;
    int n = 0;
    for (auto _ : state)
        platform.CopyFileAtomically(n++ % 2 ? setup.a : setup.b, setup.simulator);
}

void BM_StartWithBackup(benchmark::State &state)
{
    Setup setup;
    QtPlatform platform;
    Backups backups(Dir().filePath("backups"), Backups::kDefaultLimit, platform);
    int n = 0;
    for (auto _ : state) {
        const QString source = n++ % 2 ? setup.a : setup.b;
        const Backups::StartCopy kept = backups.KeepBeforeStart(setup.simulator, "Yak", source);
        platform.CopyReadFileAtomically(source, kept.Placed(), setup.simulator);
        backups.RecordStart(kept, true);
    }
}

}  // namespace

BENCHMARK(BM_AtomicCopy)->UseRealTime();
BENCHMARK(BM_StartWithBackup)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.realTimes["BM_AtomicCopy/real_time"];
    const double start = reporter.realTimes["BM_StartWithBackup/real_time"];
    if (copy > 0 && start > 0) {
        std::printf("start with a backup / start without (one atomic copy): %.2f\n", start / copy);
        std::printf("extra cost of the backup, in atomic copies: %.2f\n", (start - copy) / copy);
    }
    benchmark::Shutdown();
}
