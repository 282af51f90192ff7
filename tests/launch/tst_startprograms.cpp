#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "launch/RunningSimulator.h"
#include "launch/StartPrograms.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ReadHook.h"
#include "support/ThrownMessage.h"

#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// Yak and Cessna registered, Yak selected; the simulator's file and program stored.
struct StartFixture : ConfigurationsFixture {
    static inline const QByteArray kSimulatorSettings = "[CONTROLS]\r\nPAN_RATE=650\r\n; the user's own\r\n";

    StartFixture()
    {
        MakeProgramFile(SimulatorExe());
        WriteMgr({"Yak", U8("Цессна")}, {"yak.cfg", "cessna.cfg"}, "0",
                 U8("Конфиг MFS=") + SimulatorConfig() + U8("\r\nExe файл MFS=") + SimulatorExe() + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "75", "2000");  // both outside their fields' ranges
        WriteBytes(SimulatorConfig(), kSimulatorSettings);
    }

    QString SimulatorConfig() const { return Path("mfs.cfg"); }
    QString SimulatorExe() const { return Path("mfs/mfs.exe"); }
    QList<BackupRecord> Copies() { return StoredBackups(TIniFile(MgrPath()), platform).Records(); }

    // Everything a start may change, to show that a refused one changed nothing.
    QList<QByteArray> Files() const
    {
        return {ReadBytes(MgrPath()), ReadBytes(AircraftPath("yak.cfg")), ReadBytes(AircraftPath("cessna.cfg")),
                ReadBytes(SimulatorConfig())};
    }
};

}  // namespace

class TestStartPrograms : public QObject {
    Q_OBJECT
private slots:
    // A start with what is stored: the values as the window would show them go into the
    // configuration's file, a copy of the simulator's file is kept, the configuration takes
    // its place and the simulator is launched in its own folder. MgrConfig.ini is read once.
    void storedStartWritesCopiesAndLaunches()
    {
        StartFixture f;
        TIniFile mgr(f.MgrPath());
        QStringList reads;
        {
            const ScopedReadHook counted([&](const QString &path) { reads.append(path); });
            StartStoredConfiguration(mgr, f.platform, U8("цессна"));
        }
        QCOMPARE(reads.count(f.MgrPath()), 1);

        QCOMPARE(TIniFile(f.MgrPath()).ReadInteger(U8("Настройки Манегера"), U8("Номер ini"), 99), 1);
        const TIniFile cessna(f.AircraftPath("cessna.cfg"));
        QCOMPARE(cessna.ReadInteger("TERRAIN", "TERRAIN_MAX_VERTEX_LEVEL", 0), 50);
        QCOMPARE(cessna.ReadInteger("CONTROLS", "PAN_RATE", 0), 999);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("cessna.cfg")));
        QCOMPARE(f.platform.calls.size(), 3);
        QCOMPARE(f.platform.calls[0].what, QString("copy"));
        QCOMPARE(f.platform.calls[0].path, f.SimulatorConfig());
        QCOMPARE(ReadBytes(f.platform.calls[0].other), StartFixture::kSimulatorSettings);
        QCOMPARE(f.platform.calls.mid(1), (QList<Call>{{"copy", f.AircraftPath("cessna.cfg"), f.SimulatorConfig()},
                                                       {"launch", f.SimulatorExe(), f.Path("mfs")}}));
        const QList<BackupRecord> copies = f.Copies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].listed);
        QCOMPARE(copies[0].reason, U8("перед стартом конфигурации \"Цессна\""));
    }

    // The window's start writes the values it shows, not those of the file, into the file it
    // names, and puts the stored file of the name in place. MgrConfig.ini is read once.
    void windowStartWritesTheShownValues()
    {
        StartFixture f;
        TIniFile mgr(f.MgrPath());
        StartRequest request{"Yak", f.AircraftPath("yak.cfg"), f.SimulatorConfig(), f.SimulatorExe(), {33, 150}};
        QStringList reads;
        {
            const ScopedReadHook counted([&](const QString &path) { reads.append(path); });
            StartSimulator(mgr, f.platform, request);
        }
        QCOMPARE(reads.count(f.MgrPath()), 1);
        const TIniFile yak(f.AircraftPath("yak.cfg"));
        QCOMPARE(yak.ReadInteger("TERRAIN", "TERRAIN_MAX_VERTEX_LEVEL", 0), 33);
        QCOMPARE(yak.ReadInteger("CONTROLS", "PAN_RATE", 0), 150);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("yak.cfg")));
        QCOMPARE(f.platform.calls.constLast(), (Call{"launch", f.SimulatorExe(), f.Path("mfs")}));
    }

    // What the start puts in place is the file as the values went into it, read once: when
    // another program saves the aircraft file after that, the simulator still gets the
    // values the window showed, and the placed bytes kept for later are those bytes.
    void placesTheBytesTheValuesWentInto()
    {
        StartFixture f;
        const QString aircraft = f.AircraftPath("yak.cfg");
        const QByteArray edited = "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=40\r\n; saved by an editor\r\n";
        QByteArray withValues;
        // The editor saves once the values are in, before the file is put in place.
        f.platform.beforeCopy = [&] {
            const QByteArray now = ReadBytes(aircraft);
            if (withValues.isEmpty() && now.contains("TERRAIN_MAX_VERTEX_LEVEL=33\r\n")) {
                withValues = now;
                WriteBytes(aircraft, edited);
            }
        };
        TIniFile mgr(f.MgrPath());
        StartSimulator(mgr, f.platform, {"Yak", aircraft, f.SimulatorConfig(), f.SimulatorExe(), {33, 150}});

        QVERIFY2(!withValues.isEmpty(), "nothing was copied after the values were written");
        QVERIFY(withValues.contains("PAN_RATE=150\r\n"));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), withValues);
        QCOMPARE(ReadBytes(aircraft), edited);
        const Backups backups = StoredBackups(TIniFile(f.MgrPath()), f.platform);
        QCOMPARE(ReadBytes(backups.PlacedBytesPath(backups.LastStart())), withValues);
        QCOMPARE(f.platform.calls.constLast(), (Call{"launch", f.SimulatorExe(), f.Path("mfs")}));
    }

    // Whatever can be known beforehand stops a start before anything is written, copied or
    // launched, and the message says what.
    void refusedBeforeAnything_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");  // <dir> stands for the fixture's directory
        // clang-format off
        QTest::newRow("unregistered name") << "unregistered" << U8("конфигурации \"Boeing\" нет в списке");
        QTest::newRow("aircraft file missing") << "file missing" << U8("файла конфигурации ЛА \"<dir>/aircraft/yak.cfg\" нет");
        QTest::newRow("no simulator configuration") << "no config" << U8("не указан путь к cfg MFS");
        QTest::newRow("relative simulator configuration") << "relative config" << U8("\"mfs.cfg\" неполный, нужен полный путь");
        QTest::newRow("folder of the configuration missing") << "config folder missing" << U8("папки \"<dir>/gone\" для cfg MFS нет");
        QTest::newRow("program missing") << "program missing" << U8("exe файла \"<dir>/mfs/missing.exe\" нет");
        QTest::newRow("simulator running") << "running" << U8("MFS уже запущен");
        // clang-format on
    }

    void refusedBeforeAnything()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        StartFixture f;
        message = QDir::toNativeSeparators(message.replace("<dir>", f.dir.path()));
        QString name = "Yak";
        const auto store = [&f](const QString &key, const QString &value) {
            TIniFile(f.MgrPath()).WriteString(U8("Пути к папкам и файлам"), key, value);
        };
        if (situation == "unregistered")
            name = "Boeing";
        else if (situation == "file missing")
            QVERIFY(QFile::remove(f.AircraftPath("yak.cfg")));
        else if (situation == "no config")
            store(U8("Конфиг MFS"), "");
        else if (situation == "relative config")
            store(U8("Конфиг MFS"), "mfs.cfg");
        else if (situation == "config folder missing")
            store(U8("Конфиг MFS"), f.Path("gone/mfs.cfg"));
        else if (situation == "program missing")
            store(U8("Exe файл MFS"), f.Path("mfs/missing.exe"));
        else
            f.platform.runningPrograms = {f.SimulatorExe()};
        const auto before = f.Files();

        TIniFile mgr(f.MgrPath());
        const auto thrown = ThrownMessage([&] { StartStoredConfiguration(mgr, f.platform, name); });
        QVERIFY2(thrown, "started");
        QVERIFY2(thrown->contains(message), qPrintable(*thrown));
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));
    }

    // While the simulator runs the start is refused as such, so that the caller may ask;
    // told to go on, it starts.
    void evenIfRunningStarts()
    {
        StartFixture f;
        f.platform.runningPrograms = {f.SimulatorExe()};
        TIniFile mgr(f.MgrPath());
        QVERIFY(ThrownMessage<SimulatorRunning>([&] { StartStoredConfiguration(mgr, f.platform, "Yak"); }));
        StartStoredConfiguration(mgr, f.platform, "Yak", true);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("yak.cfg")));
        QCOMPARE(f.platform.calls.constLast().what, QString("launch"));
    }

    // A launch the system refuses comes after the file was replaced: the failure says so,
    // and the copy of the replaced file is listed all the same.
    void failedLaunchKeepsTheCopyListed()
    {
        StartFixture f;
        f.platform.launchFailure = U8("Не удалось запустить: отказано");
        TIniFile mgr(f.MgrPath());
        const auto thrown = ThrownMessage([&] { StartStoredConfiguration(mgr, f.platform, "Yak"); });
        QVERIFY2(thrown, "the failed launch was not reported");
        QCOMPARE(*thrown, U8("Не удалось запустить: отказано"));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("yak.cfg")));
        const QList<BackupRecord> copies = f.Copies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].listed);
        QCOMPARE(ReadBytes(StoredBackups(TIniFile(f.MgrPath()), f.platform).PathOf(copies[0])),
                 StartFixture::kSimulatorSettings);
    }

    // "Старт Active Sky" launches the program in its own folder and writes nothing; a path
    // without a program's file name is refused.
    void weatherProgram_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("workingDirectory");  // empty: refused
        // clang-format off
        QTest::newRow("full path") << "/opt/as/as.exe" << "/opt/as";
        QTest::newRow("Cyrillic path") << U8("/игры/погода.exe") << U8("/игры");
        QTest::newRow("bare name: the current folder") << "as.exe" << "";
        QTest::newRow("ends with a separator") << "/opt/as/" << "<refused>";
        QTest::newRow("empty") << "" << "<refused>";
        // clang-format on
    }

    void weatherProgram()
    {
        QFETCH(QString, executable);
        QFETCH(QString, workingDirectory);
        executable = QDir::toNativeSeparators(executable);
        workingDirectory = QDir::toNativeSeparators(workingDirectory);
        StartFixture f;
        const auto before = f.Files();
        const auto thrown = ThrownMessage([&] { StartWeatherProgram(f.platform, executable); });
        if (workingDirectory == "<refused>") {
            QVERIFY2(thrown, "launched");
            QVERIFY2(thrown->contains(U8("в пути нет имени файла программы")), qPrintable(*thrown));
            QCOMPARE(f.platform.calls, QList<Call>());
        } else {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            QCOMPARE(f.platform.calls, (QList<Call>{{"launch", executable, workingDirectory}}));
        }
        QCOMPARE(f.Files(), before);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestStartPrograms)
#include "tst_startprograms.moc"
