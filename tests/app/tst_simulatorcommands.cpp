#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/MainWindow.h"
#include "launch/StartPrograms.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/Question.h"
#include "support/TableRows.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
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
        {
            TIniFile mgr(f.MgrPath());
            StartStoredConfiguration(mgr, f.platform, "Yak");  // keeps the simulator's file
        }
        WriteBytes(f.AircraftPath("cessna.cfg"), "[CONTROLS]\r\nPAN_RATE=1\r\n");
        Backups(TIniFile(f.MgrPath()), f.platform).Keep(f.AircraftPath("cessna.cfg"), "test");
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
    // the keys the simulator changed since the start, all chosen; one click takes them.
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
        {
            TIniFile mgr(f.MgrPath());
            StartStoredConfiguration(mgr, f.platform, "Yak");
        }
        // The user edits the configuration; the simulator saves its own settings at exit.
        WriteBytes(f.AircraftPath("yak.cfg"),
                   ReadBytes(f.AircraftPath("yak.cfg")).replace("BANDWIDTH_MULT=40", "BANDWIDTH_MULT=45"));
        WriteBytes(f.SimulatorConfig(), ReadBytes(f.SimulatorConfig())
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
        QCOMPARE(window->windowTitle(), U8("Забрать изменения из cfg MFS"));
        QCOMPARE(Rows(window->Table()),
                 (QStringList{"CONTROLS|PAN_RATE|100|300", "CONTROLS|LOOK|" + U8("(нет ключа)") + "|1"}));
        QCOMPARE(window->Table()->selectionModel()->selectedRows().size(), 2);
        QTest::mouseClick(window->TakeButton(), Qt::LeftButton);

        QCOMPARE(f.failures.reports, QStringList());
        const TIniFile yak(f.AircraftPath("yak.cfg"));
        QCOMPARE(yak.ReadInteger("CONTROLS", "PAN_RATE", 0), 300);
        QCOMPARE(yak.ReadInteger("CONTROLS", "LOOK", 0), 1);
        QCOMPARE(yak.ReadInteger("DISPLAY", "TEXTURE_BANDWIDTH_MULT", 0), 45);  // the user's edit stays
        QCOMPARE(Rows(window->Table()), QStringList());
        // The file was kept before it was rewritten.
        const QList<BackupRecord> records = Backups(TIniFile(f.MgrPath()), f.platform).Records();
        QVERIFY(std::any_of(records.begin(), records.end(),
                            [&](const BackupRecord &record) { return record.original == f.AircraftPath("yak.cfg"); }));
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
        if (started) {
            TIniFile mgr(f.MgrPath());
            StartStoredConfiguration(mgr, f.platform, "Yak");
        }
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
