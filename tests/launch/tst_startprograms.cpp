#include "app/MainWindow.h"
#include "platform/QtPlatform.h"
#include "platform/SpinEdit.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// Two configurations, the second selected, a simulator configuration with content of its
// own, and the simulator's executable path in Edit4.
struct StartFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    StartFixture()
    {
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "1",
                 U8("Exe файл MFS=/opt/mfs/mfs\r\nExe файл Active Sky=/opt/as/as\r\n"));
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(SimulatorConfig(), "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=44\r\n; the user's own settings\r\n");
        form = Open();
        form->Edit1->setText(SimulatorConfig());
        form->show();
    }

    QString SimulatorConfig() const { return dir.filePath("mfs.cfg"); }

    void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Everything the tests look at on disk, to show that a stopped start changed nothing.
    QList<QByteArray> Files() const
    {
        return {ReadBytes(MgrPath()), ReadBytes(AircraftPath("yak.cfg")), ReadBytes(AircraftPath("cessna.cfg")),
                ReadBytes(SimulatorConfig())};
    }
};

} // namespace

class TestStartPrograms : public QObject {
    Q_OBJECT
private slots:
    void simulatorStartStoresCopiesLaunchesAndCloses()
    {
        StartFixture f;
        f.form->CSpinEdit1->SetValue(33);
        f.form->CSpinEdit2->SetValue(650);
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports, QStringList());
        const TIniFile mgr(f.MgrPath());
        QCOMPARE(mgr.ReadInteger(U8("Настройки Манегера"), U8("Номер ini"), 99), 1);
        const QByteArray aircraft = ReadBytes(f.AircraftPath("cessna.cfg"));
        QCOMPARE(aircraft, QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=33\r\n"
                                      "[CONTROLS]\r\nPAN_RATE=650\r\n"));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), aircraft);
        QCOMPARE(f.platform.calls, (QList<Call>{{"copy", f.AircraftPath("cessna.cfg"), f.SimulatorConfig()},
                                                {"launch", "/opt/mfs/mfs", "/opt/mfs"}}));
        QVERIFY(!f.form->isVisible());
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")).contains("TERRAIN_MAX_VERTEX_LEVEL=20"), true);
    }

    void typedNameStoresNoSelection()
    {
        StartFixture f;
        f.form->ComboBox1->setCurrentIndex(-1);
        f.form->ComboBox1->setEditText("Yak");
        f.form->ComboBox1Change();
        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(TIniFile(f.MgrPath()).ReadInteger(U8("Настройки Манегера"), U8("Номер ini"), 99), -1);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("yak.cfg")));
    }

    // A start whose aircraft configuration is missing writes, copies and launches nothing.
    void missingAircraftFileStopsBeforeAnything_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("registered file missing") << "file missing";
        QTest::newRow("name not registered") << "unregistered";
        QTest::newRow("directory changed since selection") << "directory changed";
    }

    void missingAircraftFileStopsBeforeAnything()
    {
        QFETCH(QString, situation);
        StartFixture f;
        QString named;
        if (situation == "file missing") {
            QFile::remove(f.AircraftPath("cessna.cfg"));
            named = f.AircraftPath("cessna.cfg");
        } else if (situation == "unregistered") {
            f.form->ComboBox1->setEditText("Boeing");
            f.form->ComboBox1Change();
            named = f.AircraftDir() + '/';
        } else {
            // Another directory is saved; the selection still names the file in the old one.
            f.form->Edit2->setText(f.dir.filePath("moved"));
            f.form->Button6Click();
            named = f.dir.filePath("moved") + "/cessna.cfg";
        }
        const auto before = f.Files();

        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains('"' + named + '"'), qPrintable(f.failures.reports[0]));
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(f.form->isVisible());
    }

    void failedCopyLaunchesNothing_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty Edit1") << "" << "no destination";
        QTest::newRow("missing directory") << "/no/such/dir/mfs.cfg" << "\"/no/such/dir/mfs.cfg\"";
        QTest::newRow("read-only simulator configuration") << "<read-only>" << "read-only";
    }

    void failedCopyLaunchesNothing()
    {
        QFETCH(QString, destination);
        QFETCH(QString, reason);
        StartFixture f;
        if (destination == "<read-only>") {
            destination = f.SimulatorConfig();
            QFile::setPermissions(destination, QFileDevice::ReadOwner);
        }
        const QByteArray simulatorBefore = ReadBytes(f.SimulatorConfig());
        f.form->Edit1->setText(destination);
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.contains(f.AircraftPath("cessna.cfg")) && report.contains(reason), qPrintable(report));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), simulatorBefore);
        QCOMPARE(f.platform.calls.size(), 1);
        QCOMPARE(f.platform.calls[0].what, QString("copy"));
        QVERIFY(f.form->isVisible());
    }

    void failedLaunchKeepsTheWindowOpen()
    {
        StartFixture f;
        f.platform.launchFailure = "Cannot start \"/opt/mfs/mfs\": there is no such file";
        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports, QStringList{"Cannot start \"/opt/mfs/mfs\": there is no such file."});
        QVERIFY(f.form->isVisible());
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("cessna.cfg")));
    }

    void failedWriteStopsTheStart_data()
    {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<bool>("indexStored");
        QTest::newRow("settings file read-only") << "mgr" << false;
        QTest::newRow("aircraft file read-only") << "aircraft" << true;
    }

    void failedWriteStopsTheStart()
    {
        QFETCH(QString, readOnly);
        QFETCH(bool, indexStored);
        StartFixture f;
        WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace(U8("Номер ini=1").toUtf8(), U8("Номер ini=0").toUtf8()));
        const QString path = readOnly == "mgr" ? f.MgrPath() : f.AircraftPath("cessna.cfg");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const QByteArray aircraftBefore = ReadBytes(f.AircraftPath("cessna.cfg"));
        const QByteArray simulatorBefore = ReadBytes(f.SimulatorConfig());

        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY(f.failures.reports[0].startsWith("Unable to write to " + path));
        QCOMPARE(TIniFile(f.MgrPath()).ReadInteger(U8("Настройки Манегера"), U8("Номер ini"), 99), indexStored ? 1 : 0);
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")), aircraftBefore);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), simulatorBefore);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(f.form->isVisible());
    }

    // Both starts launch the executable in its own directory.
    void launchesInTheExecutablesDirectory_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("workingDirectory");  // "<fails>" when nothing may be launched

        for (const QString button : {"Button3", "Button12"}) {
            const QByteArray b = button.toUtf8();
            QTest::addRow("%s, full path", b.data()) << button << "/opt/sim/sim" << "/opt/sim";
            QTest::addRow("%s, bare name", b.data()) << button << "sim" << "";
            QTest::addRow("%s, in the root", b.data()) << button << "/sim" << "/";
            QTest::addRow("%s, Cyrillic path", b.data()) << button << U8("/игры/симулятор") << U8("/игры");
            QTest::addRow("%s, ends with separator", b.data()) << button << "/opt/sim/" << "<fails>";
            QTest::addRow("%s, empty", b.data()) << button << "" << "<fails>";
        }
    }

    void launchesInTheExecutablesDirectory()
    {
        QFETCH(QString, button);
        QFETCH(QString, executable);
        QFETCH(QString, workingDirectory);
        StartFixture f;
        QLineEdit *field = button == "Button3" ? f.form->Edit4 : f.form->Edit5;
        field->setText(executable);
        f.Click(button == "Button3" ? f.form->Button3 : f.form->Button12);

        QList<Call> launches;
        for (const Call &call : f.platform.calls) {
            if (call.what == "launch")
                launches.append(call);
        }
        if (workingDirectory == "<fails>") {
            QCOMPARE(launches, QList<Call>());
            QCOMPARE(f.failures.reports.size(), 1);
            QVERIFY(f.failures.reports[0].contains("names no program file"));
            QVERIFY(f.form->isVisible());
        } else {
            QCOMPARE(launches, (QList<Call>{{"launch", executable, workingDirectory}}));
            QCOMPARE(f.failures.reports, QStringList());
            QVERIFY(!f.form->isVisible());
        }
    }

    void weatherStartWritesNothing()
    {
        StartFixture f;
        f.form->CSpinEdit1->SetValue(45);
        const auto before = f.Files();
        f.Click(f.form->Button12);
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, (QList<Call>{{"launch", "/opt/as/as", "/opt/as"}}));
        QVERIFY(!f.form->isVisible());
    }

    // Through the real platform: the started program runs in its own directory.
    void realLaunchRunsInTheProgramsDirectory()
    {
        QTemporaryDir dir;
        const QString programDir = dir.filePath(U8("программа"));
        QDir().mkpath(programDir);
        const QString record = dir.filePath("cwd.txt");
        const QString script = programDir + "/record-cwd";
        WriteBytes(script, "#!/bin/sh\npwd > '" + record.toUtf8() + ".part' && mv '" + record.toUtf8() + ".part' '" +
                               record.toUtf8() + "'\n");
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QtPlatform platform;
        MainWindowFixture f;
        auto form = std::make_unique<TForm1>(f.ExecutablePath(), platform);
        form->Edit5->setText(script);
        FailureRecorder failures;
        form->Button12Click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        QCOMPARE(QString::fromUtf8(ReadBytes(record)).trimmed(), programDir);
        QCOMPARE(failures.reports, QStringList());
    }

    void realLaunchOfAMissingProgramIsReported()
    {
        QtPlatform platform;
        MainWindowFixture f;
        auto form = std::make_unique<TForm1>(f.ExecutablePath(), platform);
        form->show();
        form->Edit5->setText(f.dir.filePath("no-such-program"));
        FailureRecorder failures;
        QTest::mouseClick(form->Button12, Qt::LeftButton);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY(failures.reports[0].contains(f.dir.filePath("no-such-program")));
        QVERIFY(failures.reports[0].contains("no such file"));
        QVERIFY(form->isVisible());
    }
};

HANGARSET_TEST_MAIN(TestStartPrograms)
#include "tst_startprograms.moc"
