#include "aircraft/Register.h"
#include "aircraft/Selection.h"
#include "app/MainWindow.h"
#include "app/controls/FileDialogs.h"
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "backup/Backups.h"
#include "backup/CopyName.h"
#include "platform/PathRules.h"
#include "platform/QtPlatform.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// Two configurations, the second selected, a simulator configuration with content of its
// own, and the two programs' paths stored and shown.
struct StartFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    StartFixture()
    {
        MakeProgramFile(SimulatorExe());
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "1",
                 U8("Exe файл MFS=") + SimulatorExe() + U8("\r\nExe файл Active Sky=") + WeatherExe() + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(SimulatorConfig(), kSimulatorSettings);
        form = Open();
        form->Edit1->setText(SimulatorConfig());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    static inline const QByteArray kSimulatorSettings =
        "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=44\r\n; the user's own settings\r\n";
    QString SimulatorConfig() const { return Path("mfs.cfg"); }
    // Where the copy kept before a start at the given moment goes.
    QString BackupPath(const QString &copyName) const { return Path(U8("Резервные копии/") + copyName); }
    QString SimulatorExe() const { return Path("mfs/mfs.exe"); }
    QString WeatherExe() const { return Path("as/as.exe"); }  // never checked: it is not started for real

    void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Everything the tests look at on disk, to show that a stopped start changed nothing.
    QList<QByteArray> Files() const
    {
        return {ReadBytes(MgrPath()), ReadBytes(AircraftPath("yak.cfg")), ReadBytes(AircraftPath("cessna.cfg")),
                ReadBytes(SimulatorConfig())};
    }
};

}  // namespace

class TestStartButtons : public QObject {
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
        QCOMPARE(aircraft,
                 QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=33\r\n"
                            "[CONTROLS]\r\nPAN_RATE=650\r\n"));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), aircraft);
        // First a copy of the simulator's own file is kept, beside MgrConfig.ini.
        QCOMPARE(f.platform.calls.size(), 3);
        const QString backup = f.platform.calls[0].other;
        QCOMPARE(f.platform.calls[0], (Call{"copy", f.SimulatorConfig(), backup}));
        QVERIFY2(backup.startsWith(f.BackupPath("mfs.cfg.")), qPrintable(backup));
        QCOMPARE(ReadBytes(backup), StartFixture::kSimulatorSettings);
        QCOMPARE(f.platform.calls.mid(1), (QList<Call>{{"copy", f.AircraftPath("cessna.cfg"), f.SimulatorConfig()},
                                                       {"launch", f.SimulatorExe(), f.Path("mfs")}}));
        QVERIFY(!f.form->isVisible());
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")).contains("TERRAIN_MAX_VERTEX_LEVEL=20"), true);
    }

    // The values shown when "Старт MFS" or "Создать конфиг ЛА" is pressed are the values
    // written, whichever way the keyboard focus leaves the name field on the way there.
    void shownValuesAreWritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("beforePressing");
        QTest::addColumn<QString>("button");

        for (const QString button : {"Button3", "Button7"}) {
            const QByteArray b = button.toUtf8();
            QTest::addRow("%s, pressed at once", b.data()) << "Yak"
                                                           << "nothing" << button;
            QTest::addRow("%s, name in another letter case", b.data()) << "yAK"
                                                                       << "nothing" << button;
            QTest::addRow("%s, Tab leaves the name", b.data()) << "Yak"
                                                               << "tab" << button;
            QTest::addRow("%s, Enter in the name", b.data()) << "Yak"
                                                             << "enter" << button;
            QTest::addRow("%s, another field clicked", b.data()) << "Yak"
                                                                 << "click field" << button;
        }
    }

    void shownValuesAreWritten()
    {
        QFETCH(QString, typed);
        QFETCH(QString, beforePressing);
        QFETCH(QString, button);
        StartFixture f;
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Cessna"));
        QTest::mouseClick(f.form->Button5, Qt::LeftButton);  // expanded: every button can be clicked

        QLineEdit *name = f.form->ComboBox1->lineEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        Type(name, typed);
        QCOMPARE(f.form->CSpinEdit2->Value(), 100);  // Yak's
        QTest::mouseClick(f.form->CSpinEdit2->UpButton(), Qt::LeftButton);
        QTest::mouseClick(f.form->CSpinEdit2->UpButton(), Qt::LeftButton);
        QCOMPARE(f.form->CSpinEdit2->Editor()->text(), QString("200"));

        if (beforePressing == "tab") {
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != name);
        } else if (beforePressing == "enter") {
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (beforePressing == "click field") {
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::mouseClick(f.form->Edit4, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), f.form->Edit4);
        }
        QCOMPARE(f.form->CSpinEdit2->Editor()->text(), QString("200"));
        QCOMPARE(f.form->ComboBox1->currentText(), typed);

        f.Click(button == "Button3" ? f.form->Button3 : f.form->Button7);
        QCOMPARE(f.failures.reports, QStringList());
        const TIniFile yak(f.AircraftPath("yak.cfg"));
        QCOMPARE(yak.ReadInteger("CONTROLS", "PAN_RATE", -1), 200);
        if (button == "Button3")
            QCOMPARE(TIniFile(f.SimulatorConfig()).ReadInteger("CONTROLS", "PAN_RATE", -1), 200);
    }

    // "Номер ini" gets the list position of the configuration that was started, found by
    // the same name rules as the lookup of its file.
    void storesThePositionOfTheStartedConfiguration_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");  // -1: the start is refused and nothing is stored
        QTest::addColumn<QString>("started");

        QTest::newRow("exact name") << "Yak" << 0 << "yak.cfg";
        QTest::newRow("another letter case") << "yak" << 0 << "yak.cfg";
        QTest::newRow("the selected one in capitals") << "CESSNA" << 1 << "cessna.cfg";
        QTest::newRow("unregistered name") << "Boeing" << -1 << "";
        QTest::newRow("empty text") << "" << -1 << "";
    }

    void storesThePositionOfTheStartedConfiguration()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, started);
        StartFixture f;
        QLineEdit *name = f.form->ComboBox1->lineEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        Type(name, typed);
        const auto before = f.Files();
        f.Click(f.form->Button3);

        const TIniFile mgr(f.MgrPath());
        if (stored < 0) {
            QCOMPARE(f.failures.reports.size(), 1);
            QCOMPARE(f.Files(), before);
        } else {
            QCOMPARE(f.failures.reports, QStringList());
            QCOMPARE(mgr.ReadInteger(U8("Настройки Манегера"), U8("Номер ini"), 99), stored);
            QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath(started)));
            // The next start shows the configuration that was started.
            auto next = f.Open();
            QCOMPARE(next->Edit3->text(), started);
        }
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
            named = f.NoAircraftPath();
        } else {
            // Another directory is saved; the selection still names the file in the old one.
            f.form->Edit2->setText(f.Path("moved"));
            f.form->Button6Click();
            named = NativePaths::Join(f.Path("moved"), "cessna.cfg");
        }
        const auto before = f.Files();

        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains('"' + named + '"'), qPrintable(f.failures.reports[0]));
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(f.form->isVisible());
    }

    // What can be known before the start is checked before anything is written: the
    // simulator's configuration file can be put in place and its program exists.
    void unstartableSetupIsRefusedBeforeAnything_data()
    {
        QTest::addColumn<QString>("field");  // "config" (Edit1) or "exe" (Edit4)
        QTest::addColumn<QString>("path");   // relative to the fixture's directory, or "" for empty
        QTest::addColumn<QString>("reason");

        // clang-format off
        QTest::newRow("no simulator configuration path") << "config" << "" << U8("не указан путь к cfg MFS");
        QTest::newRow("configuration folder missing") << "config" << "nowhere/mfs.cfg" << U8("нет");
        QTest::newRow("configuration path is a folder") << "config" << "aircraft" << U8("указывает на папку");
        QTest::newRow("no program path") << "exe" << "" << U8("не указан путь к exe файлу MFS");
        QTest::newRow("program missing") << "exe" << "mfs/missing.exe" << U8("нет");
        QTest::newRow("program path is a folder") << "exe" << "mfs" << U8("это папка");
#ifndef Q_OS_WIN
        QTest::newRow("program not executable") << "exe" << "mfs.cfg" << U8("не является программой");
        // clang-format on
#endif
    }

    void unstartableSetupIsRefusedBeforeAnything()
    {
        QFETCH(QString, field);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        StartFixture f;
        const QString shown = path.isEmpty() ? QString() : f.Path(path);
        (field == "config" ? f.form->Edit1 : f.form->Edit4)->setText(shown);
        const auto before = f.Files();

        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        const QString named = field == "config" && !shown.isEmpty() ? NativePaths::DirectoryPart(shown) : shown;
        QVERIFY2(report.contains(reason) && report.contains(named), qPrintable(report));
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(f.form->isVisible());
    }

    // A relative path would name a file in whatever folder is current: "350" typed into the
    // field would become a new file there. Refused before anything, naming the path.
    void relativePathsAreRefused_data()
    {
        QTest::addColumn<QString>("field");  // "config" (Edit1) or "exe" (Edit4)
        QTest::addColumn<QString>("path");   // relative to the fixture's directory, made current
        // clang-format off
        QTest::newRow("configuration, a number") << "config" << "350";
        QTest::newRow("configuration in a folder") << "config" << "aircraft/mfs.cfg";
        QTest::newRow("existing program") << "exe" << "mfs/mfs.exe";
        // clang-format on
    }

    void relativePathsAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, path);
        path = QDir::toNativeSeparators(path);
        StartFixture f;
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.dir.path()));
        QTest::mouseClick(f.form->Button5, Qt::LeftButton);  // expanded: the path fields show
        QLineEdit *edit = field == "config" ? f.form->Edit1 : f.form->Edit4;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, path);
        const auto before = f.Files();

        f.Click(f.form->Button3);
        QDir::setCurrent(current);
        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.contains('"' + path + '"') && report.contains(U8("нужен полный путь")), qPrintable(report));
        QCOMPARE(f.Files(), before);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(!QFileInfo::exists(f.Path(path)) || field == "exe");
        QVERIFY(f.form->isVisible());
    }

    void failedCopyLaunchesNothing()
    {
        StartFixture f;
        QFile::setPermissions(f.SimulatorConfig(), QFileDevice::ReadOwner);
        const QByteArray simulatorBefore = ReadBytes(f.SimulatorConfig());
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.contains(f.AircraftPath("cessna.cfg")) && report.contains(U8("только для чтения")),
                 qPrintable(report));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), simulatorBefore);
        QCOMPARE(f.platform.calls.size(), 2);  // the backup, then the copy that failed
        QCOMPARE(f.platform.calls[1].what, QString("copy"));
        QCOMPARE(f.platform.calls[1].other, f.SimulatorConfig());
        QVERIFY(f.form->isVisible());
    }

    // A start never goes on without a copy of the simulator's file: when the copy cannot be
    // made, nothing is replaced or launched and the message says why.
    void failedBackupStopsTheStart()
    {
        StartFixture f;
        WriteBytes(f.Path(U8("Резервные копии")), "a file where the folder would go");
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.contains(f.SimulatorConfig()) && report.contains(U8("резервную копию")), qPrintable(report));
        QCOMPARE(ReadBytes(f.SimulatorConfig()), StartFixture::kSimulatorSettings);
        QCOMPARE(f.platform.calls, QList<Call>());
        QVERIFY(f.form->isVisible());
    }

    // A launch that the system refuses after the copy is reported; the window stays open.
    void failedLaunchKeepsTheWindowOpen()
    {
        StartFixture f;
        f.platform.launchFailure = U8("Не удалось запустить: отказано");
        f.Click(f.form->Button3);
        QCOMPARE(f.failures.reports, QStringList{U8("Не удалось запустить: отказано.")});
        QVERIFY(f.form->isVisible());
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("cessna.cfg")));
        // The file was replaced: its copy is recorded all the same.
        const QList<BackupRecord> copies = StoredBackups(TIniFile(f.MgrPath()), f.platform).Records();
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].listed);
    }

    // The simulator starts once its file and the copy of the file it replaced are on the
    // disk; the list of copies follows the launch. A crash at the launch would leave the copy
    // in the folder, shown without its reason.
    void launchFollowsTheCopyAndPrecedesTheList()
    {
        StartFixture f;
        const Backups backups = StoredBackups(TIniFile(f.MgrPath()), f.platform);
        QList<BackupRecord> atLaunch;
        QByteArray simulatorAtLaunch;
        f.platform.onLaunch = [&] {
            atLaunch = backups.Records();
            simulatorAtLaunch = ReadBytes(f.SimulatorConfig());
        };
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(simulatorAtLaunch, ReadBytes(f.AircraftPath("cessna.cfg")));
        QCOMPARE(atLaunch.size(), 1);
        QCOMPARE(ReadBytes(backups.PathOf(atLaunch[0])), StartFixture::kSimulatorSettings);
        QVERIFY(!atLaunch[0].listed);
        const QList<BackupRecord> after = backups.Records();
        QCOMPARE(after.size(), 1);
        QVERIFY(after[0].listed);
        QCOMPARE(after[0].reason, U8("перед стартом конфигурации \"Cessna\""));
        QVERIFY(!f.form->isVisible());
    }

    // A list that cannot be written after the launch is reported once the simulator runs;
    // the copy stays in the folder and the window stays open.
    void listFailureAfterTheLaunchIsReported()
    {
        StartFixture f;
        const Backups backups = StoredBackups(TIniFile(f.MgrPath()), f.platform);
        const QString list = NativePaths::Join(backups.Folder(), Backups::kListName);
        // The list's place is taken once the copy is made, so no check beforehand sees it.
        f.platform.onLaunch = [&] { QVERIFY(QDir().mkpath(list)); };
        f.Click(f.form->Button3);

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        const QList<BackupRecord> copies = backups.Records();
        QCOMPARE(copies.size(), 1);
        QVERIFY2(report.startsWith(U8("MFS запущен. ")) && report.contains(list) &&
                     report.contains(backups.PathOf(copies[0])),
                 qPrintable(report));
        QCOMPARE(ReadBytes(backups.PathOf(copies[0])), StartFixture::kSimulatorSettings);
        QCOMPARE(ReadBytes(f.SimulatorConfig()), ReadBytes(f.AircraftPath("cessna.cfg")));
        // The launch was the last step but for the removal of the placed bytes no list names.
        QList<RecordingPlatform::Call> calls = f.platform.calls;
        const RecordingPlatform::Call removal = calls.takeLast();
        QCOMPARE(removal.what, QString("remove"));
        QCOMPARE(NativePaths::DirectoryPart(removal.path), backups.Folder());
        QVERIFY2(CopyName::Parse(NativePaths::FileNamePart(removal.path), CopyName::kPlacementSuffix),
                 qPrintable(removal.path));
        QVERIFY(!QFileInfo::exists(removal.path));
        QCOMPARE(calls.last().what, QString("launch"));
        QVERIFY(f.form->isVisible());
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
        // A value changed in the window: the start has to write it into the aircraft file (a
        // write of what the file holds already would be none, and not refused).
        QTest::mouseClick(f.form->CSpinEdit1->UpButton(), Qt::LeftButton);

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
        QTest::addColumn<QString>("executable");        // in the fixture's directory when it starts with "<dir>"
        QTest::addColumn<QString>("workingDirectory");  // "<fails>" when nothing may be launched

        // clang-format off
        QTest::newRow("Button3, full path") << "Button3" << "<dir>/sim/sim.exe" << "<dir>/sim";
        QTest::newRow("Button3, Cyrillic path") << "Button3" << U8("<dir>/игры/симулятор.exe") << U8("<dir>/игры");
        QTest::newRow("Button12, full path") << "Button12" << "/opt/sim/sim.exe" << "/opt/sim";
        QTest::newRow("Button12, bare name") << "Button12" << "sim.exe" << "";
        QTest::newRow("Button12, in the root") << "Button12" << "/sim.exe" << "/";
        QTest::newRow("Button12, Cyrillic path") << "Button12" << U8("/игры/симулятор.exe") << U8("/игры");
        QTest::newRow("Button12, ends with separator") << "Button12" << "/opt/sim/" << "<fails>";
        QTest::newRow("Button12, empty") << "Button12" << "" << "<fails>";
        // clang-format on
    }

    void launchesInTheExecutablesDirectory()
    {
        QFETCH(QString, button);
        QFETCH(QString, executable);
        QFETCH(QString, workingDirectory);
        StartFixture f;
        const auto native = [&f](QString path) {
            return QDir::toNativeSeparators(path.replace("<dir>", f.dir.path()));
        };
        executable = native(executable);
        workingDirectory = native(workingDirectory);
        if (button == "Button3")
            MakeProgramFile(executable);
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
            QVERIFY(f.failures.reports[0].contains(U8("в пути нет имени файла программы")));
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
        QCOMPARE(f.platform.calls, (QList<Call>{{"launch", f.WeatherExe(), f.Path("as")}}));
        QVERIFY(!f.form->isVisible());
    }

    // Through the real platform: a program in a Cyrillic folder runs in its own directory.
    void realLaunchRunsInTheProgramsDirectory()
    {
        MainWindowFixture f;
        const QString programDir = f.Path(U8("программа"));
        const QString program = NativePaths::Join(programDir, QFileInfo(RECORD_LAUNCH_PATH).fileName());
        QDir().mkpath(programDir);
        QVERIFY(QFile::copy(RECORD_LAUNCH_PATH, program));

        QtPlatform platform;
        SystemFileDialogs fileDialogs;
        auto form = std::make_unique<TForm1>(f.ExecutablePath(), platform, fileDialogs);
        form->Edit5->setText(program);
        FailureRecorder failures;
        form->Button12Click();
        const QString record = NativePaths::Join(programDir, "launch-record.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
        const QString recorded = QString::fromUtf8(ReadBytes(record)).section('\n', 0, 0);
        QCOMPARE(QFileInfo(recorded).canonicalFilePath(), QFileInfo(programDir).canonicalFilePath());
        QCOMPARE(failures.reports, QStringList());
    }

    void realLaunchOfAMissingProgramIsReported()
    {
        QtPlatform platform;
        SystemFileDialogs fileDialogs;
        MainWindowFixture f;
        auto form = std::make_unique<TForm1>(f.ExecutablePath(), platform, fileDialogs);
        form->show();
        form->Edit5->setText(f.Path("no-such-program.exe"));
        FailureRecorder failures;
        QTest::mouseClick(form->Button12, Qt::LeftButton);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY(failures.reports[0].contains(f.Path("no-such-program.exe")));
        QVERIFY(form->isVisible());
    }
};

HANGARSET_TEST_MAIN(TestStartButtons)
#include "tst_startbuttons.moc"
