/*
 * Drives the main window's commands for renaming, duplicating, deleting and making a desktop
 * shortcut with simulated keys and clicks. Each test or data row builds a fresh fixture, which
 * writes MgrConfig.ini and two aircraft files and then opens the window on them. The command's
 * dialog or question is looked up once the key or click has been sent, answered, and then the
 * results are compared: the registered lines, the files on disk, the fields shown and the failures
 * recorded. Focus matters throughout, because Delete edits text in a field but is a command
 * elsewhere.
 */
#include "app/ConfigurationNameDialog.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "settings/AnsiCodePage.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TabOrder.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// "Yak" and "Cessna" registered, Cessna selected and shown.
struct ManageFixture : MainWindowFixture {
    // Members are destroyed in reverse order: the recorder goes first, then the window, and the
    // base part of the fixture outlasts both.
    std::unique_ptr<TForm1> form;
    // Reports accumulate over the whole test, so a later check of the count covers the earlier
    // steps as well.
    FailureRecorder failures;

    // Delegates to the other constructor; the two lists are matched by position.
    ManageFixture() : ManageFixture({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}) {}

    // names registered with files; only yak.cfg and cessna.cfg exist.
    ManageFixture(const QStringList &names, const QStringList &files)
    {
        // The selected number counts from zero, so "1" is the second name. A test that passes its
        // own lists therefore needs the configuration it works on at index 1.
        WriteMgr(names, files, "1");
        // The last argument is the value CSpinEdit2 shows. Tests use it to tell which aircraft is
        // loaded: 100 for Yak, 200 for Cessna.
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        form = Open();
        form->show();
        // QApplication::focusWidget() is null while no window of the program is active, and many
        // tests send their keys to it.
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    // Decodes the file as UTF-8, so it suits only a file still in that encoding. The test that
    // re-encodes the file compares raw bytes instead.
    QString Mgr() const { return QString::fromUtf8(ReadBytes(MgrPath())); }

    // Tests use the result both ways: non-null proves that the command opened its window, null
    // that it opened none or that the window has closed. The object name singles out one message
    // box among several kinds.
    template <typename Window>
    Window *Opened(const QString &objectName = QString()) const
    {
        return OpenedWindow<Window>(form.get(), objectName);
    }

    // Replaces a field's text as a user does: select all, then type.
    static void Retype(QLineEdit *field, const QString &text)
    {
        // The click gives the field focus. Deleting the selection first leaves an empty field, so
        // the result is exactly the typed text whatever stood there before.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        Type(field, text);
    }

    // One click adds 50, so with Cessna shown the value goes from 200 to 250.
    void StepPanRateUp() { QTest::mouseClick(form->CSpinEdit2->UpButton(), Qt::LeftButton); }

    // The leading :: selects the free helper. Without it the name would resolve to this member,
    // which takes one argument, and the call would not compile.
    void ClickMenuCommand(QAction *command) { ::ClickMenuCommand(form.get(), command); }

    // Compares the whole label, and text() would include an & mnemonic if there were one. Returns
    // null when no button matches.
    QAbstractButton *Button(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows for
// the slot it is named after. The class holds no state of its own, so tests can run singly or in
// any order.
class TestManageCommands : public QObject {
    Q_OBJECT
private slots:
    // F2 from the name field: the line is renamed in place, the file keeps its name (the
    // check box is off), and the window shows the new name with the values the user set.
    void renameKeepsTheShownValues()
    {
        ManageFixture f;
        // Makes the shown value, 250, differ from the 200 in cessna.cfg. If renaming reloaded the
        // file, the later check would find 200.
        f.StepPanRateUp();
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        // The key goes to the focused text field, not to the window, which shows that the shortcut
        // also works while the user is typing there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->NameField()->text(), QString("Cessna"));
        QVERIFY(!dialog->RenameFileBox()->isChecked());
        QVERIFY(!dialog->FileNameField()->isEnabled());
        // The new name is in Cyrillic letters, so this also checks that a name outside ASCII
        // reaches the file and the list intact.
        ManageFixture::Retype(dialog->NameField(), U8("Сессна"));
        // Return in the field confirms the dialog, without a click on its button.
        QTest::keyClick(dialog->NameField(), Qt::Key_Return);

        QCOMPARE(f.failures.reports, QStringList());
        // Comparing the start of the file pins the order as well as the text: the renamed line is
        // still second, so the stored number 1 still points at it.
        QVERIFY(f.Mgr().startsWith(
            U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\nСессна=cessna.cfg\r\n[Настройки Манегера]\r\nНомер ini=1\r\n")));
        QCOMPARE(f.form->ComboBox1->currentText(), U8("Сессна"));
        // Two entries, as before: the old name was replaced, not kept beside the new one.
        QCOMPARE(f.form->ComboBox1->count(), 2);
        QCOMPARE(f.form->CSpinEdit2->Value(), 250);
        // Only the registered name changed, so the open configuration must still be tied to the
        // same file.
        QCOMPARE(f.form->CfgIni->FileName(), f.AircraftPath("cessna.cfg"));
        QVERIFY(!f.Opened<ConfigurationNameDialog>());
    }

    // With the check box ticked the file is renamed too; "Старт MFS" then works on it.
    void renameWithTheFile()
    {
        ManageFixture f;
        f.ClickMenuCommand(f.form->RenameAction);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        // A check box reacts only over its mark and label. The default click goes to the widget's
        // centre, which can miss both when the box is stretched wide, so the click is placed 4
        // pixels from the left edge.
        QTest::mouseClick(dialog->RenameFileBox(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, dialog->RenameFileBox()->height() / 2));
        // The file field takes typing only once the box is ticked, so this has to hold before the
        // text is replaced.
        QVERIFY(dialog->FileNameField()->isEnabled());
        ManageFixture::Retype(dialog->FileNameField(), "c172.cfg");
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        // The name field was left alone, so only the part after the equals sign differs.
        QVERIFY(f.Mgr().contains("Cessna=c172.cfg\r\n"));
        QVERIFY(!QFileInfo::exists(f.AircraftPath("cessna.cfg")));
        QCOMPARE(f.form->Edit3->text(), QString("c172.cfg"));
        // The open configuration has to follow the file to its new name; otherwise later work
        // would go to a path that no longer exists.
        QCOMPARE(f.form->CfgIni->FileName(), f.AircraftPath("c172.cfg"));
    }

    // A refused name is reported; the dialog stays open for a correction, and Escape leaves
    // everything as it was.
    void refusedNameKeepsTheDialogOpen()
    {
        ManageFixture f;
        const QString before = f.Mgr();
        // Sent to the window itself, so the command needs no particular field to have focus.
        QTest::keyClick(f.form.get(), Qt::Key_F2);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        // Differs from the registered "Yak" only in case, so the expected refusal shows that names
        // are compared without regard to case.
        ManageFixture::Retype(dialog->NameField(), "yak");
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(U8("конфигурация \"yak\" уже есть")),
                 qPrintable(f.failures.reports[0]));
        // A refusal must not close the dialog, or the user would have to start over.
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog->NameField(), Qt::Key_Escape);
        QVERIFY(!f.Opened<ConfigurationNameDialog>());
        // The whole text is compared, so neither the refused attempt nor the cancelled dialog may
        // have touched any line.
        QCOMPARE(f.Mgr(), before);
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Cessna"));
    }

    // Ctrl+D: the copy is registered after the others and shown.
    void duplicate()
    {
        ManageFixture f;
        // Starts from a field other than the name, to show that Ctrl+D works from there too.
        QTest::mouseClick(f.form->Edit1, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        // The suggestions come from the selected configuration: the name gets a space and "копия",
        // while the file name gets "_копия" before its extension, turning cessna.cfg into
        // cessna_копия.cfg.
        QCOMPARE(dialog->NameField()->text(), U8("Cessna копия"));
        QCOMPARE(dialog->FileNameField()->text(), U8("cessna_копия.cfg"));
        // A copy needs a file of its own, so this form of the dialog has no check box and the
        // accessor returns null. Code shared by both commands has to test for that.
        QVERIFY(!dialog->RenameFileBox());
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(f.Mgr().startsWith(
            U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\nCessna=cessna.cfg\r\nCessna копия=cessna_копия.cfg\r\n")));
        // The copy must match its source byte for byte, not just hold equal settings.
        QCOMPARE(ReadBytes(f.AircraftPath(U8("cessna_копия.cfg"))), ReadBytes(f.AircraftPath("cessna.cfg")));
        QCOMPARE(f.form->ComboBox1->currentText(), U8("Cessna копия"));
        QCOMPARE(f.form->Edit3->text(), U8("cessna_копия.cfg"));
        // The value is the same 200 as in the source, so it is the name and Edit3 above that show
        // the copy is selected.
        QCOMPARE(f.form->CSpinEdit2->Value(), 200);
    }

    // Ctrl+D while MgrConfig.ini cannot be written: the copy it made is removed and the
    // report says so, so the same command succeeds once the file can be written.
    void failedDuplicateCanBeRetried()
    {
        ManageFixture f;
        // Blocks only the registration. The aircraft file can still be copied, so the command
        // fails after it has already created something.
        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner);
        QTest::keyClick(f.form.get(), Qt::Key_D, Qt::ControlModifier);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        const QString copy = f.AircraftPath(U8("cessna_копия.cfg"));
        QCOMPARE(f.failures.reports.size(), 1);
        // The notice about the removed file comes last and on a line of its own, after the reason
        // for the failure.
        QVERIFY2(f.failures.reports[0].endsWith(U8("\nСозданный файл \"%1\" удалён.").arg(copy)),
                 qPrintable(f.failures.reports[0]));
        // A copy left behind would occupy the suggested file name when the command is repeated.
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(dialog->isVisible());

        // Write access is restored while the dialog is still open, so the second click repeats the
        // command with the same names.
        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        // Still the one report from the first attempt: the second added none.
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY(f.Mgr().contains(U8("Cessna копия=cessna_копия.cfg\r\n")));
        QCOMPARE(f.form->ComboBox1->currentText(), U8("Cessna копия"));
    }

    // Tab visits the controls from top to bottom; ticking the box with Space makes the file
    // field the next stop after it.
    void tabOrder_data()
    {
        // Each row's lists name the stops in order, starting from the control that has focus: the
        // name field for the first round, the check box for the second. Keys and modifiers are
        // stored as int and cast back in the test.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("round");
        QTest::addColumn<QStringList>("roundWithBoxTicked");  // from the box
        // clang-format off
        QTest::newRow("rename") << int(Qt::Key_F2) << int(Qt::NoModifier) << QStringList{"name", U8("Переименовать и файл"), U8("Переименовать"), U8("Отмена")} << QStringList{U8("Переименовать и файл"), "file", U8("Переименовать"), U8("Отмена"), "name"};
        // The duplicate dialog has no box to tick; the empty second list tells the test to stop
        // after the first round.
        QTest::newRow("duplicate") << int(Qt::Key_D) << int(Qt::ControlModifier) << QStringList{"name", "file", U8("Дублировать"), U8("Отмена")} << QStringList{};
        // clang-format on
    }

    void tabOrder()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, round);
        QFETCH(QStringList, roundWithBoxTicked);
        ManageFixture f;
        QTest::keyClick(f.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog, kWindowWait));
        // The rounds are listed from the name field, so the dialog has to open with focus there.
        QCOMPARE(QApplication::focusWidget(), dialog->NameField());
        // Turns widgets into the words used in the rows. The two fields are recognised by identity
        // and buttons by their text; anything else gives its class name, so an unexpected stop is
        // readable in the failure message.
        const auto controls = [dialog](const QList<QWidget *> &widgets) {
            QStringList names;
            for (QWidget *widget : widgets) {
                auto *button = qobject_cast<QAbstractButton *>(widget);
                names.append(widget == dialog->NameField()       ? "name"
                             : widget == dialog->FileNameField() ? "file"
                             : button                            ? button->text()
                                                                 : widget->metaObject()->className());
            }
            return names;
        };
        QCOMPARE(controls(TabRound(dialog)), round);
        if (roundWithBoxTicked.isEmpty())
            return;
        // The first round has come full circle to the name field, so a single Tab reaches the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->RenameFileBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(dialog->RenameFileBox()->isChecked());
        // Ticking the box enables the file field, so the round grows from four stops to five, with
        // "file" right after the box.
        QCOMPARE(controls(TabRound(dialog)), roundWithBoxTicked);
    }

    // A file name the user emptied is refused, whether the box asked for the file to be
    // renamed or the copy needs one: renaming only the configuration would not be what was
    // asked. Everything stays as it was, and the dialog stays open.
    void emptyFileNameIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // For a rename the keys are Tab to the box, Space to tick it and Tab to the file field.
        // For a copy the file field directly follows the name, so one Tab is enough.
        QTest::addColumn<QList<int>>("toFileField");  // keys from the name field
        QTest::addColumn<QString>("refusal");
        // clang-format off
        QTest::newRow("rename") << int(Qt::Key_F2) << int(Qt::NoModifier) << QList<int>{Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab} << U8("Нельзя переименовать конфигурацию \"Cessna\": имя файла пустое.");
        QTest::newRow("duplicate") << int(Qt::Key_D) << int(Qt::ControlModifier) << QList<int>{Qt::Key_Tab} << U8("Нельзя дублировать конфигурацию \"Cessna\": имя файла пустое.");
        // clang-format on
    }

    void emptyFileNameIsRefused()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, toFileField);
        QFETCH(QString, refusal);
        ManageFixture f;
        const QString before = f.Mgr();
        QTest::keyClick(f.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QPointer becomes null if the dialog is destroyed, so the loop below can check it after
        // every key without touching a dead object.
        QPointer<ConfigurationNameDialog> dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog, kWindowWait));
        // End moves the cursor behind the suggested name, so the typed text is appended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // Gives a usable new name, such as "Cessna 172", which leaves the empty file name as the
        // only reason to refuse. It also makes a rename of the name alone visible in the later
        // comparison with the saved text.
        Type(QApplication::focusWidget(), " 172");
        for (int step : toFileField) {
            QVERIFY(dialog && dialog->isVisible());  // a key that reached a button closes it
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(step));
        }
        // Confirms that the keys led to the file field, since the next ones would otherwise empty
        // some other control.
        QCOMPARE(QApplication::focusWidget(), dialog->FileNameField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(dialog->FileNameField()->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // Compares the whole list, so the refusal must be the only report and its wording must
        // match exactly.
        QCOMPARE(f.failures.reports, QStringList{refusal});
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.Mgr(), before);
        QVERIFY(QFileInfo::exists(f.AircraftPath("cessna.cfg")));
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Cessna"));
    }

    // In a text field Delete deletes text; elsewhere it asks to delete the configuration.
    // "Отмена" keeps it; "Удалить" removes its line, moves its file among the backups and
    // shows the first configuration.
    void deleteAsksFirst()
    {
        ManageFixture f;
        QLineEdit *name = f.form->ComboBox1->lineEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        // With the cursor in front of the first letter, Delete turns "Cessna" into "essna", and
        // the question must not appear.
        QTest::keyClick(name, Qt::Key_Home);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QString("essna"));
        QVERIFY(!f.Opened<QMessageBox>("DeleteQuestion"));
        // The cursor is still at the start, so this restores "Cessna". The command needs a
        // registered name to ask about.
        Type(name, "C");
        QTest::keyClick(name, Qt::Key_Backtab);  // to the button before the field that is in sight
        QCOMPARE(QApplication::focusWidget(), f.form->Button12);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        auto *question = f.Opened<QMessageBox>("DeleteQuestion");
        QVERIFY(question);
        QVERIFY(question->text().contains(U8("\"Cessna\"")));
        QVERIFY(question->text().contains(f.AircraftPath("cessna.cfg")));
        // Taken while the question is open, so it covers what the answer does.
        const QString before = f.Mgr();
        QTest::mouseClick(f.Button(question, U8("Отмена")), Qt::LeftButton);
        QCOMPARE(f.Mgr(), before);

        f.form->activateWindow();  // as the desktop does when the box closes
        QVERIFY(QTest::qWaitForWindowActive(f.form.get(), kWindowWait));
        // Focus must be back on the button; in the name field the next Delete would edit text
        // again.
        QCOMPARE(QApplication::focusWidget(), f.form->Button12);
        QTest::keyClick(f.form->Button12, Qt::Key_Delete);
        question = f.Opened<QMessageBox>("DeleteQuestion");
        QVERIFY(question);
        QTest::mouseClick(f.Button(question, U8("Удалить")), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        // The stored number becomes -1 although the window goes on to show Yak, so what is shown
        // after a deletion cannot be read off that number.
        QVERIFY(f.Mgr().startsWith(U8("[Конфиги ЛА]\r\nYak=yak.cfg\r\n[Настройки Манегера]\r\nНомер ini=-1\r\n")));
        QVERIFY(!QFileInfo::exists(f.AircraftPath("cessna.cfg")));
        // The file is moved, not erased: exactly one backup carries its name, with a varying part
        // before .bak.
        QCOMPARE(QDir(f.Path(U8("Резервные копии"))).entryList({"cessna.cfg.*.bak"}).size(), 1);
        QCOMPARE(f.form->ComboBox1->currentText(), QString("Yak"));
        // 100 is Yak's value, so the first configuration was really loaded and not only named in
        // the list.
        QCOMPARE(f.form->CSpinEdit2->Value(), 100);
    }

    // The question says what the deletion then does with the file: moves it among the
    // backups, leaves it to the other names that use it (a few named), or has none to move.
    void deleteQuestionSaysWhatHappens_data()
    {
        // Names and files are matched by position, and the configuration to delete is the second
        // in each row.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("says");  // the question's second line, %1 the file, %2 the backup folder
        // Tells whether cessna.cfg is still in its folder afterwards, even in rows where the
        // deleted configuration refers to another file or to none.
        QTest::addColumn<bool>("fileStays");
        const QStringList two{"Yak", "Cessna"};
        // clang-format off
        QTest::newRow("its own file") << two << QStringList{"yak.cfg", "cessna.cfg"} << U8("Её файл \"%1\" будет перенесён в папку \"%2\".") << false;
        // The other users of the file are named in list order, and the deleted configuration is
        // not among them.
        QTest::newRow("shared") << (two + QStringList{U8("Ил-2"), U8("Як-52")}) << QStringList{"yak.cfg", "cessna.cfg", "cessna.cfg", "cessna.cfg"} << U8("Её файл \"%1\" останется на месте: его используют и \"Ил-2\", \"Як-52\".") << true;
        // Besides Cessna, the file is used by A, C, D and E. Three are named and the remaining one
        // is counted, hence "ещё 1". B uses yak.cfg and is left out.
        QTest::newRow("shared by many") << QStringList{"Yak", "Cessna", "A", "B", "C", "D", "E"} << QStringList{"yak.cfg", "cessna.cfg", "cessna.cfg", "yak.cfg", "cessna.cfg", "cessna.cfg", "cessna.cfg"} << U8("Её файл \"%1\" останется на месте: его используют и \"A\", \"C\", \"D\" и ещё 1.") << true;
        // c172.cfg is never created, so there is nothing to move; cessna.cfg exists but belongs to
        // no name here and must stay.
        QTest::newRow("missing file") << two << QStringList{"yak.cfg", "c172.cfg"} << U8("Её файла \"%1\" нет: из списка будет удалено только название.") << true;
        QTest::newRow("no file name") << two << QStringList{"yak.cfg", ""} << U8("Файл у неё не указан: из списка будет удалено только название.") << true;
        // clang-format on
    }

    void deleteQuestionSaysWhatHappens()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, files);
        QFETCH(QString, says);
        QFETCH(bool, fileStays);
        ManageFixture f(names, files);
        // Built from the second file name, the one registered for Cessna.
        const QString file = f.AircraftPath(files[1]);
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);  // Delete in the field deletes text
        QCOMPARE(QApplication::focusWidget(), f.form->Button12);
        QTest::keyClick(f.form->Button12, Qt::Key_Delete);
        auto *question = f.Opened<QMessageBox>("DeleteQuestion");
        QVERIFY(question);
        // replace() does nothing when a marker is absent, so rows may leave out %2 or both. It
        // works on a copy because it changes the string in place.
        QCOMPARE(question->text(), U8("Удалить конфигурацию \"Cessna\"?\n") +
                                       QString(says).replace("%1", file).replace("%2", f.Path(U8("Резервные копии"))));

        QTest::mouseClick(f.Button(question, U8("Удалить")), Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList());
        QVERIFY(!f.Mgr().contains("Cessna="));
        QCOMPARE(QFileInfo::exists(f.AircraftPath("cessna.cfg")), fileStays);
        // A file that stays must leave no backup, and one that goes must leave exactly one.
        QCOMPARE(QDir(f.Path(U8("Резервные копии"))).entryList({"cessna.cfg.*.bak"}).size(), fileStays ? 0 : 1);
    }

    // The shortcut runs this program with --start and the registered name.
    void desktopShortcut()
    {
        ManageFixture f;
        f.ClickMenuCommand(f.form->DesktopShortcutAction);
        QCOMPARE(f.failures.reports, QStringList());
        // The fixture's platform keeps a list of the shortcuts requested, which is what the test
        // inspects.
        QCOMPARE(f.platform.shortcuts.size(), 1);
        QCOMPARE(f.platform.shortcuts[0].executable, f.ExecutablePath());
        // The name is a separate argument, so one with spaces needs no quoting at this level. The
        // parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(f.platform.shortcuts[0].arguments, (QStringList{"--start", "Cessna"}));
        QCOMPARE(f.platform.shortcuts[0].title, U8("MFS — Cessna"));
        // Success is confirmed to the user in a message box, recognised by its object name.
        QVERIFY(f.Opened<QMessageBox>("ShortcutCreated"));
    }

    // Every command refuses a name that is not registered, before anything opens.
    void unregisteredNameIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("rename") << int(Qt::Key_F2) << int(Qt::NoModifier);
        QTest::newRow("duplicate") << int(Qt::Key_D) << int(Qt::ControlModifier);
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    }

    void unregisteredNameIsRefused()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ManageFixture f;
        QLineEdit *name = f.form->ComboBox1->lineEdit();
        // Typed but never registered, so the field shows a name that has no line in MgrConfig.ini.
        ManageFixture::Retype(name, "Boeing");
        // Tab leaves the field, the first Backtab returns to it and the second goes on to
        // Button12. There Delete is a command, so all three rows can be sent from the same place.
        QTest::keyClick(name, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.form->Button12);
        QTest::keyClick(f.form->Button12, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // One report per refused command; a second would mean it went on after the refusal.
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(U8("конфигурации \"Boeing\" нет в списке")),
                 qPrintable(f.failures.reports[0]));
        QVERIFY(!f.Opened<ConfigurationNameDialog>());
        // Rules out the delete question too, which is a message box and not the name dialog.
        QVERIFY(!f.Opened<QMessageBox>());
    }
    // MgrConfig.ini in the 8-bit code page, which has no "漢": the refusal speaks of what the
    // user typed, not of the key or value it would have become, and nothing changes.
    void unstorableCharacterIsNamedAsTyped_data()
    {
        QTest::addColumn<int>("key");
        // Chooses where the character is typed: in the file name when true, in the configuration
        // name when false.
        QTest::addColumn<bool>("typedFileName");
        QTest::addColumn<QString>("problem");
        // The two texts differ in which input they blame, so a message about the wrong field fails
        // the test.
        const QString inName =
            U8("в названии конфигурации есть знак \"漢\", которого нет в кодировке файла MgrConfig.ini");
        const QString inFileName = U8("в имени файла есть знак \"漢\", которого нет в кодировке файла MgrConfig.ini");
        QTest::newRow("rename") << int(Qt::Key_F2) << false << inName;
        QTest::newRow("rename with the file") << int(Qt::Key_F2) << true << inFileName;
        QTest::newRow("duplicate") << int(Qt::Key_D) << false << inName;
        QTest::newRow("duplicate to a file") << int(Qt::Key_D) << true << inFileName;
    }

    void unstorableCharacterIsNamedAsTyped()
    {
        QFETCH(int, key);
        QFETCH(bool, typedFileName);
        QFETCH(QString, problem);
        ManageFixture f;
        // The file is rewritten after the window has opened, so the command has to respect the
        // encoding the file has when it runs.
        WriteBytes(f.MgrPath(), *AnsiCodePage::Encode(f.Mgr()));
        const QByteArray before = ReadBytes(f.MgrPath());
        QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
        // Only D needs Ctrl, so the modifier follows from the key and the rows have no column for
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_D ? Qt::ControlModifier : Qt::NoModifier);
        auto *dialog = f.Opened<ConfigurationNameDialog>();
        QVERIFY(dialog);
        if (typedFileName) {
            // Null when duplicating, where the file field can be edited from the start. When
            // renaming, the box must be ticked first to enable that field.
            if (QCheckBox *renameFile = dialog->RenameFileBox())
                QTest::mouseClick(renameFile, Qt::LeftButton, Qt::NoModifier, QPoint(4, renameFile->height() / 2));
            ManageFixture::Retype(dialog->FileNameField(), U8("cessna漢.cfg"));
        } else {
            ManageFixture::Retype(dialog->NameField(), U8("Cessna 漢"));
        }
        QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);

        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(problem), qPrintable(f.failures.reports[0]));
        // "ключ" means a key of the ini file, a term the user never typed or saw in the dialog.
        QVERIFY2(!f.failures.reports[0].contains(U8("ключ")), qPrintable(f.failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), before);
        // entryList sorts by name, so cessna.cfg comes first. An exact match rules out both a
        // renamed file and a leftover copy.
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::Files), QStringList({"cessna.cfg", "yak.cfg"}));
        QVERIFY(dialog->isVisible());
    }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// the declaration.
HANGARSET_TEST_MAIN(TestManageCommands)
#include "tst_managecommands.moc"
