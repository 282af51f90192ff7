/*
 * Presses the main window's create button against real files in a test folder and checks what is
 * left on disk, in the register and on screen. CreateFixture writes the settings, one aircraft
 * file and the simulator's file before it opens the window, then fills in a new configuration; a
 * test changes fields or files, presses the button and compares. The tests on refusals and
 * failures read files into byte arrays just before the press, so any change to them shows up
 * afterwards. Failures arrive as texts in the recorder's list, and file operations in the calls of
 * the fixture's platform object.
 */
#include "aircraft/Register.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "backup/Backups.h"
#include "settings/AnsiCodePage.h"
#include "support/FailureRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// 44 and 999 differ both from yak.cfg's 20 and 100 and from the shown 25 and 300, so a value found
// in a file tells where it came from. The comment line and ZOOM are there to prove that the copy
// keeps lines it has no use for. WithValues searches for these two settings literally, so change
// them together.
const QByteArray kSimulatorConfig =
    "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=44\r\n"
    "[CONTROLS]\r\nPAN_RATE=999\r\n; the simulator's own lines\r\nZOOM=2\r\n";

// "Yak" registered and stored as selected, a simulator configuration to copy, and a new
// name typed with its file name, values 25 and 300 shown.
struct CreateFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    // Members are constructed before the constructor's body runs, so the recorder already exists
    // when the window is opened and while the button is pressed.
    FailureRecorder failures;

    // storedIndex is the zero-based selection kept in the settings: "0" is "Yak", "-1" selects
    // nothing. The three files have to exist before Open(), because the window is built from them.
    explicit CreateFixture(const QString &storedIndex = "0")
    {
        WriteMgr({"Yak"}, {"yak.cfg"}, storedIndex, U8("Конфиг MFS=") + SimulatorConfig() + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteBytes(SimulatorConfig(), kSimulatorConfig);
        form = Open();
        form->show();
        form->ComboBox1->setEditText(U8("Су-27"));
        // The change handler runs before the file name and the two values are set, so these hold
        // the test's input whatever the handler puts in the fields.
        form->ComboBox1Change();
        form->Edit3->setText("su27.cfg");
        form->CSpinEdit1->SetValue(25);
        form->CSpinEdit2->SetValue(300);
    }

    // Lies outside the aircraft folder, so the tests that list that folder expect yak.cfg alone.
    QString SimulatorConfig() const { return Path("mfs.cfg"); }
    QString Registered(const QString &name) const
    {
        // Reads the file on disk through a new object rather than asking the window, so it shows
        // what was really stored. The default can't be mistaken for a file name and marks a name
        // that is not registered.
        return TIniFile(MgrPath()).ReadString(U8("Конфиги ЛА"), name, "<none>");
    }
    void Create() { QTest::mouseClick(form->Button7, Qt::LeftButton); }

    // Replaces a field's text as a user does: select all, then type.
    static void Retype(QLineEdit *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Deleting first leaves the field empty even when there is no text to type. Key presses
        // also make the line edit emit textEdited, which setText does not.
        QTest::keyClick(field, Qt::Key_Delete);
        Type(field, text);
    }
};

QByteArray WithValues(QByteArray config, const QByteArray &vertexLevel, const QByteArray &panRate)
{
    // The argument is taken by value, so replace() changes a copy and the constant stays intact.
    // With "25" and "300" the result has TERRAIN_MAX_VERTEX_LEVEL=25 and PAN_RATE=300, every other
    // byte as before; a text without the two settings comes back unchanged.
    return config.replace("TERRAIN_MAX_VERTEX_LEVEL=44", "TERRAIN_MAX_VERTEX_LEVEL=" + vertexLevel)
        .replace("PAN_RATE=999", "PAN_RATE=" + panRate);
}

}  // namespace

// Each test builds its own CreateFixture, so no test depends on what another has created, and
// their order doesn't matter.
class TestCreateButton : public QObject {
    Q_OBJECT
private slots:
    void createsAndShowsTheStoredSelection()
    {
        CreateFixture f;
        // Edit2 is typed but not applied, so the new file must still go to the stored aircraft
        // folder, and the reload puts that folder back in the field. Edit5's unsaved text, by
        // contrast, has to survive the reload.
        f.form->Edit2->setText("/typed/but/not/saved");
        f.form->Edit5->setText("/unsaved/weather");
        f.Create();

        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.Registered(U8("Су-27")), QString("su27.cfg"));
        QCOMPARE(ReadBytes(f.AircraftPath("su27.cfg")), WithValues(kSimulatorConfig, "25", "300"));
        // The simulator's file is only a source: the values go into the copy.
        QCOMPARE(ReadBytes(f.SimulatorConfig()), kSimulatorConfig);
        QStringList names;
        TIniFile(f.MgrPath()).ReadSection(U8("Конфиги ЛА"), names);
        QCOMPARE(names, (QStringList{"Yak", U8("Су-27")}));

        // The stored index selects "Yak", so the window shows it, not the new configuration.
        QCOMPARE(f.form->ComboBox1->count(), 2);
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Yak"));
        QCOMPARE(f.form->Edit3->text(), QString("yak.cfg"));
        QCOMPARE(f.form->CfgIni->FileName(), f.AircraftPath("yak.cfg"));
        QCOMPARE(f.form->CSpinEdit1->Value(), 20);
        QCOMPARE(f.form->CSpinEdit2->Value(), 100);
        QCOMPARE(f.form->Edit2->text(), f.AircraftDir());
        QCOMPARE(f.form->Edit5->text(), QString("/unsaved/weather"));
    }

    void noStoredSelectionKeepsTheNewConfigurationShown()
    {
        // With no stored index the reload has nothing to select, so the new name stays as plain
        // text in the box (index -1), yet it is registered and the window is bound to its file.
        CreateFixture f("-1");
        f.Create();
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.form->ComboBox1->currentIndex(), -1);
        QCOMPARE(f.form->ComboBox1->currentText(), U8("Су-27"));
        QCOMPARE(f.form->Edit3->text(), QString("su27.cfg"));
        QCOMPARE(f.form->CfgIni->FileName(), f.AircraftPath("su27.cfg"));
        QCOMPARE(f.form->CSpinEdit1->Value(), 25);
        QCOMPARE(f.form->CSpinEdit2->Value(), 300);
    }

    // Creating under a registered name re-points that name instead of adding a second one: the box
    // still has one entry, and the file it used before stays on disk.
    void existingNameGetsTheNewFileName()
    {
        CreateFixture f;
        f.form->ComboBox1->setEditText("Yak");
        f.form->Edit3->setText("yak2.cfg");
        f.Create();
        QCOMPARE(f.Registered("Yak"), QString("yak2.cfg"));
        QCOMPARE(f.form->ComboBox1->count(), 1);
        QVERIFY(QFile::exists(f.AircraftPath("yak.cfg")));
        QCOMPARE(ReadBytes(f.AircraftPath("yak2.cfg")), WithValues(kSimulatorConfig, "25", "300"));
    }

    void existingDestinationIsReplaced()
    {
        CreateFixture f;
        const QByteArray before = ReadBytes(f.AircraftPath("yak.cfg"));
        f.form->Edit3->setText("yak.cfg");  // the file that "Yak" registers
        f.Create();
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), WithValues(kSimulatorConfig, "25", "300"));
        // The file it replaced is kept.
        QCOMPARE(f.platform.calls.size(), 2);
        // The first recorded call is the one that keeps the old file: path is the file about to be
        // replaced, other is its copy in the backup folder, whose name starts with the original's
        // name and a dot. The copy must hold the bytes read before the press.
        QCOMPARE(f.platform.calls[0].path, f.AircraftPath("yak.cfg"));
        QVERIFY(f.platform.calls[0].other.startsWith(f.Path(U8("Резервные копии/yak.cfg."))));
        QCOMPARE(ReadBytes(f.platform.calls[0].other), before);
    }

    // When the file it would replace cannot be kept, nothing is replaced or registered.
    void failedBackupChangesNothing()
    {
        CreateFixture f;
        // A plain file with the folder's name keeps the folder from being created, so the backup
        // fails before yak.cfg is touched.
        WriteBytes(f.Path(U8("Резервные копии")), "a file where the folder would go");
        const QByteArray before = ReadBytes(f.AircraftPath("yak.cfg"));
        const QByteArray settingsBefore = ReadBytes(f.MgrPath());
        f.form->Edit3->setText("yak.cfg");
        f.Create();
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(f.AircraftPath("yak.cfg")), qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), before);
        QCOMPARE(ReadBytes(f.MgrPath()), settingsBefore);
        QCOMPARE(f.platform.calls, QList<RecordingPlatform::Call>());
    }

    // A failed copy is reported and changes nothing: MgrConfig.ini stays byte for byte, no
    // two-key stub appears and the window is not reloaded.
    void failedCopyChangesNothing_data()
    {
        // situation picks the arrangement made in the test; reason is a piece of text the report
        // must contain besides both paths.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("source names no file") << "no source" << kNoSuchFile;
        // The failed copy must not re-point a working name at a file that was never made.
        QTest::newRow("existing name, source names no file") << "existing name" << kNoSuchFile;
        QTest::newRow("directory does not exist") << "no directory" << "su27.cfg";
        QTest::newRow("destination read-only") << "read-only" << U8("только для чтения");
        // clang-format on
    }

    void failedCopyChangesNothing()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        CreateFixture f;
        QString destination = f.AircraftPath("su27.cfg");
        if (situation == "no source") {
            f.form->Edit1->setText(f.Path("missing.cfg"));
        } else if (situation == "existing name") {
            // The handler binds the window to yak.cfg while Edit3 still gets another file name, so
            // the checks can tell a name left alone from one re-pointed to yak2.cfg.
            f.form->ComboBox1->setEditText("Yak");
            f.form->ComboBox1Change();
            f.form->Edit3->setText("yak2.cfg");
            f.form->Edit1->setText(f.Path("missing.cfg"));
            destination = f.AircraftPath("yak2.cfg");
        } else if (situation == "no directory") {
            f.form->Edit2->setText(f.Path("nowhere"));
            // A folder typed into Edit2 counts only once this handler has run, whereas the source
            // path in Edit1 is used as typed.
            f.form->Button6Click();
            destination = NativePaths::Join(f.Path("nowhere"), "su27.cfg");
        } else {
            WriteBytes(destination, "old contents");
            QFile::setPermissions(destination, QFileDevice::ReadOwner);
        }
        const QByteArray destinationBefore = ReadBytes(destination);
        const QByteArray settingsBefore = ReadBytes(f.MgrPath());
        // Unsaved text serves as a marker: it is still there afterwards only if the window did not
        // go back to the stored values.
        f.form->Edit4->setText("/typed/exe");
        f.Create();

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.contains(destination) && report.contains(f.form->Edit1->text()) && report.contains(reason),
                 qPrintable(report));
        QCOMPARE(ReadBytes(f.MgrPath()), settingsBefore);
        QCOMPARE(f.Registered("Yak"), QString("yak.cfg"));
        QCOMPARE(ReadBytes(destination), destinationBefore);
        QCOMPARE(f.form->Edit4->text(), QString("/typed/exe"));
        // Only the "existing name" case shows a registered name, so only there is the window bound
        // to a file; in the other three the name is still "Су-27", which has none.
        const bool yakShown = situation == "existing name";
        QCOMPARE(f.form->CfgIni->FileName(), yakShown ? f.AircraftPath("yak.cfg") : f.NoAircraftPath());
    }

    void unstorableNamesAreRefusedBeforeAnything_data()
    {
        // The name becomes a key of an INI section and the file name its value, so neither may
        // contain what the format reads otherwise. "A=B" with a.cfg would be stored as A=B=a.cfg
        // and read back as key A; a line starting with ";" is a comment, and one starting with "["
        // opens a section.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("problem");
        // clang-format off
        QTest::newRow("empty name") << "" << "a.cfg" << U8("название конфигурации пустое");
        QTest::newRow("equals in name") << "A=B" << "a.cfg" << U8("есть знак \"=\"");
        QTest::newRow("line break in name") << "A\nB" << "a.cfg" << U8("перевод строки");
        QTest::newRow("leading blank") << " A" << "a.cfg" << U8("начинается или заканчивается пробелом");
        QTest::newRow("trailing tab") << "A\t" << "a.cfg" << U8("начинается или заканчивается пробелом");
        QTest::newRow("comment") << ";A" << "a.cfg" << U8("начинается со знака \";\"");
        QTest::newRow("section") << "[A]" << "a.cfg" << U8("начинается со знака \"[\"");
        QTest::newRow("empty file name") << "A" << "" << U8("имя файла пустое");
        QTest::newRow("file name with blank") << "A" << "a.cfg " << U8("имя файла начинается или заканчивается пробелом");
        // clang-format on
    }

    void unstorableNamesAreRefusedBeforeAnything()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, problem);
        CreateFixture f;
        f.form->ComboBox1->setEditText(name);
        f.form->Edit3->setText(fileName);
        const QByteArray mgrBefore = ReadBytes(f.MgrPath());
        f.Create();
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(problem), qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), mgrBefore);
        // The folder listing shows that the refusal came before the copy, not that a copy was made
        // and removed: no platform call may have been recorded either.
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::Files), QStringList{"yak.cfg"});
        QCOMPARE(f.platform.calls, QList<RecordingPlatform::Call>());
    }

    // A registration that fails removes the copy it made (nothing to put back on a retry),
    // and the message says so; pressed again once the file can be written, it creates.
    void failedRegistrationRemovesTheCopy()
    {
        CreateFixture f;
        // Only the settings file is read-only; the aircraft folder can still be written, so the
        // copy succeeds and the registration is the step that fails.
        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner);
        const QByteArray settingsBefore = ReadBytes(f.MgrPath());
        f.Create();
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY(f.failures.reports[0].startsWith("Unable to write to " + f.MgrPath()));
        QVERIFY2(f.failures.reports[0].endsWith(U8("\nСозданный файл \"%1\" удалён.").arg(f.AircraftPath("su27.cfg"))),
                 qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), settingsBefore);
        QVERIFY(!QFileInfo::exists(f.AircraftPath("su27.cfg")));
        QCOMPARE(f.form->CfgIni->FileName(), f.NoAircraftPath());

        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A copy left behind by the first press would now be an existing destination and be backed
        // up before being replaced. The report count staying at 1 shows that this press succeeded.
        f.Create();
        QCOMPARE(f.failures.reports.size(), 1);
        QCOMPARE(f.Registered(U8("Су-27")), QString("su27.cfg"));
        QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));  // nothing of its own was in the way
    }

#ifndef Q_OS_WIN
    // When the two values cannot be written into the new copy (the disk is full), the
    // creation is undone: the file it made is removed, a file it replaced is put back from
    // its copy, the register is as it was, and the shown values go to the file the shown
    // name stores, never to another.
    void failedValuesUndoTheCreation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("undone");
        QTest::addColumn<QString>("boundFile");  // empty: the name is not registered
        // clang-format off
        QTest::newRow("new name, new file") << U8("Су-27") << "su27.cfg" << U8("Созданный файл \"<file>\" удалён.") << "";
        // The file replaced here belongs to "Yak", so undoing must bring its old contents back,
        // while "Су-27" ends up unregistered and bound to nothing.
        QTest::newRow("new name, another configuration's file") << U8("Су-27") << "yak.cfg" << U8("Файл \"<file>\" восстановлен из резервной копии") << "";
        QTest::newRow("registered name, new file") << "Yak" << "yak2.cfg" << U8("Созданный файл \"<file>\" удалён.") << "yak.cfg";
        // clang-format on
    }

    void failedValuesUndoTheCreation()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, undone);
        QFETCH(QString, boundFile);
        CreateFixture f;
        // A simulator's file without the two keys: writing them makes the copy larger.
        const QByteArray simulatorConfig = "[DISPLAY]\r\n" + QByteArray("; filler\r\n").repeated(400);
        WriteBytes(f.SimulatorConfig(), simulatorConfig);
        CreateFixture::Retype(f.form->ComboBox1->lineEdit(), name);
        CreateFixture::Retype(f.form->Edit3, fileName);
        const QByteArray settingsBefore = ReadBytes(f.MgrPath());
        const QByteArray yakBefore = ReadBytes(f.AircraftPath("yak.cfg"));
        {
            // The inner block ends the limit's lifetime right after the press, before the checks
            // run.
            FileSizeLimit limit(rlim_t(simulatorConfig.size()));
            f.Create();
        }

        QCOMPARE(f.failures.reports.size(), 1);
        const QString report = f.failures.reports[0];
        QVERIFY2(report.startsWith("Unable to write to " + f.AircraftPath(fileName)), qPrintable(report));
        // The leading line break requires the undo sentence to start a line of its own. It is
        // searched for rather than matched at the end, as more text may follow it.
        QVERIFY2(report.contains(U8("\n") + undone.replace("<file>", f.AircraftPath(fileName))), qPrintable(report));
        QCOMPARE(ReadBytes(f.MgrPath()), settingsBefore);
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::Files), QStringList{"yak.cfg"});
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), yakBefore);
        QCOMPARE(f.form->ComboBox1->currentText(), name);
        QCOMPARE(f.form->CfgIni->FileName(), boundFile.isEmpty() ? f.NoAircraftPath() : f.AircraftPath(boundFile));
    }
#endif

    // The copy of a replaced file names the configuration as it is registered.
    void copyReasonNamesTheRegisteredName()
    {
        CreateFixture f;
        // Differs from the registered "Yak" in letter case only; it has to be taken as the same
        // configuration, and the reason must use the register's spelling, not the typed one.
        CreateFixture::Retype(f.form->ComboBox1->lineEdit(), "yAK");
        CreateFixture::Retype(f.form->Edit3, "yak.cfg");
        f.Create();
        QCOMPARE(f.failures.reports, QStringList());
        // The temporary settings object lives until the end of this statement, long enough for
        // Records() to fill the list that is kept.
        const QList<BackupRecord> records = StoredBackups(TIniFile(f.MgrPath()), f.platform).Records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].reason, U8("перед созданием конфигурации \"Yak\""));
    }
    // MgrConfig.ini in the 8-bit code page, which has no "漢": the refusal speaks of the
    // typed name or file name, not of a key or value, and comes before anything is copied.
    void characterMissingFromTheSettingsEncoding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("problem");
        // clang-format off
        QTest::newRow("name") << U8("Су-27 漢") << "su27.cfg" << U8("в названии конфигурации есть знак \"漢\", которого нет в кодировке файла MgrConfig.ini");
        QTest::newRow("file name") << U8("Су-27") << U8("su27漢.cfg") << U8("в имени файла есть знак \"漢\", которого нет в кодировке файла MgrConfig.ini");
        // clang-format on
    }

    void characterMissingFromTheSettingsEncoding()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(QString, problem);
        CreateFixture f;
        // Re-encodes the settings after the window has opened, so the refusal must depend on the
        // file as it is at the press. Dereferencing the result requires that all the text can be
        // encoded, which is why "漢" is typed later and not registered here.
        WriteBytes(f.MgrPath(), *AnsiCodePage::Encode(QString::fromUtf8(ReadBytes(f.MgrPath()))));
        const QByteArray mgrBefore = ReadBytes(f.MgrPath());
        CreateFixture::Retype(f.form->ComboBox1->lineEdit(), name);
        CreateFixture::Retype(f.form->Edit3, fileName);
        f.Create();
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(problem), qPrintable(f.failures.reports[0]));
        // Wording about a "ключ" would describe the INI entry, while the user typed a name and a
        // file name.
        QVERIFY2(!f.failures.reports[0].contains(U8("ключ")), qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), mgrBefore);
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::Files), QStringList{"yak.cfg"});
    }
};

// A class with Q_OBJECT defined in a source file needs its .moc included after the definition;
// without it the meta-object is undefined and the test does not link.
HANGARSET_TEST_MAIN(TestCreateButton)
#include "tst_createbutton.moc"
