#include "app/CommandLine.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace {

// Yak and Cessna registered, Yak selected, the simulator's file and a program standing in
// for the simulator that records its start; the stored paths point at them.
struct StartFixture : MainWindowFixture {
    QString simulatorConfig = Path("fs9.cfg");
    QString program = NativePaths::Join(Path("MFS"), QFileInfo(RECORD_LAUNCH_PATH).fileName());

    StartFixture()
    {
        QDir().mkpath(Path("MFS"));
        if (!QFile::copy(RECORD_LAUNCH_PATH, program))
            qFatal("cannot copy the launch recorder");
        WriteMgr({"Yak", U8("Цессна")}, {"yak.cfg", "cessna.cfg"}, "0",
                 U8("Конфиг MFS=") + simulatorConfig + U8("\r\nExe файл MFS=") + program + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "2000");  // shown as 999 in the window
        WriteBytes(simulatorConfig, "[CONTROLS]\r\nPAN_RATE=650\r\n");
    }

    QString Record() const { return NativePaths::Join(Path("MFS"), "launch-record.txt"); }
};

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// The program itself, copied beside the fixture's MgrConfig.ini (where it looks for it).
Outcome RunProgram(const MainWindowFixture &f, const QStringList &arguments)
{
    const QString copy = f.Path(QFileInfo(HANGARSET_PATH).fileName());
    if (!QFileInfo::exists(copy) && !QFile::copy(HANGARSET_PATH, copy))
        qFatal("cannot copy the program");
    QProcess process;
    process.start(copy, arguments);
    Outcome outcome;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        outcome.err = "did not finish: a window is open or it hangs";
        return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n");
    outcome.err = QString::fromUtf8(process.readAllStandardError()).replace("\r\n", "\n");
    return outcome;
}

bool NoWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); });
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nameOrError");

        using K = CommandLine::Kind;
        QTest::newRow("none") << QStringList{} << int(K::Window) << "";
        QTest::newRow("Qt's own options") << QStringList{"-reverse", "-style", "fusion", "-qwindowtitle=x"} << int(K::Window) << "";
        QTest::newRow("start") << QStringList{"--start", U8("Цессна 172")} << int(K::Start) << U8("Цессна 172");
        QTest::newRow("start with =") << QStringList{"--start=Yak"} << int(K::Start) << "Yak";
        QTest::newRow("start, one dash") << QStringList{"-start", "Yak"} << int(K::Start) << "Yak";
        QTest::newRow("a name like an option") << QStringList{"--start", "-reverse"} << int(K::Start) << "-reverse";
        QTest::newRow("list") << QStringList{"--list"} << int(K::List) << "";
        QTest::newRow("help") << QStringList{"-h"} << int(K::Help) << "";
        QTest::newRow("help, Windows style") << QStringList{"-?"} << int(K::Help) << "";
        QTest::newRow("version") << QStringList{"--version"} << int(K::Version) << "";
        QTest::newRow("unknown") << QStringList{"--bogus"} << int(K::Error) << U8("неизвестный параметр \"--bogus\"");
        QTest::newRow("stray argument") << QStringList{"Yak"} << int(K::Error) << U8("лишний аргумент \"Yak\"");
        QTest::newRow("start without a name") << QStringList{"--start"} << int(K::Error) << U8("нужно название");
        QTest::newRow("two starts") << QStringList{"--start", "a", "--start", "b"} << int(K::Error) << U8("только один раз");
        QTest::newRow("two requests") << QStringList{"--list", "--version"} << int(K::Error) << U8("только одно из");
        QTest::newRow("value for a flag") << QStringList{"--list=1"} << int(K::Error) << U8("\"--list\" пишется без значения");
        QTest::newRow("quiet alone") << QStringList{"--quiet"} << int(K::Error) << U8("только вместе с --start");
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, nameOrError);
        const CommandLine command = ParseCommandLine(QStringList{"hangarset"} + arguments);
        QCOMPARE(int(command.kind), kind);
        if (command.kind == CommandLine::Kind::Error)
            QVERIFY2(command.error.contains(nameOrError), qPrintable(command.error));
        else
            QCOMPARE(command.name, nameOrError);
    }

    // A start from the command line is the window's start with what is stored: the values
    // as the window would show them, the backup, the copy, the launch; no window.
    void startInProcess()
    {
        StartFixture f;
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        command.name = U8("цессна");
        QCOMPARE(RunCommandLine(command, f.ExecutablePath(), f.platform), 0);
        QCOMPARE(failures.reports, QStringList());
        QVERIFY(NoWindowShown());
        QCOMPARE(f.platform.calls.size(), 3);
        QCOMPARE(f.platform.calls[1], (RecordingPlatform::Call{"copy", f.AircraftPath("cessna.cfg"), f.simulatorConfig}));
        QCOMPARE(f.platform.calls[2], (RecordingPlatform::Call{"launch", f.program, f.Path("MFS")}));
        QVERIFY(ReadBytes(f.simulatorConfig).contains("PAN_RATE=999\r\n"));
        QVERIFY(ReadBytes(f.MgrPath()).contains(U8("Номер ini=1\r\n").toUtf8()));
        // The kept copy names the configuration as it is registered, not as it was given.
        const QList<BackupRecord> records = Backups(TIniFile(f.MgrPath()), f.platform).Records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].reason, U8("перед стартом конфигурации \"Цессна\""));
    }

    // A stored relative path would name a file in whatever folder is current: refused,
    // naming it, before anything is written.
    void relativeStoredPathIsRefused()
    {
        StartFixture f;
        WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace(f.simulatorConfig.toUtf8(), "fs9.cfg"));
        const QByteArray mgr = ReadBytes(f.MgrPath());
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.dir.path()));
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        command.name = "Yak";
        const int exitCode = RunCommandLine(command, f.ExecutablePath(), f.platform);
        QDir::setCurrent(current);
        QCOMPARE(exitCode, 1);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY2(failures.reports[0].contains(U8("\"fs9.cfg\" неполный, нужен полный путь")), qPrintable(failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QCOMPARE(ReadBytes(f.simulatorConfig), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n"));
        QVERIFY(f.platform.calls.isEmpty());
    }

    // A failed start shows the failure report (once) unless told to be quiet.
    void failedStartIsReported_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("report") << false;
        QTest::newRow("quiet") << true;
    }

    void failedStartIsReported()
    {
        QFETCH(bool, quiet);
        StartFixture f;
        const QByteArray mgr = ReadBytes(f.MgrPath());
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        command.name = "Boeing";
        command.quiet = quiet;
        QCOMPARE(RunCommandLine(command, f.ExecutablePath(), f.platform), 1);
        QCOMPARE(failures.reports.size(), quiet ? 0 : 1);
        if (!quiet)
            QVERIFY(failures.reports[0].contains(U8("конфигурации \"Boeing\" нет в списке")));
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QVERIFY(f.platform.calls.isEmpty());
    }

    // The program run as a process: exit codes, output, and what the start changed.
    void startAsAProcess()
    {
        StartFixture f;
        const Outcome outcome = RunProgram(f, {"--start", U8("Цессна")});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
        QCOMPARE(ReadBytes(f.simulatorConfig), ReadBytes(f.AircraftPath("cessna.cfg")));
        QVERIFY(ReadBytes(f.simulatorConfig).contains("PAN_RATE=999\r\n"));
        QCOMPARE(QDir(f.Path(U8("Резервные копии"))).entryList({"fs9.cfg.*.bak"}).size(), 1);
    }

    void failedStartAsAProcess_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unregistered") << QStringList{"--start", "Boeing", "--quiet"} << 1 << U8("конфигурации \"Boeing\" нет в списке");
        QTest::newRow("unknown option") << QStringList{"--strat", "Yak"} << 2 << U8("неизвестный параметр \"--strat\"");
        QTest::newRow("no name") << QStringList{"--start"} << 2 << U8("нужно название конфигурации");
    }

    void failedStartAsAProcess()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        StartFixture f;
        const QByteArray mgr = ReadBytes(f.MgrPath());
        const QByteArray simulator = ReadBytes(f.simulatorConfig);
        const Outcome outcome = RunProgram(f, arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QCOMPARE(ReadBytes(f.simulatorConfig), simulator);
        QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));
        QVERIFY(!QFileInfo::exists(f.Record()));
    }

    void listHelpVersion()
    {
        StartFixture f;
        Outcome outcome = RunProgram(f, {"--list"});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, U8("Yak\nЦессна\n"));
        outcome = RunProgram(f, {"--version"});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, QString("Hangarset %1\n").arg(HANGARSET_VERSION));
        outcome = RunProgram(f, {"--help"});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.contains("--start"));
    }
};

HANGARSET_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
