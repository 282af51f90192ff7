// Start-up to the first shown window, beside two floors: a bare window that shows the same
// list (a combo box holding the same names and a few fields), and a peer, the same window
// that also reads the two files once (each read whole and split into lines), takes the
// names of the first section for its combo box and finds the two values in the aircraft
// file: the least any program showing this state must do. MgrConfig.ini registers 1,000 or
// 10,000 configurations (Cyrillic names, as users write them) and the selected one is a
// 20,000-line aircraft file of about 700 KB; with 0, MgrConfig.ini is empty. The ratios at
// the end set each start-up beside its floors, measured in the same run, in CPU time,
// inside one running process.
//
// Whole processes, as a user starts the program: `bench/startup.sh` runs this program with
// --once (the application object, then one start-up, one peer or one bare window, then
// exit) under callgrind and with a CPU clock, and prints the ratios.
#include "FillerSections.h"
#include "RecordingReporter.h"
#include "app/Application.h"
#include "app/StartUp.h"
#include "app/controls/FileDialogs.h"
#include "platform/FreedMemory.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Конфигурация ЛА %1").arg(i));
    return names;
}

// A folder per size with MgrConfig.ini, the aircraft folder and the selected file.
QString MakeSetup(int configurations, const QString &folder = QString())
{
    if (folder.isEmpty())
        return MakeSetup(configurations, Dir().filePath(QString::number(configurations)));
    if (QFile::exists(folder + "/MgrConfig.ini"))
        return folder;
    QDir().mkpath(folder + "/aircraft");
    if (configurations == 0) {
        QFile(folder + "/MgrConfig.ini").open(QIODevice::WriteOnly);  // as an empty file
        return folder;
    }
    QByteArray aircraft = FillerSections(20000, 25, "SOME_LONGER_KEY_NAME_", "a value of the usual length ");
    aircraft += "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=21\r\n[CONTROLS]\r\nPAN_RATE=300\r\n"
                "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\nUPPER_FRAMERATE_LIMIT=30\r\n";
    QFile file(folder + "/aircraft/selected.cfg");
    file.open(QIODevice::WriteOnly);
    file.write(aircraft);

    QString mgr = QStringLiteral("[Конфиги ЛА]\r\n");
    const QStringList names = Names(configurations);
    for (int i = 0; i < configurations; ++i)
        mgr += names[i] +
               (i == configurations / 2 ? QStringLiteral("=selected.cfg\r\n") : QStringLiteral("=a%1.cfg\r\n").arg(i));
    mgr += QStringLiteral("[Настройки Манегера]\r\nНомер ini=%1\r\n").arg(configurations / 2);
    mgr +=
        QStringLiteral("[Пути к папкам и файлам]\r\nКонфиг MFS=%1/mfs.cfg\r\nДирректория c конфигами ЛА=%1/aircraft\r\n"
                       "Exe файл MFS=%1/mfs.exe\r\nExe файл Active Sky=%1/as.exe\r\n")
            .arg(folder);
    QFile mgrFile(folder + "/MgrConfig.ini");
    mgrFile.open(QIODevice::WriteOnly);
    mgrFile.write(mgr.toUtf8());
    return folder;
}

// Not inlined, so that callgrind can count inside each alone.
[[gnu::noinline]] void StartUpOnce(const QString &folder)
{
    QtPlatform platform;
    SystemFileDialogs fileDialogs;
    const std::unique_ptr<TForm1> form = CreateMainWindow(folder + "/hangarset", platform, fileDialogs);
    form->show();
    QCoreApplication::processEvents();
}

// The bare window, its list filled with names; values, when given, shown in two fields.
void ShowBareWindow(const QStringList &names, const QStringList &values = {})
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems(names);
    combo->setCurrentIndex(int(names.size() / 2));
    for (int i = 0; i < 6; ++i)
        new QLineEdit(i < values.size() ? values[i] : QStringLiteral("C:\\MFS\\mfs.cfg"), &window);
    new QPushButton(QStringLiteral("Старт MFS"), &window);
    window.show();
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void FloorOnce(const QStringList &names) { ShowBareWindow(names); }

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of text, as views into it, without the line ends.
QList<QByteArrayView> Lines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    while (!text.isEmpty()) {
        qsizetype end = text.indexOf('\n');
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.first(end);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        text = text.sliced(std::min(end + 1, text.size()));
    }
    return lines;
}

[[gnu::noinline]] void PeerOnce(const QString &folder)
{
    const QByteArray mgr = ReadWhole(folder + "/MgrConfig.ini");
    const QList<QByteArrayView> mgrLines = Lines(mgr);
    QStringList names;
    for (qsizetype i = 1; i < mgrLines.size() && !mgrLines[i].startsWith('['); ++i)
        names.append(QString::fromUtf8(mgrLines[i].first(mgrLines[i].indexOf('='))));
    const QByteArray aircraft = ReadWhole(folder + "/aircraft/selected.cfg");
    QStringList values;
    for (const QByteArrayView line : Lines(aircraft)) {
        if (line.startsWith("TERRAIN_MAX_VERTEX_LEVEL=") || line.startsWith("PAN_RATE="))
            values.append(QString::fromLatin1(line.sliced(line.indexOf('=') + 1)));
    }
    ShowBareWindow(names, values);
}

void BM_StartUp(benchmark::State &state)
{
    const QString folder = MakeSetup(int(state.range(0)));
    for (auto _ : state)
        StartUpOnce(folder);
}

void BM_Peer(benchmark::State &state)
{
    const QString folder = MakeSetup(int(state.range(0)));
    for (auto _ : state)
        PeerOnce(folder);
}

void BM_BareWindow(benchmark::State &state)
{
    const QStringList names = Names(int(state.range(0)));
    for (auto _ : state)
        FloorOnce(names);
}

}  // namespace

BENCHMARK(BM_BareWindow)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // `--setup <folder> <configurations>` writes a setup; `--once startup <folder>`,
    // `--once peer <folder>` and `--once floor <configurations>` start one of the three in a
    // process of their own.
    if (argc == 4 && std::strcmp(argv[1], "--setup") == 0) {
        QCoreApplication app(argc, argv);
        MakeSetup(std::atoi(argv[3]), QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        KeepFreedMemoryForReuse();  // as the program's main() does, for both
        if (std::strcmp(argv[2], "startup") == 0) {
            THangarsetApplication app(argc, argv);  // the program's own, which loads its font
            StartUpOnce(QString::fromLocal8Bit(argv[3]));
        } else if (std::strcmp(argv[2], "peer") == 0) {
            QApplication app(argc, argv);
            PeerOnce(QString::fromLocal8Bit(argv[3]));
        } else {
            QApplication app(argc, argv);
            FloorOnce(Names(std::atoi(argv[3])));
        }
        return 0;
    }
    KeepFreedMemoryForReuse();
    THangarsetApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *size : {"0", "1000", "10000"}) {
        const double floor = reporter.cpuTimes[std::string("BM_BareWindow/") + size];
        const double peer = reporter.cpuTimes[std::string("BM_Peer/") + size];
        const double startUp = reporter.cpuTimes[std::string("BM_StartUp/") + size];
        if (floor > 0 && startUp > 0)
            std::printf("start-up / bare window, %s configurations, CPU time: %.2f\n", size, startUp / floor);
        if (peer > 0 && startUp > 0)
            std::printf("start-up / peer, %s configurations, CPU time: %.2f\n", size, startUp / peer);
    }
    benchmark::Shutdown();
}
