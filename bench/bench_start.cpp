// "Старт MFS" on a 1 MB aircraft configuration, backups included, beside one atomic copy of
// that file measured in the same run (CPU time). The start writes the two values, keeps a
// copy of the simulator's file and puts the aircraft file in its place; only the launch is
// left out. Each start writes other values, so each finds a simulator's file unlike its
// newest backup, with the backup list at its limit.
#include "aircraft/Selection.h"
#include "launch/StartPrograms.h"
#include "platform/FreedMemory.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"
#include "FillerSections.h"
#include "BenchFiles.h"
#include "RecordingReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {


// About 1 MB: 28,000 lines in sections of 25 keys, the tuned keys at the end.
QString AircraftFile()
{
    const QString path = BenchFolder().filePath("aircraft/big.cfg");
    if (QFile::exists(path))
        return path;
    QDir().mkpath(BenchFolder().filePath("aircraft"));
    QByteArray text = FillerSections(28000, 25, "SOME_KEY_", "a value ");
    text += "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=21\r\n[CONTROLS]\r\nPAN_RATE=300\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

QString Simulator() { return BenchFolder().filePath("fs9.cfg"); }

void BM_AtomicCopy(benchmark::State &state)
{
    const QString source = AircraftFile();
    QtPlatform platform;
    for (auto _ : state)
        platform.CopyFileAtomically(source, Simulator());
}

void BM_Start(benchmark::State &state)
{
    const QString source = AircraftFile();
    const QString exe = BenchFolder().filePath("mfs.exe");
    QFile(exe).open(QIODevice::WriteOnly);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString mgrPath = BenchFolder().filePath("MgrConfig.ini");
    QFile mgr(mgrPath);
    mgr.open(QIODevice::WriteOnly);
    mgr.write(QStringLiteral("[Конфиги ЛА]\r\nБольшой=big.cfg\r\n[Пути к папкам и файлам]\r\n"
                             "Дирректория c конфигами ЛА=%1\r\n")
                  .arg(BenchFolder().filePath("aircraft"))
                  .toUtf8());
    mgr.close();
    TIniFile mgrIni(mgrPath);
    NoLaunchPlatform platform;
    int n = 0;
    for (auto _ : state) {
        StartRequest request{QStringLiteral("Большой"), source, Simulator(), exe, {20 + n % 2, 300 + 50 * (n % 2)}};
        ++n;
        StartSimulator(mgrIni, platform, request);
    }
}


} // namespace

BENCHMARK(BM_AtomicCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    KeepFreedMemoryForReuse();  // as the program's main() does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.cpuTimes["BM_AtomicCopy"];
    const double start = reporter.cpuTimes["BM_Start"];
    if (copy > 0 && start > 0)
        std::printf("\"Старт MFS\" on a 1 MB file, backups included / one atomic copy, CPU time: %.2f\n", start / copy);
    benchmark::Shutdown();
}
