#include "launch/RunningSimulator.h"
#include "platform/PathRules.h"
#include "platform/QtPlatform.h"
#include "platform/RunningPrograms.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/StartProcess.h"
#include "support/ThrownMessage.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

// The files a simulator can be started through, in a fresh temporary folder: in MFS/ the
// program (a copy of a small program that waits), a hard link to it of another name, a
// script that execs it and notes its own process number, and a script that runs it as a
// child and waits for it; in Links/ a symbolic link to the program; in Other/ the user's
// own program and script of the same names and a program that is given the script's path
// and does not run it. A process that the exec script noted is ended when the files go; the
// caller's QProcess ends the others, and a child script's program ends with the script.
class ProgramFiles {
public:
    bool hardLinked = false;

    ProgramFiles()
    {
        for (const char *folder : {"MFS", "Other", "Links"})
            QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
        for (const char *copy : {"MFS/mfs.exe", "Other/mfs.exe", "Other/viewer.exe"}) {
            if (!QFile::copy(QStringLiteral(WAIT_PROGRAM_PATH), Path(QString::fromLatin1(copy))))
                qFatal("cannot copy the waiting program to %s", copy);
        }
#ifdef Q_OS_WIN
        hardLinked = CreateHardLinkW(reinterpret_cast<LPCWSTR>(Path("MFS/start.exe").utf16()),
                                     reinterpret_cast<LPCWSTR>(Path("MFS/mfs.exe").utf16()), nullptr);
#else
        hardLinked = link(qPrintable(Path("MFS/mfs.exe")), qPrintable(Path("MFS/start.exe"))) == 0;
        QFile::link(Path("MFS/mfs.exe"), Path("Links/MFS"));
        WriteScript("MFS/exec.sh", "echo $$ > '" + Path("MFS/exec.pid") + "'\nexec '" + Path("MFS/mfs.exe") + "'\n");
        WriteScript("MFS/child.sh", "'" + Path("MFS/mfs.exe") + "' --end-with-parent $$\n");
        WriteScript("Other/child.sh", "'" + Path("Other/mfs.exe") + "' --end-with-parent $$\n");
#endif
    }

    ~ProgramFiles() { EndExecedProgram(); }

    QString Path(const QString &relative) const { return QDir::toNativeSeparators(dir_.filePath(relative)); }

    // The process number the exec script noted before it replaced itself; 0 before.
    qint64 ExecedProcess() const { return ReadBytes(Path("MFS/exec.pid")).trimmed().toLongLong(); }

    void EndExecedProgram()
    {
#ifndef Q_OS_WIN
        if (const qint64 pid = ExecedProcess(); pid > 0)
            kill(pid_t(pid), SIGKILL);
        QFile::remove(Path("MFS/exec.pid"));
#endif
    }

private:
    QTemporaryDir dir_;

    void WriteScript(const QString &relative, const QString &body)
    {
        WriteBytes(Path(relative), ("#!/bin/sh\n" + body).toUtf8());
        QFile::setPermissions(Path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

}  // namespace

class TestRunningSimulator : public QObject {
    Q_OBJECT
private slots:
    // The launches the tests make are noted in a test folder, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The simulator runs when a process runs the very file configured: by its full path,
    // never by its name alone. Paths are given as the system writes them.
    void sameFileByFullPath_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<bool>("found");

        const QString dir = QDir::toNativeSeparators(QDir::tempPath());
        const QString exe = NativePaths::Join(NativePaths::Join(dir, "MFS"), "mfs.exe");
        const QString other = NativePaths::Join(NativePaths::Join(dir, "Old MFS"), "mfs.exe");
        // clang-format off
        QTest::newRow("that file runs") << exe << QStringList{"init", exe} << true;
        QTest::newRow("a file of the same name elsewhere") << exe << QStringList{other} << false;
        QTest::newRow("the name alone") << exe << QStringList{"mfs.exe"} << false;
        QTest::newRow("nothing runs") << exe << QStringList{} << false;
        QTest::newRow("configured with a dot step") << NativePaths::Join(NativePaths::Join(NativePaths::Join(dir, "MFS"), "."), "mfs.exe") << QStringList{exe} << true;
        QTest::newRow("no path configured") << "" << QStringList{""} << false;
        QTest::newRow("no full path configured") << "mfs.exe" << QStringList{"mfs.exe", exe} << false;
#ifdef Q_OS_WIN
        QTest::newRow("letter case does not count on Windows") << exe.toUpper() << QStringList{exe} << true;
#else
        QTest::newRow("letter case counts on Linux") << exe.toUpper() << QStringList{exe} << false;
        // clang-format on
#endif
    }

    void sameFileByFullPath()
    {
        QFETCH(QString, configured);
        QFETCH(QStringList, running);
        QFETCH(bool, found);
        RecordingPlatform platform;
        platform.runningPrograms = running;
        QCOMPARE(IsSimulatorRunning(platform, configured), found);
        const auto refusal =
            ThrownMessage<SimulatorRunning>([&] { RequireSimulatorStopped(platform, configured, false); });
        QCOMPARE(bool(refusal), found);
        if (refusal) {
            QVERIFY2(refusal->startsWith(QString::fromUtf8("MFS уже запущен (\"%1\")").arg(configured)),
                     qPrintable(*refusal));
        }
        RequireSimulatorStopped(platform, configured, true);  // the user said to go on
    }

    // The system's own list holds this very test program, by its full path, and not a copy
    // of it that does not run.
    void theSystemsListHoldsThisProgram()
    {
        QTemporaryDir dir;
        const QString copy =
            QDir::toNativeSeparators(dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QtPlatform platform;
        QVERIFY(IsSimulatorRunning(platform, QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
        QVERIFY(!IsSimulatorRunning(platform, copy));
    }

    // A simulator runs when a process runs the configured file by any of its names, or a
    // script configured runs; a program of the same name elsewhere, another script of the
    // same name, and a program given the script's path that does not run it are not the
    // simulator. Real processes: each ends with its row, and then nothing is found.
    void aProcessOfTheSameFile_data()
    {
        QTest::addColumn<QString>("started");     // a file of ProgramFiles
        QTest::addColumn<QString>("how");         // "directly", "by /bin/sh in its folder" or "given the script"
        QTest::addColumn<QString>("configured");  // the simulator's program as the settings name it
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("seen");  // a row that finds nothing finds this file run, so the process runs

        // clang-format off
        QTest::newRow("the program itself") << "MFS/mfs.exe" << "directly" << "MFS/mfs.exe" << true << "";
        QTest::newRow("a hard link of another name started") << "MFS/start.exe" << "directly" << "MFS/mfs.exe" << true << "";
        QTest::newRow("the program started, a hard link configured") << "MFS/mfs.exe" << "directly" << "MFS/start.exe" << true << "";
        QTest::newRow("a program of the same name in another folder") << "Other/mfs.exe" << "directly" << "MFS/mfs.exe" << false << "Other/mfs.exe";
#ifndef Q_OS_WIN
        QTest::newRow("a symbolic link started") << "Links/MFS" << "directly" << "MFS/mfs.exe" << true << "";
        QTest::newRow("the program started, a symbolic link configured") << "MFS/mfs.exe" << "directly" << "Links/MFS" << true << "";
        QTest::newRow("a script that runs it as a child") << "MFS/child.sh" << "directly" << "MFS/child.sh" << true << "";
        QTest::newRow("the script's child, the program configured") << "MFS/child.sh" << "directly" << "MFS/mfs.exe" << true << "";
        QTest::newRow("the script given to a shell in its folder") << "MFS/child.sh" << "by /bin/sh in its folder" << "MFS/child.sh" << true << "";
        QTest::newRow("another script of the same name given to a shell") << "Other/child.sh" << "by /bin/sh in its folder" << "MFS/child.sh" << false << "Other/child.sh";
        QTest::newRow("the script's path given to a program that does not run it") << "Other/viewer.exe" << "given the script" << "MFS/child.sh" << false << "Other/viewer.exe";
#endif
        // clang-format on
    }

    void aProcessOfTheSameFile()
    {
        QFETCH(QString, started);
        QFETCH(QString, how);
        QFETCH(QString, configured);
        QFETCH(bool, found);
        QFETCH(QString, seen);
        ProgramFiles files;
        if (!files.hardLinked && (started.contains("start.exe") || configured.contains("start.exe")))
            QSKIP("the system made no hard link");
        QProcess process;
        const QString program = files.Path(started);
        if (how == "by /bin/sh in its folder") {
            process.setWorkingDirectory(QFileInfo(program).path());
            QVERIFY(StartProcess(process, "/bin/sh", {QFileInfo(program).fileName()}));
        } else {
            QVERIFY(StartProcess(process, program,
                                 how == "given the script" ? QStringList{files.Path("MFS/child.sh")} : QStringList{}));
        }

        QtPlatform platform;
        if (found) {
            QTRY_VERIFY_WITH_TIMEOUT(IsSimulatorRunning(platform, files.Path(configured)), 20000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(IsSimulatorRunning(platform, files.Path(seen)), 20000);
            QVERIFY(!IsSimulatorRunning(platform, files.Path(configured)));
        }
        process.kill();
        QVERIFY(process.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!IsSimulatorRunning(platform, files.Path(configured)), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!IsSimulatorRunning(platform, files.Path("MFS/mfs.exe")), 20000);
    }

#ifndef Q_OS_WIN
    // A script that replaces itself by the program (exec), started by the program's own
    // launch: no shell runs the script any more, and the process is still found through
    // the script, by the number and the start time the launch noted, until it ends.
    void aScriptThatBecomesTheProgramWhenOurLaunchStartedIt()
    {
        ProgramFiles files;
        const QString script = files.Path("MFS/exec.sh");
        KeepLaunchNotesIn(files.Path("settings"));
        QVERIFY(QDir().mkpath(files.Path("settings")));
        const auto forget = qScopeGuard([] { KeepLaunchNotesIn(QString()); });
        QtPlatform().LaunchProgram(script, files.Path("MFS"));
        QVERIFY(QFileInfo::exists(files.Path("settings/") + kLaunchNotesName));
        QTRY_VERIFY_WITH_TIMEOUT(files.ExecedProcess() > 0, 20000);
        const QString processProgram = QStringLiteral("/proc/%1/exe").arg(files.ExecedProcess());
        QTRY_COMPARE_WITH_TIMEOUT(QFile::symLinkTarget(processProgram), files.Path("MFS/mfs.exe"), 20000);

        QtPlatform platform;
        QVERIFY(IsSimulatorRunning(platform, script));
        QVERIFY(IsSimulatorRunning(platform, files.Path("MFS/mfs.exe")));
        QVERIFY(!IsSimulatorRunning(platform, files.Path("MFS/child.sh")));  // not any script of the folder
        files.EndExecedProgram();
        QTRY_VERIFY_WITH_TIMEOUT(!IsSimulatorRunning(platform, script), 20000);
    }

    // An update puts a new file in the program's place while the old one runs: the process
    // still runs the program at that path.
    void aProgramReplacedWhileItRuns()
    {
        ProgramFiles files;
        const QString program = files.Path("MFS/mfs.exe");
        QProcess process;
        QVERIFY(StartProcess(process, program, {}));
        QtPlatform platform;
        QTRY_VERIFY_WITH_TIMEOUT(IsSimulatorRunning(platform, program), 20000);
        QVERIFY(QFile::remove(files.Path("MFS/start.exe")));  // the old file keeps no name
        QVERIFY(QFile::copy(QStringLiteral(WAIT_PROGRAM_PATH), files.Path("MFS/mfs.exe.new")));
        QVERIFY(QFile::remove(program));
        QVERIFY(QFile::rename(files.Path("MFS/mfs.exe.new"), program));
        QVERIFY(IsSimulatorRunning(platform, program));
        process.kill();
        QVERIFY(process.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!IsSimulatorRunning(platform, program), 20000);
    }
#endif
};

HANGARSET_GUILESS_TEST_MAIN(TestRunningSimulator)
#include "tst_runningsimulator.moc"
