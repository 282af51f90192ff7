/*
 * Drives the main window against real settings files: a list file that registers configuration
 * names and paths, and one aircraft file per configuration. A test usually writes the files
 * through MainWindowFixture, opens the window, acts on its controls and compares fields, file
 * names and file bytes. The files come before the window because it loads them while it is being
 * created. FailureRecorder collects reports and must exist before the step that fails; read hooks
 * make chosen reads fail or count them.
 */
#include "app/AdvancedSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/controls/SpinEdit.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/ReadHook.h"
#include "support/TabOrder.h"
#include "support/TestMain.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
const QString kPrompt = U8("Введите название конфигурации");
// Parallel to kFiles: the name at an index belongs to the file at the same index, and the loading
// tests compare both lists by that index.
const QStringList kNames{U8("Як-52"), "Cessna", U8("Ан-2"), "Boeing"};
const QStringList kFiles{"yak.cfg", "cessna.cfg", "an2.cfg", "boeing.cfg"};

// A read hook under which the failing-th read of a settings file, counted from 1, runs out
// of memory (0: none does).
TIniFile::ReadHook FailReadNumber(int failing)
{
    // The count sits behind a shared pointer so that copies of the hook go on with one count. It
    // is raised before the comparison: with failing = 2 the first read passes, the second throws
    // and the third passes again. Since the first value compared is 1, a failing of 0 matches no
    // read.
    return [read = std::make_shared<int>(0), failing](const QString &) {
        if (++*read == failing)
            throw std::bad_alloc();
    };
}

// The main window made while hook runs before every read of a settings file.
std::unique_ptr<TForm1> CreateWithReadHook(MainWindowFixture &fixture, TIniFile::ReadHook hook)
{
    // The hook lasts until this function returns, so it covers the reads made while the window is
    // created. What the caller does with the window afterwards runs without it.
    const ScopedReadHook scoped(std::move(hook));
    return CreateMainWindow(fixture.ExecutablePath(), fixture.platform, fixture.fileDialogs);
}
}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsDefaultsAndWritesNothing()
    {
        MainWindowFixture fixture;
        auto form = fixture.Open();
        QCOMPARE(form->ComboBox1->count(), 0);
        // No entry is selected, so the prompt checked next is text in the edit part of the box and
        // not an item of the list.
        QCOMPARE(form->ComboBox1->currentIndex(), -1);
        QCOMPARE(form->ComboBox1->currentText(), kPrompt);
        for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5})
            QCOMPARE(edit->text(), QString());
        QCOMPARE(form->CSpinEdit1->Value(), 19);
        QCOMPARE(form->CSpinEdit2->Value(), 400);
        QCOMPARE(form->MgrIni->FileName(), fixture.MgrPath());
        QCOMPARE(form->CfgIni->FileName(), NativePaths::Join(QString(), QString()));
        QCOMPARE(form->height(), TForm1::kCollapsedHeight);
        QCOMPARE(form->width(), TForm1::kWidth);
        // Listing files and folders alike shows that opening the window creates neither a settings
        // file nor a directory.
        QCOMPARE(QDir(fixture.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void loadsStoredState_data()
    {
        QTest::addColumn<QString>("storedIndex");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shownName");

        QTest::newRow("index 2 selects the third name") << "2" << 2 << kNames[2];
        QTest::newRow("index 0") << "0" << 0 << kNames[0];
        QTest::newRow("missing index reads 0") << "" << 0 << kNames[0];
        QTest::newRow("hex index") << "0x1" << 1 << kNames[1];
        QTest::newRow("letters read 0") << "abc" << 0 << kNames[0];
        // Text that is not a number as a whole counts as 0; the leading 3 is not picked out.
        QTest::newRow("number with blank reads 0") << "\"3 \"" << 0 << kNames[0];
        QTest::newRow("-1 selects nothing") << "-1" << -1 << kPrompt;
        // The four names have the indexes 0 to 3, so 4 is the first one past the end. It is not
        // clamped to the last name but leaves the box without a selection.
        QTest::newRow("beyond the list selects nothing") << "4" << -1 << kPrompt;
    }

    void loadsStoredState()
    {
        QFETCH(QString, storedIndex);
        QFETCH(int, selected);
        QFETCH(QString, shownName);
        MainWindowFixture fixture;
        fixture.WriteMgr(kNames, kFiles, storedIndex,
                         U8("Конфиг MFS=C:\\MFS\\mfs.cfg\r\nExe файл MFS=C:\\MFS\\mfs.exe\r\n"
                            "Exe файл Active Sky=C:\\AS\\as.exe\r\n"));
        // Each file gets values derived from its index, so a mix-up of files would show. Index 2,
        // for example, stores 22 and 200, which are the numbers expected below when the third name
        // is selected.
        for (qsizetype i = 0; i < kFiles.size(); ++i)
            fixture.WriteAircraft(kFiles[i], QString::number(20 + i), QString::number(100 * i));
        // Taken before the window opens and compared at the end: loading must not rewrite the list
        // file, not even when the stored index is unusable.
        const QByteArray before = ReadBytes(fixture.MgrPath());

        auto form = fixture.Open();
        QCOMPARE(form->ComboBox1->count(), kNames.size());
        for (qsizetype i = 0; i < kNames.size(); ++i)
            QCOMPARE(form->ComboBox1->itemText(int(i)), kNames[i]);
        QCOMPARE(form->ComboBox1->currentIndex(), selected);
        QCOMPARE(form->ComboBox1->currentText(), shownName);
        QCOMPARE(form->Edit1->text(), QString("C:\\MFS\\mfs.cfg"));
        QCOMPARE(form->Edit2->text(), fixture.AircraftDir());
        QCOMPARE(form->Edit4->text(), QString("C:\\MFS\\mfs.exe"));
        QCOMPARE(form->Edit5->text(), QString("C:\\AS\\as.exe"));
        if (selected >= 0) {
            QCOMPARE(form->Edit3->text(), kFiles[selected]);
            QCOMPARE(form->CfgIni->FileName(), fixture.AircraftPath(kFiles[selected]));
            QCOMPARE(form->CSpinEdit1->Value(), 20 + selected);
            QCOMPARE(form->CSpinEdit2->Value(), 100 * selected);
        } else {
            // Without a selection no aircraft file supplies values, so the spin boxes hold their
            // defaults, 19 and 400.
            QCOMPARE(form->Edit3->text(), QString());
            QCOMPARE(form->CfgIni->FileName(), fixture.NoAircraftPath());
            QCOMPARE(form->CSpinEdit1->Value(), 19);
            QCOMPARE(form->CSpinEdit2->Value(), 400);
        }
        QCOMPARE(ReadBytes(fixture.MgrPath()), before);
    }

    void showsStoredValuesInRange_data()
    {
        QTest::addColumn<QString>("vertexLevel");
        QTest::addColumn<QString>("panRate");
        QTest::addColumn<int>("shownVertexLevel");
        QTest::addColumn<int>("shownPanRate");

        // clang-format off
        QTest::newRow("in range") << "33" << "250" << 33 << 250;
        // The ranges are 10 to 50 and 0 to 999. Numbers outside them move to the nearer end, so 60
        // shows as 50 and 1200 as 999.
        QTest::newRow("above the range") << "60" << "1200" << 50 << 999;
        QTest::newRow("below the range") << "5" << "-3" << 10 << 0;
        // Text that is not an integer gives the default and is not clamped or rounded: the 19 here
        // is the default, not 19.5 cut short.
        QTest::newRow("not integer text") << "19.5" << "fast" << 19 << 400;
        // Both prefixes mean base 16: 0x14 is 16 + 4 = 20, and $64 is 6 * 16 + 4 = 100.
        QTest::newRow("hexadecimal") << "0x14" << "$64" << 20 << 100;
        QTest::newRow("keys missing") << "" << "" << 19 << 400;
        // clang-format on
    }

    void showsStoredValuesInRange()
    {
        QFETCH(QString, vertexLevel);
        QFETCH(QString, panRate);
        QFETCH(int, shownVertexLevel);
        QFETCH(int, shownPanRate);
        MainWindowFixture fixture;
        fixture.WriteMgr({"A"}, {"a.cfg"});
        fixture.WriteAircraft("a.cfg", vertexLevel, panRate);
        const QByteArray before = ReadBytes(fixture.AircraftPath("a.cfg"));

        auto form = fixture.Open();
        QCOMPARE(form->CSpinEdit1->Value(), shownVertexLevel);
        QCOMPARE(form->CSpinEdit2->Value(), shownPanRate);
        // Clamping affects the display only; the file keeps the number it had, even one out of
        // range.
        QCOMPARE(ReadBytes(fixture.AircraftPath("a.cfg")), before);
    }

    // The file name comes from the list file, so it shows even though the aircraft file does not
    // exist. Only the two values fall back to their defaults, and looking for them must not create
    // the file.
    void registeredNameWithMissingFileShowsDefaults()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({"A"}, {"gone.cfg"});
        auto form = fixture.Open();
        QCOMPARE(form->Edit3->text(), QString("gone.cfg"));
        QCOMPARE(form->CSpinEdit1->Value(), 19);
        QCOMPARE(form->CSpinEdit2->Value(), 400);
        QVERIFY(!QFile::exists(fixture.AircraftPath("gone.cfg")));
    }

    void typingANameRebindsAfterEveryKeystroke()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({U8("Як"), "Other"}, {"yak.cfg", "other.cfg"}, "1");
        fixture.WriteAircraft("yak.cfg", "42", "850");
        fixture.WriteAircraft("other.cfg", "11", "50");
        auto form = fixture.Open();
        QCOMPARE(form->Edit3->text(), QString("other.cfg"));

        form->ComboBox1->lineEdit()->clear();
        // A marker placed after the box was cleared. The next keystroke matches no registered name
        // and must empty this field, which could not be seen if it were empty already.
        form->Edit3->setText("typed-before.cfg");
        Type(form->ComboBox1->lineEdit(), U8("Я"));
        QCOMPARE(form->Edit3->text(), QString());
        QCOMPARE(form->CfgIni->FileName(), fixture.NoAircraftPath());
        QCOMPARE(form->CSpinEdit1->Value(), 19);
        QCOMPARE(form->CSpinEdit2->Value(), 400);

        // This letter completes a registered name, so file name, profile and both values switch
        // together without Enter or a change of focus.
        Type(form->ComboBox1->lineEdit(), U8("к"));
        QCOMPARE(form->Edit3->text(), QString("yak.cfg"));
        QCOMPARE(form->CfgIni->FileName(), fixture.AircraftPath("yak.cfg"));
        QCOMPARE(form->CSpinEdit1->Value(), 42);
        QCOMPARE(form->CSpinEdit2->Value(), 850);
        // Typing looks names up but adds none to the list.
        QCOMPARE(form->ComboBox1->count(), 2);
    }

    // Moving through the list must have the same effect as typing a full name. The two files
    // differ in both values, so a field left over from "A" would be noticed.
    void choosingFromTheListRebinds()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({"A", "B"}, {"a.cfg", "b.cfg"});
        fixture.WriteAircraft("a.cfg", "12", "100");
        fixture.WriteAircraft("b.cfg", "13", "150");
        auto form = fixture.Open();
        QCOMPARE(form->CSpinEdit1->Value(), 12);

        form->ComboBox1->setFocus();
        QTest::keyClick(form->ComboBox1, Qt::Key_Down);  // the list moves on to "B"
        QCOMPARE(form->ComboBox1->currentText(), QString("B"));
        QCOMPARE(form->Edit3->text(), QString("b.cfg"));
        QCOMPARE(form->CfgIni->FileName(), fixture.AircraftPath("b.cfg"));
        QCOMPARE(form->CSpinEdit1->Value(), 13);
        QCOMPARE(form->CSpinEdit2->Value(), 150);
    }

    void savedDirectoryDoesNotMoveTheCurrentConfiguration()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({"A"}, {"a.cfg"});
        auto form = fixture.Open();
        // Saving stores this text as the aircraft directory, but CfgIni stays bound to the path it
        // was given when the configuration was loaded.
        form->Edit2->setText("/elsewhere");
        form->Button6Click();
        QCOMPARE(form->CfgIni->FileName(), fixture.AircraftPath("a.cfg"));
    }

    void showHideDecidesByCaption()
    {
        MainWindowFixture fixture;
        auto form = fixture.Open();
        form->show();
        QCOMPARE(form->Button5->text(), U8("Показать настройки"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->height(), TForm1::kExpandedHeight);
        QCOMPARE(form->Button5->text(), U8("Скрыть настройки"));

        // A height of 300 is neither the collapsed nor the expanded one. The next click must still
        // collapse the window, since the caption says that the settings are showing.
        form->resize(form->width(), 300);  // the user drags the frame
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->height(), TForm1::kCollapsedHeight);
        QCOMPARE(form->Button5->text(), U8("Показать настройки"));
        QCOMPARE(form->width(), TForm1::kWidth);

        // Collapsed, the settings part is cut off, not hidden (Tab passes it by).
        QVERIFY(form->Edit3->geometry().top() >= TForm1::kCollapsedHeight);
        QVERIFY(form->Edit3->isVisible());
        QVERIFY(form->Edit3->isEnabled());
    }

    void savePathsWritesTheFourFields()
    {
        MainWindowFixture fixture;
        auto form = fixture.Open();
        form->Button6Click();
        // Comparing bytes fixes the order of the keys, the CRLF line ends and the UTF-8 text
        // without a byte order mark. Empty fields are written as keys with no value and are not
        // left out.
        QCOMPARE(ReadBytes(fixture.MgrPath()),
                 U8("[Пути к папкам и файлам]\r\nКонфиг MFS=\r\nДирректория c конфигами ЛА=\r\n"
                    "Exe файл MFS=\r\nExe файл Active Sky=\r\n")
                     .toUtf8());

        form->Edit1->setText("C:\\MFS\\mfs.cfg");
        // The blanks at both ends belong to the value and must survive writing and reading back.
        form->Edit2->setText(" D:\\Aircraft ");
        form->Edit4->setText("C:\\MFS\\mfs.exe");
        form->Edit5->setText(U8("C:\\Погода\\as.exe"));
        form->Edit3->setText("not saved.cfg");
        form->Button6Click();
        // A new object reads the result from the path, independently of the window's own MgrIni.
        // The default "-" tells a missing key from one stored empty.
        const TIniFile saved(fixture.MgrPath());
        const QString paths = U8("Пути к папкам и файлам");
        QCOMPARE(saved.ReadString(paths, U8("Конфиг MFS"), "-"), QString("C:\\MFS\\mfs.cfg"));
        QCOMPARE(saved.ReadString(paths, U8("Дирректория c конфигами ЛА"), "-"), QString(" D:\\Aircraft "));
        QCOMPARE(saved.ReadString(paths, U8("Exe файл MFS"), "-"), QString("C:\\MFS\\mfs.exe"));
        QCOMPARE(saved.ReadString(paths, U8("Exe файл Active Sky"), "-"), U8("C:\\Погода\\as.exe"));
        QStringList sections;
        // Edit3 is not among the four saved fields, so the marker text typed into it must not turn
        // up anywhere in the file.
        QVERIFY(!ReadBytes(fixture.MgrPath()).contains("not saved"));
    }

    void failedSaveIsReportedOnceAndKeepsEarlierWrites()
    {
        MainWindowFixture fixture;
        // A settings file in the Windows-1251 code page cannot hold a Chinese character: the
        // second write is refused after the first has been made.
        WriteBytes(fixture.MgrPath(),
                   "[\xCF\xF3\xF2\xE8 \xEA \xEF\xE0\xEF\xEA\xE0\xEC \xE8 \xF4\xE0\xE9\xEB\xE0\xEC]\r\n");
        auto form = fixture.Open();
        form->show();
        form->Edit1->setText("C:\\new.cfg");
        form->Edit2->setText(U8("D:\\漢"));
        form->Edit4->setText("C:\\new.exe");

        FailureRecorder failures;
        // A real click goes through the window's own connection, where an escaping exception is
        // turned into a report.
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY2(failures.reports[0].startsWith("Unable to write to " + fixture.MgrPath()),
                 qPrintable(failures.reports[0]));
        QVERIFY(failures.reports[0].endsWith('.'));
        const TIniFile saved(fixture.MgrPath());
        const QString paths = U8("Пути к папкам и файлам");
        // The writes follow the order Edit1, Edit2, Edit4, Edit5. The failure at Edit2 ends the
        // save: the value from Edit1 stays in the file, and the one from Edit4 is never written,
        // so the default comes back.
        QCOMPARE(saved.ReadString(paths, U8("Конфиг MFS"), "-"), QString("C:\\new.cfg"));
        QCOMPARE(saved.ReadString(paths, U8("Exe файл MFS"), "-"), QString("-"));

        // The program goes on: the window still works.
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->height(), TForm1::kExpandedHeight);
        QCOMPARE(failures.reports.size(), 1);
    }

    void readOnlySettingsFileIsReportedAndUnchanged()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({"A"}, {"a.cfg"});
        const QByteArray before = ReadBytes(fixture.MgrPath());
        // Write permission goes only after WriteMgr has filled the file and its bytes have been
        // noted. Reading stays allowed, so the window loads normally and the failure comes from
        // the save alone.
        QFile::setPermissions(fixture.MgrPath(), QFileDevice::ReadOwner);
        auto form = fixture.Open();
        form->show();

        FailureRecorder failures;
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY(failures.reports[0].contains(U8("только для чтения")));
        QCOMPARE(ReadBytes(fixture.MgrPath()), before);
    }

    void controlsHaveTheirTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Edit1") << "Edit1" << U8("Путь к CFG MFS") << U8("Путь к CFG MFS");
        QTest::newRow("Edit2") << "Edit2" << U8("Путь к CFG ЛА") << U8("Путь к CFG ЛА");
        QTest::newRow("Edit3") << "Edit3" << U8("Имя файла конфигурации ЛА") << U8("Имя файла конфигурации");
        QTest::newRow("Edit4") << "Edit4" << U8("Путь к exe файлу MFS") << U8("Путь к exe файлу MFS");
        QTest::newRow("Edit5") << "Edit5" << U8("Путь к exe файлу Active Sky") << U8("Путь к exe файлу Active Sky");
        QTest::newRow("ComboBox1") << "ComboBox1" << kPrompt << U8("Название конфигурации");
    }

    void controlsHaveTheirTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, cue);
        QFETCH(QString, hint);
        MainWindowFixture fixture;
        auto form = fixture.Open();
        const QMap<QString, QWidget *> controls{{"Edit1", form->Edit1}, {"Edit2", form->Edit2},
                                                {"Edit3", form->Edit3}, {"Edit4", form->Edit4},
                                                {"Edit5", form->Edit5}, {"ComboBox1", form->ComboBox1}};
        // An unknown name would give a null pointer here, so each name in the first column of the
        // data must also be a key of this map.
        QWidget *widget = controls.value(control);
        auto *edit = qobject_cast<QLineEdit *>(widget);
        // The combo box is not a QLineEdit, so the cast gives null. Its cue belongs to the line
        // edit inside it, while its hint is set on the box itself.
        if (!edit)
            edit = form->ComboBox1->lineEdit();
        QCOMPARE(edit->placeholderText(), cue);
        QCOMPARE(widget->toolTip(), hint);
    }

    // A read that exhausts memory at any point of start-up is reported once; the program
    // goes on with what was loaded, and every part of it still works.
    void failureAtAnyStartUpReadIsReportedOnce()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr(kNames, kFiles, "1");
        fixture.WriteAircraft(kFiles[1], "33", "250");
        int reads = 0;
        // A run without failures counts the reads, and the window it makes is destroyed at once.
        // The loop below can then fail each read in turn, because the files stay the same between
        // runs.
        CreateWithReadHook(fixture, [&reads](const QString &) { ++reads; });
        // Without this check a hook that never ran would leave reads at 0, and the loop would pass
        // without testing anything.
        QVERIFY(reads > 1);

        for (int failing = 1; failing <= reads; ++failing) {
            // Made anew in each round, so the reports of an earlier round are not counted.
            FailureRecorder failures;
            const auto form = CreateWithReadHook(fixture, FailReadNumber(failing));
            QCOMPARE(failures.reports.size(), 1);
            QVERIFY(form);
            // Both profiles must exist even if the read for one of them failed, since the dialog
            // and the name change below work with them.
            QVERIFY(form->MgrIni && form->CfgIni);

            // Every control still works: the dialog opens on the current file, and the name
            // can be changed.
            TForm2 dialog(*form);
            dialog.close();
            form->ComboBox1Change();
            form->Button5Click();
        }
    }

    // When a file cannot be read at start-up, one report says so and the fields it would
    // fill keep their design texts; those of the other file show what was read, empty or not.
    void fieldsNotReachedKeepTheirDesignTexts_data()
    {
        QTest::addColumn<QString>("failing");  // the file whose read fails, or none
        QTest::addColumn<bool>("pathsShown");
        QTest::addColumn<bool>("valuesShown");
        // Failing the list file costs the values too, because the path of the aircraft file is
        // worked out from what the list file says.
        QTest::newRow("MgrConfig.ini") << "mgr" << false << false;
        QTest::newRow("the configuration's file") << "aircraft" << true << false;
        QTest::newRow("none") << "" << true << true;
    }

    void fieldsNotReachedKeepTheirDesignTexts()
    {
        QFETCH(QString, failing);
        QFETCH(bool, pathsShown);
        QFETCH(bool, valuesShown);
        MainWindowFixture fixture;
        fixture.WriteMgr(kNames, kFiles, "1", U8("Exe файл Active Sky=C:\\AS\\as.exe\r\n"));
        fixture.WriteAircraft(kFiles[1], "33", "250");
        const QString failingPath = failing == "mgr"        ? fixture.MgrPath()
                                    : failing == "aircraft" ? fixture.AircraftPath(kFiles[1])
                                                            : QString();
        // Reports are made while the window is being created, so the recorder has to exist before
        // it.
        FailureRecorder failures;
        const auto form = CreateWithReadHook(fixture, [&](const QString &path) {
            if (path == failingPath)
                throw std::bad_alloc();
        });
        QVERIFY(form);
        QCOMPARE(failures.reports.size(), failing.isEmpty() ? 0 : 1);
        // These are the texts the edits contain before loading, not their placeholders. The order
        // must match that of loaded below, as both are read with the same index.
        const std::pair<QLineEdit *, QString> fields[] = {
            {form->Edit1, U8("Введите путь к CFG MFS")},
            {form->Edit2, U8("Введите Путь к CFG ЛА")},
            {form->Edit3, U8("Введите имя файла конфигурации ЛА")},
            {form->Edit4, U8("Введите путь к exe файлу MFS")},
            {form->Edit5, U8("Введите путь к exe файлу Active Sky")},
        };
        // Edit1 and Edit4 are expected empty because the list file written above has no keys for
        // them. An empty field thus means that loading reached it, while a design text means that
        // it did not.
        const QStringList loaded{QString(), fixture.AircraftDir(), kFiles[1], QString(), "C:\\AS\\as.exe"};
        for (qsizetype i = 0; i < 5; ++i)
            QCOMPARE(fields[i].first->text(), pathsShown ? loaded[i] : fields[i].second);
        QCOMPARE(form->ComboBox1->currentText(), pathsShown ? kNames[1] : U8("Введите название конфигурации"));
        // True only if both numbers come from the file, so for a failed read it is enough that one
        // of them differs.
        QCOMPARE(form->CSpinEdit1->Value() == 33 && form->CSpinEdit2->Value() == 250, valuesShown);
    }

    // Start-up makes the main window only, and reads MgrConfig.ini once and the aircraft file
    // once: for its two values. The advanced settings dialog is made when it is opened.
    void startUpMakesOnlyTheMainWindow()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr(kNames, kFiles, "1");
        fixture.WriteAircraft(kFiles[1], "33", "250");
        // Declared before the hook, which keeps a reference to it and is destroyed first.
        QStringList readPaths;
        // Unlike in CreateWithReadHook, this hook stays in place for the rest of the test, so
        // reads made when the window is shown and activated count as well.
        const ScopedReadHook counted([&readPaths](const QString &path) { readPaths.append(path); });
        const auto form = CreateMainWindow(fixture.ExecutablePath(), fixture.platform, fixture.fileDialogs);
        QVERIFY(form);
        // Shown and active, as a user first sees it: the look at the last start it then takes
        // reads the list of copies only.
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), 10000));
        QCOMPARE(form->CSpinEdit1->Value(), 33);
        QCOMPARE(readPaths.count(fixture.AircraftPath(kFiles[1])), 1);
        QCOMPARE(readPaths.count(fixture.MgrPath()), 1);
        // One read of each file and two in total leave no room for a read of any other settings
        // file.
        QCOMPARE(readPaths.size(), 2);
        // This list includes hidden windows too, so a dialog that was made but not yet shown would
        // also be found.
        QWidgetList dialogs = QApplication::topLevelWidgets();
        dialogs.removeIf([](QWidget *widget) { return !qobject_cast<TForm2 *>(widget); });
        QCOMPARE(dialogs, QWidgetList());
    }

    void unboundProfilesReadDefaultsAndRefuseWrites()
    {
        MainWindowFixture fixture;
        FailureRecorder failures;
        // Declared outside the block so that the window outlives the hook. The checks after the
        // block then show how the profiles themselves behave, not the effect of failing reads.
        std::unique_ptr<TForm1> form;
        {
            const ScopedReadHook everyReadFails([](const QString &) { throw std::bad_alloc(); });
            form = fixture.Open();
        }
        QCOMPARE(form->CfgIni->FileName(), QString());
        // With no file behind it, a profile answers a read with the default passed in, but a write
        // throws, so that a value is not lost silently.
        QCOMPARE(form->CfgIni->ReadInteger("CONTROLS", "PAN_RATE", 400), 400);
        QVERIFY_THROWS_EXCEPTION(EIniFileException, form->CfgIni->WriteInteger("CONTROLS", "PAN_RATE", 1));
    }

    // Every caption, cue and value of both windows shows whole in the window's font.
    void noTextIsCut()
    {
        MainWindowFixture fixture;
        auto form = fixture.Open();
        // The upper ends of the two ranges, so the fields are measured with as many digits as they
        // can show.
        form->CSpinEdit1->SetValue(50);
        form->CSpinEdit2->SetValue(999);
        TForm2 dialog(*form);
        for (TCSpinEdit *field :
             {dialog.CSpinEdit1, dialog.CSpinEdit2, dialog.CSpinEdit3, dialog.CSpinEdit4, dialog.CSpinEdit5})
            field->SetValue(999);
        QCOMPARE(form->font().family(), QString("Tahoma"));
        // font() gives the family asked for, QFontInfo the one really used. If another font stood
        // in for Tahoma, the widths measured below would be those of the wrong font.
        QCOMPARE(QFontInfo(form->font()).family(), QString("Tahoma"));
        const QStringList cut = CutTexts(form.get()) + CutTexts(&dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // Collapsed, the window starts in the name field and Tab goes round the upper part only:
    // what the user types never lands in a field cut off below. Expanded, Tab goes through
    // every control in the designed order, which starts in the settings part.
    void tabReachesOnlyTheControlsInSight()
    {
        MainWindowFixture fixture;
        auto form = fixture.Open();
        form->show();
        // Keyboard focus is only given inside an active window, so the Tab rounds cannot start
        // earlier.
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
        const QList<QWidget *> upper{form->ComboBox1,  form->Button3,  form->Button5, form->CSpinEdit1,
                                     form->CSpinEdit2, form->Button10, form->Button12};
        QCOMPARE(TabRound(form.get()), upper);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Wherever these digits land, it must be in the upper part; the five path and name fields
        // below have to stay empty.
        QTest::keyClicks(QApplication::focusWidget(), "350");
        for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5})
            QCOMPARE(edit->text(), QString());

        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->height(), TForm1::kExpandedHeight);
        const QList<QWidget *> designed{form->Button1,    form->ComboBox1,  form->Edit1,   form->Button2,
                                        form->Edit2,      form->Button3,    form->Edit3,   form->Button4,
                                        form->Button5,    form->Edit4,      form->Button6, form->Button7,
                                        form->CSpinEdit1, form->CSpinEdit2, form->Button8, form->Button9,
                                        form->Button10,   form->Button11,   form->Edit5,   form->Button12};
        // The click has left the focus on Button5, so the round starts there and not at Button1.
        // Button5 has index 8 in the designed order: the expected round is the entries from 8 to
        // the end, followed by the first eight.
        const qsizetype atButton5 = designed.indexOf(form->Button5);
        QCOMPARE(TabRound(form.get()), designed.mid(atButton5) + designed.first(atButton5));

        // Dragging the frame down brings the fields that come into sight into the round.
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        // At this height Button8 and Edit3 join the seven controls of the collapsed window, and
        // the round again starts at the button just clicked.
        form->resize(form->width(), 160);
        QCOMPARE(TabRound(form.get()),
                 (QList<QWidget *>{form->Button5, form->CSpinEdit1, form->CSpinEdit2, form->Button8, form->Button10,
                                   form->Button12, form->ComboBox1, form->Button3, form->Edit3}));

        // The frame cutting off the field that has the focus moves the focus on to one in sight.
        QTest::mouseClick(form->Edit3, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->Edit3);
        form->resize(form->width(), TForm1::kCollapsedHeight);
        // The focus may be on a widget inside a combo or spin box, so ControlOf maps it to the
        // control that the list holds. Which of the upper controls receives the focus is left
        // open.
        QVERIFY(upper.contains(ControlOf(form.get(), QApplication::focusWidget())));
    }
};

HANGARSET_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
