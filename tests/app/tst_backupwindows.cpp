#include "aircraft/Register.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/ConfigurationPicker.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "backup/Backups.h"
#include "launch/StartPrograms.h"
#include "platform/PathRules.h"
#include "settings/AnsiCodePage.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/PickerSteps.h"
#include "support/Question.h"
#include "support/TabOrder.h"
#include "support/TableRows.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// "Yak" and "Cessna" registered, Cessna selected, and the simulator's file: Cessna differs
// from it in PAN_RATE and lacks one of its keys.
struct CommandsFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    CommandsFixture()
    {
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "1", U8("Конфиг MFS=") + Simulator() + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(Simulator(), "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                                "[CONTROLS]\r\nPAN_RATE=650\r\nZOOM=2\r\n");
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    QString Simulator() const { return Path("mfs.cfg"); }
    Backups MakeBackups() { return StoredBackups(TIniFile(MgrPath()), platform); }

    // The copy of the simulator's file that a start of "Yak" keeps and records.
    void KeepAsAStartWould()
    {
        Backups backups = MakeBackups();
        backups.RecordStart(backups.KeepBeforeStart(Simulator(), "Yak", AircraftPath("yak.cfg")), true);
    }

    template <typename Window>
    Window *Opened() const
    {
        Window *window = form->findChild<Window *>();
        if (window && !QTest::qWaitForWindowExposed(window, kWindowWait))
            return nullptr;
        return window;
    }
};

// Where the table's last column ends, against the width it has to fill.
QString LastColumnEnd(const QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    const int last = table->columnCount() - 1;
    return QString("%1 of %2")
        .arg(header->sectionViewportPosition(last) + header->sectionSize(last))
        .arg(table->viewport()->width());
}

QString FilledWidth(const QTableWidget *table) { return QString("%1 of %1").arg(table->viewport()->width()); }

void ClickRow(QTableWidget *table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                      table->visualItemRect(table->item(row, 0)).center());
}

// The menu's commands as "text\tshortcut", submenus as "text>".
QStringList Commands(const QMenu *menu)
{
    QStringList commands;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString command = action->text();
        if (action->menu())
            command += u'>';
        if (!action->shortcut().isEmpty())
            command += u'\t' + action->shortcut().toString(QKeySequence::PortableText);
        commands.append(command);
    }
    return commands;
}

QByteArray Ansi(const QString &text) { return *AnsiCodePage::Encode(text); }

QByteArray Utf16File(const QString &text) { return QByteArray("\xFF\xFE") + Utf16LE(text); }

// The sound device and PAN_RATE set in the simulator, to be carried into the configurations.
// Cessna (selected) lacks the device and has a key the simulator lacks; Як-52's file is
// UTF-16, Ан-2's Windows-1251; Ил-2 holds the values already. The user's own copies lie
// beside the files: mfs.cfg.backup, yak.cfg.old, an2.cfg.ORIGIN.
struct ValuesFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;
    QMap<QString, QByteArray> before;  // every file above, by its name under the folder

    ValuesFixture()
    {
        MakeProgramFile(Path("mfs/mfs.exe"));
        WriteMgr({"Cessna", U8("Як-52"), U8("Ан-2"), U8("Ил-2"), "Piper"},
                 {"cessna.cfg", "yak.cfg", "an2.cfg", "il2.cfg", "piper.cfg"}, "0",
                 U8("Конфиг MFS=") + Simulator() + U8("\r\nExe файл MFS=") + Path("mfs/mfs.exe") + "\r\n");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(AircraftPath("cessna.cfg"), ReadBytes(AircraftPath("cessna.cfg")) + "ZOOM=3\r\n");
        WriteBytes(AircraftPath("yak.cfg"),
                   Utf16File(U8("[CONTROLS]\r\nPAN_RATE=100\r\n[SOUND]\r\nDEVICE=Наушники\r\n")));
        WriteBytes(AircraftPath("an2.cfg"),
                   Ansi(U8("; Ан-2\r\n[CONTROLS]\r\nPAN_RATE=300\r\n[SOUND]\r\nDEVICE=Колонки\r\n")));
        WriteBytes(AircraftPath("il2.cfg"),
                   U8("[CONTROLS]\r\nPAN_RATE=650\r\n[SOUND]\r\nDEVICE=Динамики\r\n").toUtf8());
        WriteBytes(AircraftPath("piper.cfg"), "[CONTROLS]\r\nPAN_RATE=400\r\n");
        WriteBytes(Simulator(),
                   U8("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                      "[CONTROLS]\r\nPAN_RATE=650\r\n[SOUND]\r\nDEVICE=Динамики\r\n")
                       .toUtf8());
        WriteBytes(Path("mfs.cfg.backup"), "[SOUND]\r\nDEVICE=Speakers\r\n");
        WriteBytes(AircraftPath("yak.cfg.old"), Utf16File("[CONTROLS]\r\nPAN_RATE=90\r\n"));
        WriteBytes(AircraftPath("an2.cfg.ORIGIN"), "[CONTROLS]\r\nPAN_RATE=300\r\n");
        Snapshot();
    }

    ~ValuesFixture()
    {
        QFile::setPermissions(AircraftPath("an2.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString Simulator() const { return Path("mfs.cfg"); }

    void OpenWindow()
    {
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    // Ctrl+M: Cessna beside the simulator's file.
    ComparisonWindow *OpenComparison()
    {
        OpenWindow();
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        return OpenedWindow<ComparisonWindow>(form.get());
    }

    void Snapshot()
    {
        before.clear();
        for (const QString &name : {"mfs.cfg", "mfs.cfg.backup"})
            before.insert(name, ReadBytes(Path(name)));
        for (const QString &name :
             {"cessna.cfg", "yak.cfg", "an2.cfg", "il2.cfg", "piper.cfg", "yak.cfg.old", "an2.cfg.ORIGIN"})
            before.insert("aircraft/" + name, ReadBytes(AircraftPath(name)));
    }

    // The files whose bytes are not those of the snapshot.
    QStringList Changed() const
    {
        QStringList changed;
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            if (ReadBytes(Path(QDir::toNativeSeparators(file.key()))) != file.value())
                changed.append(file.key());
        }
        return changed;
    }

    QStringList KeptCopiesOf()
    {
        QStringList originals;
        for (const BackupRecord &record : StoredBackups(TIniFile(MgrPath()), platform).Records())
            originals.append(QFileInfo(record.original).fileName());
        originals.sort();
        return originals;
    }
};

}  // namespace

class TestBackupWindows : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWindowWait); }

    // The window's context menu and the name field's (after its editing commands) hold the
    // same commands, with their shortcuts shown.
    void contextMenus_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("window") << "window";
        QTest::newRow("name field") << "name field";
    }

    void contextMenus()
    {
        QFETCH(QString, where);
        CommandsFixture f;
        QWidget *target =
            where == "window" ? static_cast<QWidget *>(f.form->StaticText1) : f.form->ComboBox1->lineEdit();
        QMenu *menu = OpenContextMenu(target);
        QVERIFY(menu);
        const QStringList commands = Commands(menu);
        const QStringList ours{U8("Сравнить с cfg MFS\tCtrl+M"),
                               U8("Сравнить с конфигом ЛА>"),
                               U8("Забрать изменения из cfg MFS\tCtrl+Shift+M"),
                               U8("Резервные копии…\tCtrl+B"),
                               U8("Переименовать…\tF2"),
                               U8("Дублировать…\tCtrl+D"),
                               U8("Удалить…\tDel"),
                               U8("Ярлык на рабочем столе"),
                               U8("Выше\tAlt+Up"),
                               U8("Ниже\tAlt+Down"),
                               U8("Экспорт…"),
                               U8("Импорт…"),
                               U8("Открыть папку конфигов ЛА"),
                               U8("Открыть папку резервных копий"),
                               U8("Открыть папку cfg MFS"),
                               U8("О программе")};
        QCOMPARE(commands.mid(commands.size() - ours.size()), ours);
        if (where == "name field")
            QVERIFY(commands.size() > ours.size());  // cut, copy, paste... come first
        else
            QCOMPARE(commands.size(), ours.size());
        // The submenu offers every other configuration.
        const QList<QAction *> actions = menu->actions();
        QMenu *others = (*std::find_if(actions.begin(), actions.end(), [](QAction *a) { return a->menu(); }))->menu();
        QCOMPARE(Commands(others), QStringList{"Yak"});
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // The separators part the menu's groups: comparing with other files, the backup copies,
    // the configuration itself, its place in the list, sharing it, the folders, the program.
    void contextMenuGroups()
    {
        CommandsFixture f;
        QMenu *menu = OpenContextMenu(f.form->StaticText1);
        QVERIFY(menu);
        QList<QStringList> groups{{}};
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                groups.append(QStringList());
            else
                groups.last().append(action->text());
        }
        QStringList shown;
        for (const QStringList &group : groups)
            shown.append(group.join(QStringLiteral(" | ")));
        const QStringList expected{
            U8("Сравнить с cfg MFS | Сравнить с конфигом ЛА | Забрать изменения из cfg MFS"),
            U8("Резервные копии…"),
            U8("Переименовать… | Дублировать… | Удалить… | Ярлык на рабочем столе"),
            U8("Выше | Ниже"),
            U8("Экспорт… | Импорт…"),
            U8("Открыть папку конфигов ЛА | Открыть папку резервных копий | Открыть папку cfg MFS"),
            U8("О программе"),
        };
        QCOMPARE(shown, expected);
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // A command picked from the menu with the mouse opens its window.
    void menuCommandOpensItsWindow()
    {
        CommandsFixture f;
        QMenu *menu = OpenContextMenu(f.form->StaticText1);
        QVERIFY(menu);
        QAction *backups = f.form->BackupsAction;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(backups).center());
        QVERIFY(f.Opened<BackupsWindow>());
        QVERIFY(f.Opened<BackupsWindow>()->isModal());
    }

    // Ctrl+M from any field compares the selected configuration with the simulator's file:
    // the keys that differ, then every key with the check box.
    void compareWithSimulator()
    {
        CommandsFixture f;
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QCOMPARE(Rows(window->Table()), (QStringList{"CONTROLS|PAN_RATE|200|650", U8("CONTROLS|ZOOM|(нет ключа)|2")}));
        QVERIFY(window->TakeButton()->isVisible());
        QVERIFY(!window->TakeButton()->isEnabled());

        QTest::mouseClick(window->AllKeys(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, window->AllKeys()->height() / 2));
        QCOMPARE(window->Table()->rowCount(), 4);
        QCOMPARE(window->Summary()->text(), U8("Различаются ключей: 2 из 4."));
    }

    // Keyboard only: rows are chosen with the arrows and Shift, and Tab goes on from the table
    // to the buttons with the rows still chosen, so either command is reached without a mouse.
    void buttonsAreReachedFromTheTable()
    {
        CommandsFixture f;
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        window->Table()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(window->Table()->hasFocus(), kWindowWait);
        QTest::keyClick(window->Table(), Qt::Key_Home);
        QTest::keyClick(window->Table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(window->Table()->selectionModel()->selectedRows().size(), 2);
        const QList<QWidget *> round = TabRound(window);
        QVERIFY(round.contains(window->TakeButton()));
        QVERIFY(round.contains(window->ApplyButton()));
        QCOMPARE(window->Table()->selectionModel()->selectedRows().size(), 2);
    }

    // The chosen rows' right-hand values go into the configuration, after a backup of it,
    // and the main window shows the values it now holds.
    void takeValuesIntoTheConfiguration()
    {
        CommandsFixture f;
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        ClickRow(window->Table(), 0);
        ClickRow(window->Table(), 1, Qt::ControlModifier);
        QVERIFY(window->TakeButton()->isEnabled());
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        // ZOOM is missing on the left, but present on the right: it is added.
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")),
                 QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                            "[CONTROLS]\r\nPAN_RATE=650\r\nZOOM=2\r\n"));
        QCOMPARE(window->Table()->rowCount(), 0);
        QCOMPARE(f.form->CSpinEdit2->Value(), 650);
        const QList<BackupRecord> records = f.MakeBackups().Records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].original, f.AircraftPath("cessna.cfg"));
    }

    // A tuned value taken from the simulator's file out of its key's range is marked in the
    // configuration's column with what a start will write, and its row stays listed though
    // both sides now agree. The simulator's column is no configuration: never marked.
    void outOfRangeValueIsMarkedAfterTransfer()
    {
        CommandsFixture f;
        WriteBytes(f.Simulator(),
                   "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                   "[CONTROLS]\r\nPAN_RATE=1200\r\n");
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QCOMPARE(Rows(window->Table()), QStringList{"CONTROLS|PAN_RATE|200|1200"});
        QVERIFY(window->Table()->item(0, 3)->icon().isNull());

        ClickRow(window->Table(), 0);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        const QString note = U8("вне диапазона 0–999: при старте будет 999");
        QCOMPARE(Rows(window->Table()), QStringList{"CONTROLS|PAN_RATE|1200 (" + note + ")|1200"});
        QCOMPARE(window->Table()->item(0, 2)->toolTip(), note);
        QVERIFY(!window->Table()->item(0, 2)->icon().isNull());
        QVERIFY(window->Table()->item(0, 3)->icon().isNull());
        QCOMPARE(window->Summary()->text(),
                 U8("Файлы не различаются: ключей 3. Значений, которые будут записаны иначе: 1 (отмечены)."));
        // The window's field shows what the start will write.
        QCOMPARE(f.form->CSpinEdit2->Value(), 999);
    }

    // Two configurations side by side: both columns are configurations, both are marked.
    void outOfRangeValuesOfTwoConfigurations()
    {
        CommandsFixture f;
        WriteBytes(f.AircraftPath("cessna.cfg"), "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=1500\r\n[TERRAIN]\r\n"
                                                 "TERRAIN_MAX_VERTEX_LEVEL=30\r\n[CONTROLS]\r\nPAN_RATE=-5\r\n");
        WriteBytes(f.AircraftPath("yak.cfg"), "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=1500\r\n[TERRAIN]\r\n"
                                              "TERRAIN_MAX_VERTEX_LEVEL=20\r\n[CONTROLS]\r\nPAN_RATE=fast\r\n");
        CompareWithFirstOtherFromMenu(f.form.get());  // Yak
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        const QString dialog = U8(" (вне диапазона 0–999: в окне \"Доп. настройки\" будет 999)");
        QCOMPARE(Rows(window->Table()),
                 (QStringList{"DISPLAY|TEXTURE_BANDWIDTH_MULT|1500" + dialog + "|1500" + dialog,
                              "TERRAIN|TERRAIN_MAX_VERTEX_LEVEL|30|20",
                              U8("CONTROLS|PAN_RATE|-5 (вне диапазона 0–999: при старте будет 0)|"
                                 "fast (не читается как число: при старте будет 400)")}));
    }

    // The last column fills the table's width, also when a transfer or the check box has
    // filled the table again.
    void lastColumnFillsTheWidth()
    {
        CommandsFixture f;
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QTableWidget *table = window->Table();
        QTRY_COMPARE_WITH_TIMEOUT(LastColumnEnd(table), FilledWidth(table), kWindowWait);

        ClickRow(table, 0);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(Rows(table), QStringList{U8("CONTROLS|ZOOM|(нет ключа)|2")});
        QTRY_COMPARE_WITH_TIMEOUT(LastColumnEnd(table), FilledWidth(table), kWindowWait);

        QTest::mouseClick(window->AllKeys(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, window->AllKeys()->height() / 2));
        QCOMPARE(table->rowCount(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(LastColumnEnd(table), FilledWidth(table), kWindowWait);
    }

    // Values the user set in the main window stay after a transfer of other keys: a field is
    // shown again only when the transfer changed its key in the file.
    void transferShowsAgainOnlyTheKeysItChanged_data()
    {
        QTest::addColumn<QList<int>>("taken");  // rows: vertex level, PAN_RATE, ZOOM
        QTest::addColumn<int>("vertexLevel");
        QTest::addColumn<int>("panRate");
        QTest::newRow("other keys") << QList<int>{0, 2} << 40 << 250;
        QTest::newRow("PAN_RATE") << QList<int>{1} << 31 << 650;
        QTest::newRow("all") << QList<int>{0, 1, 2} << 40 << 650;
    }

    void transferShowsAgainOnlyTheKeysItChanged()
    {
        QFETCH(QList<int>, taken);
        QFETCH(int, vertexLevel);
        QFETCH(int, panRate);
        CommandsFixture f;
        WriteBytes(f.Simulator(),
                   "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=40\r\n"
                   "[CONTROLS]\r\nPAN_RATE=650\r\nZOOM=2\r\n");
        QTest::mouseClick(f.form->CSpinEdit1->Editor(), Qt::LeftButton);
        QTest::keyClick(f.form->CSpinEdit1->Editor(), Qt::Key_Up);  // 30 to 31
        QTest::mouseClick(f.form->CSpinEdit2->Editor(), Qt::LeftButton);
        QTest::keyClick(f.form->CSpinEdit2->Editor(), Qt::Key_Up);  // 200 to 250

        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QCOMPARE(Rows(window->Table()), (QStringList{"TERRAIN|TERRAIN_MAX_VERTEX_LEVEL|30|40",
                                                     "CONTROLS|PAN_RATE|200|650", U8("CONTROLS|ZOOM|(нет ключа)|2")}));
        for (int row : taken)
            ClickRow(window->Table(), row, Qt::ControlModifier);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.form->CSpinEdit1->Value(), vertexLevel);
        QCOMPARE(f.form->CSpinEdit2->Value(), panRate);
    }

    // A transfer into a configuration whose file has gone since the comparison opened makes
    // no file of the taken keys.
    void transferIntoAMissingFileMakesNoFile()
    {
        CommandsFixture f;
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QVERIFY(QFile::remove(f.AircraftPath("cessna.cfg")));
        ClickRow(window->Table(), 0);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(f.AircraftPath("cessna.cfg")), qPrintable(f.failures.reports[0]));
        QVERIFY(!QFile::exists(f.AircraftPath("cessna.cfg")));
        QCOMPARE(f.form->CSpinEdit2->Value(), 200);
    }

    // A key only the configuration has cannot be taken from the simulator's file.
    void missingRightValueIsReported()
    {
        CommandsFixture f;
        WriteBytes(f.Simulator(), "[CONTROLS]\r\nPAN_RATE=200\r\n");
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        const QByteArray before = ReadBytes(f.AircraftPath("cessna.cfg"));
        ClickRow(window->Table(), 0);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(f.AircraftPath("cessna.cfg")), qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")), before);
    }

    // A name that no configuration has, or a simulator's file that is missing, is reported
    // and opens nothing.
    void comparisonThatCannotOpen_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("unregistered name") << "name" << "Boeing";
        QTest::newRow("no simulator file") << "simulator" << "mfs.cfg";
        // clang-format on
    }

    void comparisonThatCannotOpen()
    {
        QFETCH(QString, situation);
        QFETCH(QString, named);
        CommandsFixture f;
        if (situation == "name") {
            QLineEdit *name = f.form->ComboBox1->lineEdit();
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            Type(name, "Boeing");
        } else {
            QFile::remove(f.Simulator());
        }
        QTest::keyClick(f.form.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(named), qPrintable(f.failures.reports[0]));
        QVERIFY(!f.form->findChild<ComparisonWindow *>());
    }

    // Ctrl+B lists the copies newest first; "Восстановить" puts the chosen one back, after a
    // copy of the file it replaces, and the main window shows the restored values.
    void restoreFromTheList()
    {
        CommandsFixture f;
        f.MakeBackups().KeepBeforeCreating(f.AircraftPath("cessna.cfg"), "Cessna");  // PAN_RATE=200
        f.KeepAsAStartWould();
        f.WriteAircraft("cessna.cfg", "30", "250");
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);  // still shows 200
        auto *window = f.Opened<BackupsWindow>();
        QVERIFY(window);
        const QStringList rows = Rows(window->Table());
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].contains(U8("|mfs.cfg|перед стартом конфигурации \"Yak\"|")) &&
                     rows[0].endsWith(U8("исходный, хранится всегда")),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].contains(U8("|cessna.cfg|перед созданием конфигурации \"Cessna\"|")), qPrintable(rows[1]));
        QVERIFY(!window->RestoreButton()->isEnabled());

        ClickRow(window->Table(), 1);
        QTest::mouseClick(window->RestoreButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(ReadBytes(f.AircraftPath("cessna.cfg")).contains("PAN_RATE=200"));
        QVERIFY2(window->Status()->text().contains(f.AircraftPath("cessna.cfg")), qPrintable(window->Status()->text()));
        QCOMPARE(window->Table()->rowCount(), 3);
        QVERIFY(Rows(window->Table())[0].contains(U8("перед восстановлением копии от")));
        QCOMPARE(f.form->CSpinEdit2->Value(), 200);
        QTRY_COMPARE_WITH_TIMEOUT(LastColumnEnd(window->Table()), FilledWidth(window->Table()), kWindowWait);
    }

    // A restore shows again the values it changed in the file and keeps those the user set
    // whose keys it left as they were.
    void restoreShowsAgainOnlyTheKeysItChanged()
    {
        CommandsFixture f;
        f.MakeBackups().KeepBeforeCreating(f.AircraftPath("cessna.cfg"), "Cessna");  // 30 and 200
        f.WriteAircraft("cessna.cfg", "35", "200");
        QTest::mouseClick(f.form->CSpinEdit1->Editor(), Qt::LeftButton);
        QTest::keyClick(f.form->CSpinEdit1->Editor(), Qt::Key_Up);  // 30 to 31
        QTest::mouseClick(f.form->CSpinEdit2->Editor(), Qt::LeftButton);
        QTest::keyClick(f.form->CSpinEdit2->Editor(), Qt::Key_Up);  // 200 to 250

        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
        auto *window = f.Opened<BackupsWindow>();
        QVERIFY(window);
        ClickRow(window->Table(), 0);
        QTest::mouseClick(window->RestoreButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.form->CSpinEdit1->Value(), 30);
        QCOMPARE(f.form->CSpinEdit2->Value(), 250);
    }

    // A copy the list does not name is shown with the file and time from its name and the
    // reason "неизвестна"; it can be compared only with the configuration.
    void copyTheListDoesNotName()
    {
        CommandsFixture f;
        f.KeepAsAStartWould();
        const BackupRecord record = f.MakeBackups().Records().constFirst();
        QVERIFY(QFile::remove(NativePaths::Join(f.MakeBackups().Folder(), Backups::kListName)));
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
        auto *window = f.Opened<BackupsWindow>();
        QVERIFY(window);
        // The size of the copy, in Russian digit groups ("1 234 байт").
        const QString size = QLocale(QLocale::Russian).toString(ReadBytes(f.MakeBackups().PathOf(record)).size());
        QCOMPARE(Rows(window->Table()), QStringList{record.made + U8("|mfs.cfg|неизвестна|") + size + U8(" байт|")});
        ClickRow(window->Table(), 0);
        QVERIFY(!window->RestoreButton()->isEnabled());
        QVERIFY(!window->CompareButton()->isEnabled());
        QVERIFY(window->CompareWithAircraftButton()->isEnabled());
    }

    // "Сравнить" sets a copy beside its file; "Сравнить с конфигом ЛА" beside the selected
    // configuration, into which its values can then be taken.
    void compareACopy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("canTake");
        // clang-format off
        QTest::newRow("with its file") << "compare" << QStringList{"CONTROLS|PAN_RATE|999|650"} << false;
        QTest::newRow("with the configuration") << "aircraft" << QStringList{"CONTROLS|PAN_RATE|200|650", U8("CONTROLS|ZOOM|(нет ключа)|2")} << true;
        // clang-format on
    }

    void compareACopy()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, rows);
        QFETCH(bool, canTake);
        CommandsFixture f;
        f.KeepAsAStartWould();
        WriteBytes(f.Simulator(),
                   "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                   "[CONTROLS]\r\nPAN_RATE=999\r\nZOOM=2\r\n");
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
        auto *list = f.Opened<BackupsWindow>();
        QVERIFY(list);
        ClickRow(list->Table(), 0);
        QTest::mouseClick(button == "compare" ? list->CompareButton() : list->CompareWithAircraftButton(),
                          Qt::LeftButton);
        auto *comparison = list->findChild<ComparisonWindow *>();
        QVERIFY(comparison);
        QCOMPARE(Rows(comparison->Table()), rows);
        QCOMPARE(comparison->TakeButton()->isVisible(), canTake);
    }

    // "Применить к конфигурациям…" takes the chosen rows' right-hand values into the
    // configurations ticked in the picker, after a question that names each with the count
    // of its keys to change; each file keeps its encoding and every other byte, a copy of it
    // is kept, the rest are not touched. The report names what was done, the main window
    // shows the selected configuration's new value and the comparison what differs now.
    void applyValuesToTickedConfigurations_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Применить") << false;
        QTest::newRow("Enter in the filter field") << true;
    }

    void applyValuesToTickedConfigurations()
    {
        QFETCH(bool, byEnter);
        ValuesFixture f;
        ComparisonWindow *window = f.OpenComparison();
        QVERIFY(window);
        const QString none = U8("(нет ключа)");
        QCOMPARE(Rows(window->Table()), (QStringList{"CONTROLS|PAN_RATE|200|650", "CONTROLS|ZOOM|3|" + none,
                                                     "SOUND|DEVICE|" + none + U8("|Динамики")}));
        QVERIFY(window->ApplyButton()->isVisible());
        QVERIFY(!window->ApplyButton()->isEnabled());
        ChooseKeys(window, {"PAN_RATE", "DEVICE"});
        ConfigurationPicker *picker = OpenPicker(window);
        QVERIFY(picker);
        QListView *list = picker->List();
        QCOMPARE(PickerRows(list),
                 (QStringList{"[ ] Cessna", U8("[ ] Як-52"), U8("[ ] Ан-2"), U8("Ил-2 (уже так)"), "[ ] Piper"}));
        ClickCheckBox(list, "Cessna");
        Type(picker->Filter(), "-");
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->TickedNames(), (QStringList{"Cessna", U8("Як-52"), U8("Ан-2")}));

        Question question;
        question.AnswerWhenShown(U8("Да"));
        if (byEnter) {
            QTest::mouseClick(picker->Filter(), Qt::LeftButton);
            QTest::keyClick(picker->Filter(), Qt::Key_Return);
        } else {
            QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        }
        QVERIFY(question.shown);
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, (QStringList{U8("Да"), U8("Нет")}));
        QCOMPARE(question.text, U8("Значения: [CONTROLS] PAN_RATE=650, [SOUND] DEVICE=Динамики\n"
                                   "Будут изменены конфигурации ЛА (3):\n"
                                   "\"Cessna\" — ключей: 2\n"
                                   "\"Як-52\" — ключей: 2\n"
                                   "\"Ан-2\" — ключей: 2\n"
                                   "Прежний файл каждой из них сохранится в резервных копиях.\n"
                                   "Записать значения?"));
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationPicker>(window), kWindowWait);
        QMessageBox *report = ValuesReportBox(window);
        QVERIFY(report);
        QCOMPARE(report->icon(), QMessageBox::Information);
        QCOMPARE(report->text(), U8("Значения записаны в конфигурации ЛА (3):\n"
                                    "\"Cessna\" — ключей: 2\n"
                                    "\"Як-52\" — ключей: 2\n"
                                    "\"Ан-2\" — ключей: 2"));
        QCOMPARE(f.failures.reports, QStringList());

        QCOMPARE(f.Changed(), (QStringList{"aircraft/an2.cfg", "aircraft/cessna.cfg", "aircraft/yak.cfg"}));
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")),
                 U8("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                    "[CONTROLS]\r\nPAN_RATE=650\r\nZOOM=3\r\n[SOUND]\r\nDEVICE=Динамики\r\n")
                     .toUtf8());
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")),
                 Utf16File(U8("[CONTROLS]\r\nPAN_RATE=650\r\n[SOUND]\r\nDEVICE=Динамики\r\n")));
        QCOMPARE(ReadBytes(f.AircraftPath("an2.cfg")),
                 Ansi(U8("; Ан-2\r\n[CONTROLS]\r\nPAN_RATE=650\r\n[SOUND]\r\nDEVICE=Динамики\r\n")));
        QCOMPARE(f.KeptCopiesOf(), (QStringList{"an2.cfg", "cessna.cfg", "yak.cfg"}));
        QCOMPARE(f.form->CSpinEdit2->Value(), 650);
        QCOMPARE(Rows(window->Table()), QStringList{"CONTROLS|ZOOM|3|" + none});
    }

    // "Нет" to the question writes nothing and keeps the picker with its ticks; Esc then
    // closes it, and still nothing is written.
    void answeringNoWritesNothing()
    {
        ValuesFixture f;
        ComparisonWindow *window = f.OpenComparison();
        QVERIFY(window);
        ChooseKeys(window, {"PAN_RATE", "DEVICE"});
        ConfigurationPicker *picker = OpenPicker(window);
        QVERIFY(picker);
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        const QStringList ticked{"Cessna", U8("Як-52"), U8("Ан-2"), "Piper"};
        QCOMPARE(picker->TickedNames(), ticked);
        Question question;
        question.AnswerWhenShown(U8("Нет"));
        QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        QVERIFY(question.shown);
        QVERIFY2(question.text.contains(U8("Будут изменены конфигурации ЛА (4):")), qPrintable(question.text));
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->TickedNames(), ticked);
        QVERIFY(!ValuesReportBox(window));
        QCOMPARE(f.Changed(), QStringList());
        QCOMPARE(f.KeptCopiesOf(), QStringList());

        QTest::keyClick(picker->Filter(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationPicker>(window), kWindowWait);
        QCOMPARE(f.Changed(), QStringList());
        QCOMPARE(f.form->CSpinEdit2->Value(), 200);
        QCOMPARE(f.failures.reports, QStringList());
    }

    // A file made read-only after the picker opened stops the whole write: no question, the
    // report names it with its file and the reason, every file stays as it was and the
    // picker stays with its ticks. Without it ticked, the others are written.
    void readOnlyFileStopsTheWrite()
    {
        ValuesFixture f;
        ComparisonWindow *window = f.OpenComparison();
        QVERIFY(window);
        ChooseKeys(window, {"PAN_RATE", "DEVICE"});
        ConfigurationPicker *picker = OpenPicker(window);
        QVERIFY(picker);
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QVERIFY(QFile::setPermissions(f.AircraftPath("an2.cfg"), QFileDevice::ReadOwner | QFileDevice::ReadUser));

        Question report;  // the first box shown: the report, there is no question
        report.AnswerWhenShown("OK");
        QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(report.shown, kWindowWait);
        QCOMPARE(report.icon, QMessageBox::Warning);
        QCOMPARE(report.text, U8("Запись остановлена: ни один файл не записан: записать можно только все сразу.\n\n"
                                 "Нельзя записать (1):\n"
                                 "\"Ан-2\", файл \"%1\": файл только для чтения\n\n"
                                 "Не записаны (3):\n"
                                 "\"Cessna\"\n"
                                 "\"Як-52\"\n"
                                 "\"Piper\"")
                                  .arg(f.AircraftPath("an2.cfg")));
        QCOMPARE(f.Changed(), QStringList());
        QCOMPARE(f.KeptCopiesOf(), QStringList());
        QVERIFY(picker->isVisible());

        ClickCheckBox(picker->List(), U8("Ан-2"));
        Question question;
        question.AnswerWhenShown(U8("Да"));
        QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        QVERIFY(question.shown);
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationPicker>(window), kWindowWait);
        QCOMPARE(f.Changed(), (QStringList{"aircraft/cessna.cfg", "aircraft/piper.cfg", "aircraft/yak.cfg"}));
        QCOMPARE(ReadBytes(f.AircraftPath("piper.cfg")),
                 U8("[CONTROLS]\r\nPAN_RATE=650\r\n[SOUND]\r\nDEVICE=Динамики\r\n").toUtf8());
        QCOMPARE(f.failures.reports, QStringList());
    }

    // A chosen row whose key the right-hand file lacks has no value to apply: the reason
    // names the key and the file, and no picker opens.
    void missingRightValueIsNotApplied()
    {
        ValuesFixture f;
        ComparisonWindow *window = f.OpenComparison();
        QVERIFY(window);
        ChooseKeys(window, {"PAN_RATE", "ZOOM"});
        QTest::mouseClick(window->ApplyButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports,
                 QStringList{U8("Нельзя применить значения к конфигурациям: ключа ZOOM секции [CONTROLS] в \"%1\" нет.")
                                 .arg(f.Simulator())});
        QVERIFY(!f.form->findChild<ConfigurationPicker *>());
        QCOMPARE(f.Changed(), QStringList());
    }

    // The take-back window offers the simulator's changes since the start for other
    // configurations too: those ticked get them, the one started keeps its own and the
    // take-back still offers them.
    void applyTheSimulatorsChangesFromTheTakeBack()
    {
        ValuesFixture f;
        TIniFile mgr(f.MgrPath());
        StartStoredConfiguration(mgr, f.platform, "Cessna");
        WriteBytes(f.Simulator(), ReadBytes(f.Simulator()).replace("PAN_RATE=200", "PAN_RATE=700"));
        f.Snapshot();
        f.OpenWindow();
        QTest::keyClick(f.form->ComboBox1->lineEdit(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        auto *window = OpenedWindow<ComparisonWindow>(f.form.get(), "TakeBackWindow");
        QVERIFY(window);
        QCOMPARE(Rows(window->Table()), QStringList{"CONTROLS|PAN_RATE|200|200|700"});
        QVERIFY(window->ApplyButton()->isEnabled());  // the simulator's change is chosen
        ConfigurationPicker *picker = OpenPicker(window);
        QVERIFY(picker);
        ClickCheckBox(picker->List(), U8("Як-52"));
        ClickCheckBox(picker->List(), "Piper");
        Question question;
        question.AnswerWhenShown(U8("Да"));
        QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        QVERIFY(question.shown);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.Changed(), (QStringList{"aircraft/piper.cfg", "aircraft/yak.cfg"}));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")),
                 Utf16File(U8("[CONTROLS]\r\nPAN_RATE=700\r\n[SOUND]\r\nDEVICE=Наушники\r\n")));
        QCOMPARE(ReadBytes(f.AircraftPath("piper.cfg")), "[CONTROLS]\r\nPAN_RATE=700\r\n");
        QCOMPARE(Rows(window->Table()), QStringList{"CONTROLS|PAN_RATE|200|200|700"});
    }
};

HANGARSET_TEST_MAIN(TestBackupWindows)
#include "tst_backupwindows.moc"
