#include "launch/RunningSimulator.h"
#include "platform/PathRules.h"
#include "platform/QtPlatform.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestRunningSimulator : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("that file runs") << exe << QStringList{"init", exe} << true;
        QTest::newRow("a file of the same name elsewhere") << exe << QStringList{other} << false;
        QTest::newRow("the name alone") << exe << QStringList{"mfs.exe"} << false;
        QTest::newRow("nothing runs") << exe << QStringList{} << false;
        QTest::newRow("configured with a dot step")
            << NativePaths::Join(NativePaths::Join(NativePaths::Join(dir, "MFS"), "."), "mfs.exe") << QStringList{exe}
            << true;
        QTest::newRow("no path configured") << "" << QStringList{""} << false;
        QTest::newRow("no full path configured") << "mfs.exe" << QStringList{"mfs.exe", exe} << false;
#ifdef Q_OS_WIN
        QTest::newRow("letter case does not count on Windows") << exe.toUpper() << QStringList{exe} << true;
#else
        QTest::newRow("letter case counts on Linux") << exe.toUpper() << QStringList{exe} << false;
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

#ifndef Q_OS_WIN
    // A simulator started from a link is found by the link's path, and a program that ended
    // is not found any more. (A link to a program is a Linux way to start it; the process
    // list names the file the link points to.)
    void aProgramStartedThroughALink()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath("mfs");
        QVERIFY(QFile::copy("/bin/sleep", program));
        QVERIFY(QFile::link(program, dir.filePath("MFS link")));
        QProcess process;
        process.start(dir.filePath("MFS link"), {"60"});
        QVERIFY(process.waitForStarted());
        QtPlatform platform;
        QTRY_VERIFY_WITH_TIMEOUT(IsSimulatorRunning(platform, program), 10000);
        QVERIFY(IsSimulatorRunning(platform, dir.filePath("MFS link")));
        process.kill();
        QVERIFY(process.waitForFinished());
        QVERIFY(!IsSimulatorRunning(platform, program));
    }
#endif
};

HANGARSET_GUILESS_TEST_MAIN(TestRunningSimulator)
#include "tst_runningsimulator.moc"
