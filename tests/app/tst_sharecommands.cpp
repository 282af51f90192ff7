#include "app/ConfigurationNameDialog.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "backup/Backups.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/Question.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// names registered with files (yak.cfg and cessna.cfg exist), the entry at index stored and
// shown, and the simulator's configuration file saved.
struct ShareFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    explicit ShareFixture(const QStringList &names = {"Yak", "Cessna"},
                          const QStringList &files = {"yak.cfg", "cessna.cfg"}, const QString &index = "1")
    {
        WriteMgr(names, files, index, U8("Конфиг MFS=") + Path(QStringLiteral("sim/mfs.cfg")) + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        QDir().mkpath(Path("sim"));
        QDir().mkpath(Path("downloads"));
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    QString Mgr() const { return QString::fromUtf8(ReadBytes(MgrPath())); }
    QString Download(const QString &file) const { return NativePaths::Join(Path("downloads"), file); }
    QStringList Shown() const
    {
        QStringList items;
        for (int i = 0; i < form->ComboBox1->count(); ++i)
            items.append(form->ComboBox1->itemText(i));
        return items;
    }
    void ClickMenuCommand(QAction *command) { ::ClickMenuCommand(form.get(), command); }
    // Types into the focused widget, as a user does.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

}  // namespace

class TestShareCommands : public QObject {
    Q_OBJECT
private slots:
    // "Экспорт…" from the window's menu: the save dialog offers the file's name, and the
    // copy is the file on disk byte for byte; a cancelled dialog saves nothing.
    void exportThroughTheSaveDialog()
    {
        ShareFixture f;
        QTest::mouseClick(f.form->CSpinEdit2->UpButton(), Qt::LeftButton);  // shown, not stored
        f.fileDialogs.nextChosenFiles.push_back(f.Download("shared.cfg"));
        f.ClickMenuCommand(f.form->ExportAction);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(f.Download("shared.cfg")), kWindowWait);
        QCOMPARE(f.failures.reports, QStringList());
        QCOMPARE(f.platform.calls.first(), (Call{"choose to save", "cessna.cfg", QString()}));
        QCOMPARE(ReadBytes(f.Download("shared.cfg")), ReadBytes(f.AircraftPath("cessna.cfg")));

        f.platform.calls.clear();
        f.ClickMenuCommand(f.form->ExportAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.calls, (QList<Call>{{"choose to save", "cessna.cfg", QString()}}),
                                  kWindowWait);
        QCOMPARE(QDir(f.Path("downloads")).entryList(QDir::Files), QStringList{"shared.cfg"});
    }

    // "Импорт…": the picked file's name is offered as the name and the file name; the user
    // types another name, and the new configuration is registered, copied and shown.
    void importThroughTheDialogs()
    {
        ShareFixture f;
        const QByteArray tu =
            "\xFF\xFE" + Utf16LE(U8("[CONTROLS]\nPAN_RATE=333\n[TERRAIN]\nTERRAIN_MAX_VERTEX_LEVEL=33\n"));
        WriteBytes(f.Download("tu154.cfg"), tu);
        f.fileDialogs.nextChosenFiles.push_back(f.Download("tu154.cfg"));
        f.ClickMenuCommand(f.form->ImportAction);
        ConfigurationNameDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = OpenedWindow<ConfigurationNameDialog>(f.form.get())), kWindowWait);
        QCOMPARE(dialog->NameField()->text(), QString("tu154"));
        QCOMPARE(dialog->FileNameField()->text(), QString("tu154.cfg"));
        QCOMPARE(dialog->ConfirmButton()->text(), U8("Импортировать"));
        QTest::mouseClick(dialog->NameField(), Qt::LeftButton);
        QTest::keyClick(dialog->NameField(), Qt::Key_A, Qt::ControlModifier);
        Type(dialog->NameField(), U8("Ту-154"));
        QTest::keyClick(dialog->NameField(), Qt::Key_Return);

        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(!OpenedWindow<ConfigurationNameDialog>(f.form.get()));
        QCOMPARE(ReadBytes(f.AircraftPath("tu154.cfg")), tu);
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\nCessna=cessna.cfg\r\nТу-154=tu154.cfg\r\n")));
        QCOMPARE(f.form->ComboBox1->currentText(), U8("Ту-154"));
        QCOMPARE(f.form->Edit3->text(), QString("tu154.cfg"));
        QCOMPARE(f.form->CSpinEdit2->Value(), 333);
        QCOMPARE(f.form->CfgIni->FileName(), f.AircraftPath("tu154.cfg"));
    }

    // An import under the file name that other configurations use asks first, naming them:
    // "Нет" (the default) writes nothing and keeps the dialog open, "Да" imports.
    void importOntoAFileOthersUseAsksFirst()
    {
        ShareFixture f({"Yak", "Cessna", U8("Як-52")}, {"yak.cfg", "cessna.cfg", "yak.cfg"});
        WriteBytes(f.AircraftPath("yak.cfg.backup"), "[mine]\r\n");  // the user's own copy beside it
        const QByteArray yak = ReadBytes(f.AircraftPath("yak.cfg"));
        const QByteArray other = "[CONTROLS]\r\nPAN_RATE=444\r\n";
        WriteBytes(f.Download("yak.cfg"), other);
        f.fileDialogs.nextChosenFiles.push_back(f.Download("yak.cfg"));
        f.ClickMenuCommand(f.form->ImportAction);
        ConfigurationNameDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = OpenedWindow<ConfigurationNameDialog>(f.form.get())), kWindowWait);
        const QString before = f.Mgr();
        for (const QString &answer : {U8("Нет"), U8("Да")}) {
            Question question;
            question.AnswerWhenShown(answer);
            QTest::keyClick(dialog->NameField(), Qt::Key_Return);  // the offered names, as they are
            QTRY_VERIFY_WITH_TIMEOUT(question.shown, kWindowWait);
            QCOMPARE(question.icon, QMessageBox::Question);
            QVERIFY2(question.text.contains(U8("\"Yak\", \"Як-52\"")) && question.text.endsWith(U8("Заменить файл?")),
                     qPrintable(question.text));
            QCOMPARE(question.buttons, (QStringList{U8("Да"), U8("Нет")}));
            if (answer == U8("Нет")) {
                QVERIFY(dialog->isVisible());
                QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), yak);
                QCOMPARE(f.Mgr(), before);
            }
        }
        QCOMPARE(f.failures.reports, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationNameDialog>(f.form.get()), kWindowWait);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), other);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg.backup")), QByteArray("[mine]\r\n"));
    }

    // A file that is no settings file is refused with a message; the dialog stays open and
    // nothing is written.
    void importRefusedKeepsTheDialog()
    {
        ShareFixture f;
        const QString before = f.Mgr();
        WriteBytes(f.Download("photo.jpg"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
        f.fileDialogs.nextChosenFiles.push_back(f.Download("photo.jpg"));
        f.ClickMenuCommand(f.form->ImportAction);
        ConfigurationNameDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = OpenedWindow<ConfigurationNameDialog>(f.form.get())), kWindowWait);
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].endsWith(U8(": это не текстовый файл настроек.")),
                 qPrintable(f.failures.reports[0]));
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog->NameField(), Qt::Key_Escape);
        QCOMPARE(f.Mgr(), before);
        QVERIFY(!QFileInfo::exists(f.AircraftPath("photo.jpg")));
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Cessna"));
    }

    // Alt+Up typed in the name field moves the shown entry up: the list follows, the entry
    // stays chosen with the values the user set, and "Номер ini" still names it. Alt+Down
    // from another field moves it back.
    void moveWithTheShortcuts()
    {
        ShareFixture f({"Yak", "Cessna", "Su"}, {"yak.cfg", "cessna.cfg", "su.cfg"});
        QTest::mouseClick(f.form->CSpinEdit2->UpButton(), Qt::LeftButton);
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        ShareFixture::Key(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nCessna=cessna.cfg\r\nYak=yak.cfg\r\nSu=su.cfg\r\n[Настройки "
                                      "Манегера]\r\nНомер ini=0\r\n")));
        QCOMPARE(f.Shown(), (QStringList{"Cessna", "Yak", "Su"}));
        QCOMPARE(f.form->ComboBox1->currentIndex(), 0);
        QCOMPARE(f.form->CSpinEdit2->Value(), 250);
        QVERIFY(!f.form->ComboBox1->view()->isVisible());

        QTest::mouseClick(f.form->CSpinEdit1, Qt::LeftButton);
        ShareFixture::Key(Qt::Key_Down, Qt::AltModifier);
        ShareFixture::Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\nSu=su.cfg\r\nCessna=cessna.cfg\r\n[Настройки "
                                      "Манегера]\r\nНомер ini=2\r\n")));
        QCOMPARE(f.Shown(), (QStringList{"Yak", "Su", "Cessna"}));
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Cessna"));
        QCOMPARE(f.form->CSpinEdit2->Value(), 250);
        // At the bottom it stays.
        ShareFixture::Key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(f.Shown(), (QStringList{"Yak", "Su", "Cessna"}));
        QCOMPARE(f.failures.reports, QStringList());
    }

    // With a name twice in the list, the entry picked moves, and "Номер ini" follows it.
    void moveThePickedEntryOfARepeatedName()
    {
        ShareFixture f({"Yak", "Cessna", "Yak"}, {"yak.cfg", "cessna.cfg", "yak2.cfg"}, "0");
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        ShareFixture::Key(Qt::Key_Down);  // the next entry of the list, then the one after
        ShareFixture::Key(Qt::Key_Down);
        QCOMPARE(f.form->ComboBox1->currentIndex(), 2);
        f.ClickMenuCommand(f.form->MoveUpAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.form->ComboBox1->currentIndex(), 1, kWindowWait);
        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\nYak=yak2.cfg\r\nCessna=cessna.cfg\r\n[Настройки "
                                      "Манегера]\r\nНомер ini=0\r\n")));
        QCOMPARE(f.Shown(), (QStringList{"Yak", "Yak", "Cessna"}));

        f.ClickMenuCommand(f.form->MoveUpAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.form->ComboBox1->currentIndex(), 0, kWindowWait);
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nYak=yak2.cfg\r\nYak=yak.cfg\r\nCessna=cessna.cfg\r\n[Настройки "
                                      "Манегера]\r\nНомер ini=1\r\n")));
    }

    // A name that is not registered cannot move: the message says so.
    void moveOfATypedName()
    {
        ShareFixture f;
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        Type(f.form->ComboBox1->lineEdit(), "x");
        const QString before = f.Mgr();
        ShareFixture::Key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(
            f.failures.reports,
            QStringList{U8("Нельзя переместить конфигурацию \"Cessnax\": конфигурации \"Cessnax\" нет в списке.")});
        QCOMPARE(f.Mgr(), before);
    }

    // The three folders open in the file manager: the stored aircraft directory, the backup
    // folder beside MgrConfig.ini and the folder of the simulator's file as it is shown.
    void openTheFolders()
    {
        ShareFixture f;
        f.ClickMenuCommand(f.form->OpenAircraftFolderAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.calls, (QList<Call>{{"open folder", f.AircraftDir(), QString()}}),
                                  kWindowWait);

        // The backup folder is made when the first copy is kept: until then it is not there.
        f.platform.calls.clear();
        f.ClickMenuCommand(f.form->OpenBackupFolderAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.failures.reports.size(), 1, kWindowWait);
        QVERIFY2(f.failures.reports[0].contains(f.Path(U8("Резервные копии"))), qPrintable(f.failures.reports[0]));
        QVERIFY(f.platform.calls.isEmpty());
        QDir().mkpath(f.Path(U8("Резервные копии")));
        f.ClickMenuCommand(f.form->OpenBackupFolderAction);
        QTRY_COMPARE_WITH_TIMEOUT(
            f.platform.calls, (QList<Call>{{"open folder", f.Path(U8("Резервные копии")), QString()}}), kWindowWait);

        f.platform.calls.clear();
        QTest::mouseClick(f.form->Button5, Qt::LeftButton);  // "Показать настройки"
        QTest::mouseClick(f.form->Edit1, Qt::LeftButton);
        QTest::keyClick(f.form->Edit1, Qt::Key_A, Qt::ControlModifier);
        Type(f.form->Edit1, f.Download("mfs.cfg"));  // typed, not saved
        f.ClickMenuCommand(f.form->OpenSimulatorFolderAction);
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.calls, (QList<Call>{{"open folder", f.Path("downloads"), QString()}}),
                                  kWindowWait);
        QCOMPARE(f.failures.reports.size(), 1);
    }
};

HANGARSET_TEST_MAIN(TestShareCommands)
#include "tst_sharecommands.moc"
