/*
 * Runs user commands of the main window against real files in a test folder and checks two things
 * after each: the files the command should write have changed, and none of the user files lying
 * beside them has. Each data row names a command and the files it must alter. For each row a new
 * fixture lays out the folder, seeds the user files and only then opens the window. Run then
 * drives the window with mouse and key events, between two snapshots of the program's files. User
 * files are compared with the bytes remembered when they were seeded.
 */
#include "aircraft/Register.h"
#include "app/AdvancedSettingsDialog.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/ConfigurationNameDialog.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "backup/Backups.h"
#include "platform/DesktopShortcut.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The recording platform, but shortcuts are written for real into a desktop folder of the
// test's own.
class ShortcutWritingPlatform : public RecordingPlatform {
public:
    QString desktop;

    QString CreateDesktopShortcut(const Shortcut &shortcut) override
    {
        // The base class still records the request, but its return value is dropped: the caller
        // gets the result of really writing the file.
        RecordingPlatform::CreateDesktopShortcut(shortcut);
        return WriteDesktopShortcut(desktop, shortcut);
    }
};

#ifdef Q_OS_WIN
// Has to stay above kOurFiles, which copies it: within one source file, static objects are
// initialised in order of definition.
const QString kShortcutFile = U8("Desktop/MFS — Cessna.lnk");
#else
const QString kShortcutFile = U8("Desktop/MFS — Cessna.desktop");
#endif

// Every file the commands write, relative to the executable's folder, including the ones
// that a creation, a rename and a duplicate make.
const QStringList kOurFiles{"MgrConfig.ini",
                            "aircraft/yak.cfg",
                            "aircraft/cessna.cfg",
                            "aircraft/su27.cfg",
                            "aircraft/c172.cfg",
                            U8("aircraft/cessna_копия.cfg"),
                            "mfs.cfg",
                            U8("Резервные копии/Список копий.ini"),
                            kShortcutFile};

// How people name their own copies, and the names of the temporary files of earlier
// versions of this program, which are now the user's as far as anyone can tell.
const QStringList kUserSuffixes{".backup", ".ORIGIN", ".bak", ".old", ".stocks", ".QzXwVb"};

// "Yak" and "Cessna" registered, Cessna selected, the simulator's file (Cessna differs from
// it in PAN_RATE), one copy of Cessna kept before its PAN_RATE changed, and the user's own
// files, ten minutes old, beside every file the program writes.
struct UserFilesFixture : MainWindowFixture {
    // Declared before form, which is handed this object, so that it is destroyed after the form.
    ShortcutWritingPlatform writingPlatform;
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;
    // Filled once while seeding and not updated afterwards, so it stays the reference for the
    // final comparison.
    QMap<QString, QByteArray> userFiles;  // path → bytes

    // Everything on disk is in place before TForm1 is constructed, so whatever the form does while
    // starting also happens beside the user's files.
    UserFilesFixture()
    {
        MakeProgramFile(Path("mfs/mfs.exe"));
        // The selection "1" counts from zero: Yak is 0, Cessna is 1.
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "1",
                 U8("Конфиг MFS=") + Path("mfs.cfg") + U8("\r\nExe файл MFS=") + Path("mfs/mfs.exe") + "\r\n");
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(Path("mfs.cfg"),
                   "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=30\r\n"
                   "[CONTROLS]\r\nPAN_RATE=650\r\n");
        // Must come between the two writes of cessna.cfg: the copy holds 200, the file then moves
        // on to 250. With equal contents, a restore would leave the file as it was and the "was
        // not written" check would fail.
        StoredBackups(TIniFile(MgrPath()), platform).KeepBeforeCreating(AircraftPath("cessna.cfg"), "Cessna");
        WriteAircraft("cessna.cfg", "30", "250");  // a change for the restore to undo
        writingPlatform.desktop = Path("Desktop");
        QDir().mkpath(writingPlatform.desktop);

        const QDateTime tenMinutesAgo = QDateTime::currentDateTimeUtc().addSecs(-600);
        // Nine files with six suffixes give 54 user files. Some stand beside files that do not
        // exist yet, such as su27.cfg.bak before su27.cfg is created.
        for (const QString &ours : kOurFiles) {
            for (const QString &suffix : kUserSuffixes) {
                const QString path = Path(ours + suffix);
                // The text contains the file's own name, so one user file moved or copied over
                // another is noticed as well as an edit or a removal.
                const QByteArray bytes = "the user's own " + (ours + suffix).toUtf8() + "\r\n";
                WriteBytes(path, bytes);
                QFile file(path);
                // setFileTime works only on an open file, and ReadWrite without Truncate keeps the
                // bytes just written. Failure ends the whole run, because a fresh time would
                // quietly weaken the test.
                if (!file.open(QIODevice::ReadWrite) ||
                    !file.setFileTime(tenMinutesAgo, QFileDevice::FileModificationTime))
                    qFatal("cannot age %s", qPrintable(path));
                userFiles.insert(path, bytes);
            }
        }

        form = std::make_unique<TForm1>(ExecutablePath(), writingPlatform, fileDialogs);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
        QTest::mouseClick(form->Button5, Qt::LeftButton);  // expanded: every button can be clicked
    }

    // Takes an entry for every name, whether or not the file exists at that moment, so that the
    // two snapshots can also be compared for files a command creates or removes.
    QMap<QString, QByteArray> OurFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString &ours : kOurFiles)
            files.insert(ours, ReadBytes(Path(ours)));
        return files;
    }

    template <typename Window>
    Window *Opened(const QString &objectName = QString()) const
    {
        return OpenedWindow<Window>(form.get(), objectName);
    }

    // The leading :: is needed: inside the struct this member hides the free function of the same
    // name.
    void ClickMenuCommand(QAction *command) { ::ClickMenuCommand(form.get(), command); }

    // Replaces the text by select all, delete and typing, so the field receives the same events as
    // from a user, which setText would not produce.
    static void Retype(QLineEdit *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        Type(field, text);
    }

    // The click goes to the viewport because visualItemRect gives viewport coordinates. The table
    // must already have an item in its first row.
    static void ClickFirstRow(QTableWidget *table)
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
    }

    // Matches the whole caption exactly and returns null when no button has it.
    static QAbstractButton *Button(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // Carries out one command as the user does.
    void Run(const QString &command)
    {
        if (command == "save the paths") {
            Retype(form->Edit5, Path("as/as.exe"));
            QTest::mouseClick(form->Button6, Qt::LeftButton);
        } else if (command == "start") {
            QTest::mouseClick(form->CSpinEdit2->UpButton(), Qt::LeftButton);
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        } else if (command == "create") {
            Retype(form->ComboBox1->lineEdit(), U8("Су-27"));
            Retype(form->Edit3, "su27.cfg");
            QTest::mouseClick(form->Button7, Qt::LeftButton);
        } else if (command == "advanced settings") {
            // Queued before the click because the dialog is modal and the click does not return
            // until it closes. The lambda runs in the dialog's own event loop, changes a value and
            // closes it with Escape.
            QTimer::singleShot(0, form.get(), [] {
                auto *dialog = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QTest::keyClick(dialog->CSpinEdit1->Editor(), Qt::Key_Up);
                QTest::keyClick(dialog->CSpinEdit1->Editor(), Qt::Key_Escape);
            });
            QTest::mouseClick(form->Button10, Qt::LeftButton);
        } else if (command == "transfer") {
            QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
            auto *window = Opened<ComparisonWindow>();
            QVERIFY(window);
            // The seeded difference is PAN_RATE: 250 in cessna.cfg against 650 in mfs.cfg.
            ClickFirstRow(window->Table());
            QTest::mouseClick(window->TakeButton(), Qt::LeftButton);
        } else if (command == "restore") {
            QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
            auto *window = Opened<BackupsWindow>();
            QVERIFY(window);
            ClickFirstRow(window->Table());
            QTest::mouseClick(window->RestoreButton(), Qt::LeftButton);
        } else if (command == "rename") {
            ClickMenuCommand(form->RenameAction);
            auto *dialog = Opened<ConfigurationNameDialog>();
            QVERIFY(dialog);
            // Clicks near the left edge, on the check mark itself, since the middle of a wide
            // check box can lie outside the area that reacts. The file name is typed only after
            // this box is ticked.
            QTest::mouseClick(dialog->RenameFileBox(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(4, dialog->RenameFileBox()->height() / 2));
            Retype(dialog->FileNameField(), "c172.cfg");
            QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        } else if (command == "duplicate") {
            QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
            auto *dialog = Opened<ConfigurationNameDialog>();
            QVERIFY(dialog);
            // Confirms with the name the dialog proposes; the data row expects it to give
            // cessna_копия.cfg.
            QTest::mouseClick(dialog->ConfirmButton(), Qt::LeftButton);
        } else if (command == "delete") {
            QTest::mouseClick(form->ComboBox1->lineEdit(), Qt::LeftButton);
            // Delete pressed in the edit field would only erase text, so focus is first moved back
            // to Button1, and the comparison below makes sure it arrived there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), form->Button1);
            QTest::keyClick(form->Button1, Qt::Key_Delete);
            auto *question = Opened<QMessageBox>("DeleteQuestion");
            QVERIFY(question);
            QTest::mouseClick(Button(question, U8("Удалить")), Qt::LeftButton);
        } else if (command == "desktop shortcut") {
            ClickMenuCommand(form->DesktopShortcutAction);
        } else {
            // A misspelt data row fails here instead of passing as a command that did nothing.
            QFAIL(qPrintable("no such command: " + command));
        }
    }
};

}  // namespace

// The user's own copies beside the files that the program writes, named as people name
// them, survive every command: the program removes only temporary files of its own.
class TestUserFiles : public QObject {
    Q_OBJECT
private slots:
    // Runs after every row and waits for an open popup, such as a menu, to go away, so that it
    // cannot take the next row's input.
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWindowWait); }

    void userFilesSurviveEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        // Lists only what must differ afterwards; changes to other files of the program are not
        // checked.
        QTest::addColumn<QStringList>("written");  // files the command must change, make or remove
        const QString list = U8("Резервные копии/Список копий.ini");
        QTest::newRow("save the paths") << "save the paths" << QStringList{"MgrConfig.ini"};
        QTest::newRow("start") << "start" << QStringList{"aircraft/cessna.cfg", "mfs.cfg", list};
        QTest::newRow("create") << "create" << QStringList{"MgrConfig.ini", "aircraft/su27.cfg"};
        QTest::newRow("advanced settings") << "advanced settings" << QStringList{"aircraft/cessna.cfg"};
        QTest::newRow("transfer") << "transfer" << QStringList{"aircraft/cessna.cfg", list};
        QTest::newRow("restore") << "restore" << QStringList{"aircraft/cessna.cfg", list};
        QTest::newRow("rename") << "rename" << QStringList{"MgrConfig.ini", "aircraft/cessna.cfg", "aircraft/c172.cfg"};
        QTest::newRow("duplicate") << "duplicate" << QStringList{"MgrConfig.ini", U8("aircraft/cessna_копия.cfg")};
        QTest::newRow("delete") << "delete" << QStringList{"MgrConfig.ini", "aircraft/cessna.cfg", list};
        QTest::newRow("desktop shortcut") << "desktop shortcut" << QStringList{kShortcutFile};
    }

    void userFilesSurviveEveryCommand()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, written);
        UserFilesFixture f;
        const QMap<QString, QByteArray> before = f.OurFiles();

        f.Run(command);
        // A failed QVERIFY returns only from the function or lambda it stands in, so Run can come
        // back early. Stopping here keeps the first failure from being followed by misleading
        // ones.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(f.failures.reports, QStringList());
        const QMap<QString, QByteArray> after = f.OurFiles();
        // Without this check, a command that silently did nothing would leave the user's files
        // intact and pass.
        for (const QString &file : written)
            QVERIFY2(after[file] != before[file], qPrintable(file + " was not written"));
        for (auto file = f.userFiles.cbegin(); file != f.userFiles.cend(); ++file)
            QVERIFY2(ReadBytes(file.key()) == file.value(), qPrintable(file.key() + " was changed or removed"));
    }
};

HANGARSET_TEST_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
