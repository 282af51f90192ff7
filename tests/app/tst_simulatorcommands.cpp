#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "app/AdvancedSettingsDialog.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "launch/StartPrograms.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/Question.h"
#include "support/TableRows.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using Call = RecordingPlatform::Call;

// Yak and Cessna registered, Cessna selected; the simulator's file and program stored and
// shown.
struct SimulatorFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;
    static inline const QByteArray kSimulatorSettings = "[CONTROLS]\r\nPAN_RATE=650\r\n";

    SimulatorFixture()
    {
        MakeProgramFile(SimulatorExe());
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "1",
                 U8("Конфиг MFS=") + SimulatorConfig() + U8("\r\nExe файл MFS=") + SimulatorExe() + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(SimulatorConfig(), kSimulatorSettings);
    }

    void OpenWindow()
    {
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    // "Старт MFS" for Yak as the command line makes it, before the window opens.
    void StartYak()
    {
        TIniFile mgr(MgrPath());
        StartStoredConfiguration(mgr, platform, "Yak");
    }

    QString SimulatorConfig() const { return Path("mfs.cfg"); }
    QString SimulatorExe() const { return Path("mfs/mfs.exe"); }
    void SimulatorRuns() { platform.runningPrograms = {Path("other/mfs.exe"), SimulatorExe()}; }

    template <typename Window>
    Window *Opened(const QString &objectName = QString()) const
    {
        return OpenedWindow<Window>(form.get(), objectName);
    }

    QList<Call> Launches() const
    {
        QList<Call> launches = platform.calls;
        launches.removeIf([](const Call &call) { return call.what != "launch"; });
        return launches;
    }
};

}  // namespace

class TestSimulatorCommands : public QObject {
    Q_OBJECT
private slots:
    // "Старт MFS" while the simulator runs asks first: "Нет" writes nothing and keeps the
    // window open, "Да" starts as usual. A program of the same name elsewhere is no reason
    // to ask.
    void startWhileTheSimulatorRuns_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("answer");
        QTest::newRow("running, no") << true << U8("Нет");
        QTest::newRow("running, yes") << true << U8("Да");
        QTest::newRow("another program of that name runs") << false << "";
    }

    void startWhileTheSimulatorRuns()
    {
        QFETCH(bool, running);
        QFETCH(QString, answer);
        SimulatorFixture f;
        f.OpenWindow();
        f.platform.runningPrograms = {f.Path("other/mfs.exe")};
        if (running)
            f.SimulatorRuns();
        const QByteArray mgr = ReadBytes(f.MgrPath());
        Question question;
        if (running)
            question.AnswerWhenShown(answer);
        QTest::mouseClick(f.form->Button3, Qt::LeftButton);

        QCOMPARE(question.shown, running);
        QCOMPARE(f.failures.reports, QStringList());
        if (running) {
            QVERIFY2(question.text.startsWith(U8("MFS уже запущен (\"%1\")").arg(f.SimulatorExe())) &&
                         question.text.endsWith(U8("Заменить файл настроек всё равно?")),
                     qPrintable(question.text));
            QCOMPARE(question.buttons, (QStringList{U8("Да"), U8("Нет")}));
        }
        const bool started = answer != U8("Нет");
        QCOMPARE(f.form->isVisible(), !started);
        QCOMPARE(ReadBytes(f.SimulatorConfig()) == ReadBytes(f.AircraftPath("cessna.cfg")), started);
        QCOMPARE(f.Launches().size(), started ? 1 : 0);
        if (!started) {
            QCOMPARE(ReadBytes(f.MgrPath()), mgr);
            QCOMPARE(ReadBytes(f.SimulatorConfig()), SimulatorFixture::kSimulatorSettings);
            QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));
        }
    }

    // "Восстановить" asks first when it would replace the simulator's file while the
    // simulator runs; a copy of an aircraft file is restored without a question.
    void restoreWhileTheSimulatorRuns()
    {
        SimulatorFixture f;
        f.StartYak();  // keeps the simulator's file
        WriteBytes(f.AircraftPath("cessna.cfg"), "[CONTROLS]\r\nPAN_RATE=1\r\n");
        StoredBackups(TIniFile(f.MgrPath()), f.platform).Keep(f.AircraftPath("cessna.cfg"), "test");
        WriteBytes(f.AircraftPath("cessna.cfg"), "[CONTROLS]\r\nPAN_RATE=2\r\n");
        const QByteArray started = ReadBytes(f.SimulatorConfig());
        f.SimulatorRuns();
        f.OpenWindow();
        QTest::keyClick(f.form->ComboBox1->lineEdit(), Qt::Key_B, Qt::ControlModifier);
        auto *window = f.Opened<BackupsWindow>();
        QVERIFY(window);
        QTableWidget *table = window->Table();
        QCOMPARE(table->rowCount(), 2);  // the aircraft file's copy, then the simulator's
        auto pick = [table](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualItemRect(table->item(row, 0)).center());
        };

        pick(1);
        for (const QString &answer : {U8("Нет"), U8("Да")}) {
            Question question;
            question.AnswerWhenShown(answer);
            QTest::mouseClick(window->RestoreButton(), Qt::LeftButton);
            QVERIFY(question.shown);
            QVERIFY2(question.text.endsWith(U8("Заменить файл настроек всё равно?")), qPrintable(question.text));
            QCOMPARE(ReadBytes(f.SimulatorConfig()),
                     answer == U8("Нет") ? started : SimulatorFixture::kSimulatorSettings);
            pick(table->rowCount() - 1);
        }

        // No question: one that showed would be answered "Нет" at once.
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                box->reject();
            }
        });
        const QList<QTableWidgetItem *> cessna = table->findItems("cessna.cfg", Qt::MatchExactly);
        QCOMPARE(cessna.size(), 1);
        pick(cessna[0]->row());
        QTest::mouseClick(window->RestoreButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!asked);
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")), QByteArray("[CONTROLS]\r\nPAN_RATE=1\r\n"));
        QCOMPARE(f.failures.reports, QStringList());
    }

    // After a flight: the window opened again offers, from the menu or with Ctrl+Shift+M,
    // each key the simulator changed since the start with its value then, "При старте". The
    // simulator's own changes are chosen; a key the user changed too is marked and left
    // unchosen, and is taken only when the user chooses it.
    void takeBackAfterAFlight_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("shortcut") << false;
    }

    void takeBackAfterAFlight()
    {
        QFETCH(bool, byMenu);
        SimulatorFixture f;
        f.StartYak();
        // The user edits the configuration; the simulator saves its own settings at exit.
        WriteBytes(f.AircraftPath("yak.cfg"),
                   ReadBytes(f.AircraftPath("yak.cfg")).replace("BANDWIDTH_MULT=40", "BANDWIDTH_MULT=45"));
        WriteBytes(f.SimulatorConfig(), ReadBytes(f.SimulatorConfig())
                                            .replace("BANDWIDTH_MULT=40", "BANDWIDTH_MULT=50")
                                            .replace("PAN_RATE=100", "PAN_RATE=300")
                                            .replace("[CONTROLS]\r\n", "[CONTROLS]\r\nLOOK=1\r\n"));
        f.OpenWindow();
        QVERIFY(f.form->TakeBackAction->isEnabled());
        if (byMenu)
            ClickMenuCommand(f.form.get(), f.form->TakeBackAction);
        else
            QTest::keyClick(f.form->ComboBox1->lineEdit(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        auto *window = f.Opened<ComparisonWindow>("TakeBackWindow");
        QVERIFY(window);
        QTableWidget *table = window->Table();
        QCOMPARE(window->windowTitle(), U8("Забрать изменения из cfg MFS"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), U8("При старте"));
        const QString none = U8("(нет ключа)");
        QCOMPARE(Rows(table), (QStringList{"DISPLAY|TEXTURE_BANDWIDTH_MULT|40|45|50", "CONTROLS|PAN_RATE|100|100|300",
                                           "CONTROLS|LOOK|" + none + "|" + none + "|1"}));
        QVERIFY(!table->item(0, 1)->icon().isNull());
        QVERIFY(table->item(0, 0)->toolTip().contains(U8("и в конфиге ЛА, и в MFS")));
        QVERIFY(table->item(1, 1)->icon().isNull());
        QVERIFY2(window->Summary()->text().contains(U8("(отмечены, не выбраны): 1")),
                 qPrintable(window->Summary()->text()));
        QList<int> chosen;
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            chosen.append(index.row());
        std::sort(chosen.begin(), chosen.end());
        QCOMPARE(chosen, (QList<int>{1, 2}));
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);

        QCOMPARE(f.failures.reports, QStringList());
        const TIniFile yak(f.AircraftPath("yak.cfg"));
        QCOMPARE(yak.ReadInteger("CONTROLS", "PAN_RATE", 0), 300);
        QCOMPARE(yak.ReadInteger("CONTROLS", "LOOK", 0), 1);
        QCOMPARE(yak.ReadInteger("DISPLAY", "TEXTURE_BANDWIDTH_MULT", 0), 45);  // the user's edit stays
        QCOMPARE(Rows(table), QStringList{"DISPLAY|TEXTURE_BANDWIDTH_MULT|40|45|50"});
        // The file was kept before it was rewritten.
        const QList<BackupRecord> records = StoredBackups(TIniFile(f.MgrPath()), f.platform).Records();
        QVERIFY(std::any_of(records.begin(), records.end(),
                            [&](const BackupRecord &record) { return record.original == f.AircraftPath("yak.cfg"); }));

        // The user chooses the conflict: the simulator's value is taken.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QCOMPARE(yak.ReadInteger("DISPLAY", "TEXTURE_BANDWIDTH_MULT", 0), 50);
        QCOMPARE(Rows(table), QStringList());
        QCOMPARE(f.failures.reports, QStringList());
    }

    // Once the configuration started last is deleted, the command is disabled: nothing is
    // left to take its changes into.
    void takeBackDisabledOnceTheStartedConfigurationIsGone()
    {
        SimulatorFixture f;
        f.StartYak();
        WriteBytes(f.SimulatorConfig(), ReadBytes(f.SimulatorConfig()).replace("PAN_RATE=100", "PAN_RATE=300"));
        f.OpenWindow();
        QVERIFY(f.form->TakeBackAction->isEnabled());
        QLineEdit *name = f.form->ComboBox1->lineEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        Type(name, "Yak");
        QTest::keyClick(name, Qt::Key_Backtab);  // Delete in a text field edits it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        auto *question = f.Opened<QMessageBox>("DeleteQuestion");
        QVERIFY(question);
        for (QAbstractButton *button : question->buttons()) {
            if (button->text() == U8("Удалить"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(!ReadBytes(f.MgrPath()).contains("Yak="));
        QMenu *menu = OpenContextMenu(f.form->StaticText1);
        QVERIFY(menu);
        QVERIFY(!f.form->TakeBackAction->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        QCOMPARE(f.failures.reports, QStringList());
    }

    // "Экспорт…" onto the simulator's file while the simulator runs asks first, as a
    // question in the export's words: "Нет" writes nothing, "Да" writes the file, and the
    // last start is then forgotten: the file holds an export, not a start.
    void exportOntoTheSimulatorsFileWhileItRuns()
    {
        SimulatorFixture f;
        f.StartYak();
        // The simulator saved its settings: the file is no longer what the start put there.
        WriteBytes(f.SimulatorConfig(), ReadBytes(f.SimulatorConfig()).replace("PAN_RATE=100", "PAN_RATE=300"));
        const QByteArray saved = ReadBytes(f.SimulatorConfig());
        f.SimulatorRuns();
        f.OpenWindow();
        for (const QString &answer : {U8("Нет"), U8("Да")}) {
            f.fileDialogs.nextChosenFiles.push_back(f.SimulatorConfig());
            QMenu *menu = OpenContextMenu(f.form->StaticText1);
            QVERIFY(menu);
            Question question;
            question.AnswerWhenShown(answer);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(f.form->ExportAction).center());
            QVERIFY(question.shown);
            QCOMPARE(question.icon, QMessageBox::Question);
            QVERIFY2(question.text.contains(U8("экспортированная конфигурация пропадёт")) &&
                         question.text.endsWith(U8("Заменить файл настроек всё равно?")),
                     qPrintable(question.text));
            QCOMPARE(f.failures.reports, QStringList());
            QCOMPARE(ReadBytes(f.SimulatorConfig()),
                     answer == U8("Нет") ? saved : ReadBytes(f.AircraftPath("yak.cfg")));  // Yak is shown
        }
        QCOMPARE(f.failures.reports, QStringList());
        f.platform.runningPrograms.clear();
        QVERIFY(!SimulatorChangedSinceStart(TIniFile(f.MgrPath()), f.platform));
        QVERIFY(StoredBackups(TIniFile(f.MgrPath()), f.platform).LastStart().placedBytes.isEmpty());
    }

    // A configuration whose file is the simulator's: a take into it from another
    // configuration, and the dialog's values, ask first while the simulator runs, in their
    // own words.
    void writesIntoAConfigurationThatIsTheSimulatorsFile()
    {
        SimulatorFixture f;
        // "Sim" is registered with the simulator's own file.
        f.WriteMgr({"Yak", "Sim"}, {"yak.cfg", "sim.cfg"}, "1",
                   U8("Конфиг MFS=") + f.AircraftPath("sim.cfg") + U8("\r\nExe файл MFS=") + f.SimulatorExe() + "\r\n");
        f.WriteAircraft("sim.cfg", "30", "200");
        f.SimulatorRuns();
        f.OpenWindow();
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Sim"));
        const QByteArray sim = ReadBytes(f.AircraftPath("sim.cfg"));

        CompareWithFirstOtherFromMenu(f.form.get());  // Yak
        auto *window = f.Opened<ComparisonWindow>();
        QVERIFY(window);
        QTableWidget *table = window->Table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        Question refused;
        refused.AnswerWhenShown(U8("Нет"));
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        QVERIFY(refused.shown);
        QCOMPARE(refused.icon, QMessageBox::Question);
        QVERIFY2(refused.text.contains(U8("перенесённые значения пропадут")) &&
                     refused.text.endsWith(U8("Изменить файл настроек всё равно?")),
                 qPrintable(refused.text));
        QCOMPARE(ReadBytes(f.AircraftPath("sim.cfg")), sim);
        window->close();

        // The dialog: a value changed and the window closed with Escape.
        int closes = 0;
        QStringList texts;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClick(dialog->CSpinEdit1->Editor(), Qt::Key_Up);
            for (const QString &answer : {U8("Нет"), U8("Да")}) {
                Question question;
                question.AnswerWhenShown(answer);
                QTest::keyClick(dialog->CSpinEdit1->Editor(), Qt::Key_Escape);
                texts.append(question.text);
                ++closes;
                if (answer == U8("Нет"))
                    QVERIFY(dialog->isVisible());
            }
        });
        QTest::mouseClick(f.form->Button10, Qt::LeftButton);
        QCOMPARE(closes, 2);
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].contains(U8("записанные значения пропадут")), qPrintable(texts[0]));
        QVERIFY(ReadBytes(f.AircraftPath("sim.cfg")) != sim);
        QCOMPARE(f.failures.reports, QStringList());
    }

    // A record of the list edited by hand to name a file the program does not know (neither
    // the simulator's file nor a configuration's) shows as of an unknown file, and its copy
    // can be neither restored nor compared: nothing is written there.
    void aCopyOfAnUnknownFileCannotBeRestored()
    {
        SimulatorFixture f;
        f.StartYak();  // keeps the simulator's file
        QVERIFY(QDir().mkpath(f.Path("home")));
        const QString notes = f.Path("home/notes.txt");
        WriteBytes(notes, "my notes\n");
        const QString list = f.Path(U8("Резервные копии/Список копий.ini"));
        WriteBytes(list, ReadBytes(list).replace(f.SimulatorConfig().toUtf8(), notes.toUtf8()));
        f.OpenWindow();
        QTest::keyClick(f.form->ComboBox1->lineEdit(), Qt::Key_B, Qt::ControlModifier);
        auto *window = f.Opened<BackupsWindow>();
        QVERIFY(window);
        QTableWidget *table = window->Table();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 1)->text(), U8("notes.txt (неизвестный файл)"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        QVERIFY(!window->RestoreButton()->isEnabled());
        QVERIFY(!window->CompareButton()->isEnabled());
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(ReadBytes(notes), QByteArray("my notes\n"));
        QCOMPARE(f.failures.reports, QStringList());
    }

    // Before a start, and while the simulator's file is still what the start put there,
    // the command is disabled and its shortcut opens nothing.
    void nothingToTakeBack_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("no start yet") << false;
        QTest::newRow("the file as the start put it") << true;
    }

    void nothingToTakeBack()
    {
        QFETCH(bool, started);
        SimulatorFixture f;
        if (started)
            f.StartYak();
        f.OpenWindow();
        QMenu *menu = OpenContextMenu(f.form->StaticText1);
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(f.form->TakeBackAction));
        QVERIFY(!f.form->TakeBackAction->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(f.form->ComboBox1->lineEdit(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.Opened<ComparisonWindow>());
        QCOMPARE(f.failures.reports, QStringList());
    }
};

HANGARSET_TEST_MAIN(TestSimulatorCommands)
#include "tst_simulatorcommands.moc"
