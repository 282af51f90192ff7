/*
 * Clicks the buttons that choose paths or open configuration files, then checks the fields and the
 * calls that reached the platform. Most tests queue an answer for the file chooser or set fields
 * directly, click, and compare with the recorded calls, so no real dialog or program is started.
 * The last test uses the real platform instead, to check the message for a file that does not
 * exist.
 */
#include "app/MainWindow.h"
#include "app/controls/FileDialogs.h"
#include "platform/QtPlatform.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// Opens the window with no MgrConfig.ini written, so nothing is stored unless a test writes it.
// The window is declared after the base part it uses and is destroyed before it.
struct PathButtonsFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    PathButtonsFixture()
    {
        form = Open();
        form->show();
    }

    // Rows refer to buttons by name because the data functions run before any window exists. An
    // unlisted name gives null.
    QPushButton *Button(const QString &name) const
    {
        const QMap<QString, QPushButton *> buttons{{"Button1", form->Button1},
                                                   {"Button2", form->Button2},
                                                   {"Button4", form->Button4},
                                                   {"Button11", form->Button11}};
        return buttons.value(name);
    }
    // Pairs each chooser with the field it fills. The numbers do not always agree: Button11 fills
    // Edit5.
    QLineEdit *FieldOf(const QString &button) const
    {
        const QMap<QString, QLineEdit *> fields{
            {"Button1", form->Edit1}, {"Button2", form->Edit2}, {"Button4", form->Edit4}, {"Button11", form->Edit5}};
        return fields.value(button);
    }
    // The answer is queued before the click because the click asks for it at once. nullopt stands
    // for a cancelled dialog.
    void Choose(const QString &button, std::optional<QString> answer)
    {
        fileDialogs.nextChosenFiles.push_back(answer);
        QTest::mouseClick(Button(button), Qt::LeftButton);
    }
    // Leaves out the "choose" calls, so that tests of opening see only what was launched.
    QList<Call> Openings() const
    {
        QList<Call> openings;
        for (const Call &call : platform.calls) {
            if (call.what == "open")
                openings.append(call);
        }
        return openings;
    }
};

}  // namespace

class TestPathButtons : public QObject {
    Q_OBJECT
private slots:
    // Button2 stores the folder of the chosen file, the others the path itself.
    void choosersFillTheirField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("simulator configuration") << "Button1" << "/games/mfs/mfs.cfg" << "/games/mfs/mfs.cfg";
        QTest::newRow("aircraft directory") << "Button2" << "/cfg/one.cfg" << "/cfg";
        // The folder of a file in the root is "/", not an empty string.
        QTest::newRow("aircraft directory in the root") << "Button2" << "/one.cfg" << "/";
        QTest::newRow("simulator executable") << "Button4" << "/games/mfs/mfs" << "/games/mfs/mfs";
        QTest::newRow("weather executable") << "Button11" << U8("/игры/as/as") << U8("/игры/as/as");
        // The chosen path is taken as it is, whether or not the file exists.
        QTest::newRow("a file that does not exist") << "Button1" << "/new/typed.cfg" << "/new/typed.cfg";
#ifdef Q_OS_WIN
        // Only Windows treats the backslash as a separator, so these rows are built only there.
        QTest::newRow("drive letter") << "Button2" << R"(C:\Games\MFS\a.cfg)" << R"(C:\Games\MFS)";
        // The root of a drive keeps its trailing backslash; "D:" alone would mean the current
        // folder on that drive.
        QTest::newRow("drive root") << "Button2" << R"(D:\a.cfg)" << R"(D:\)";
        QTest::newRow("UNC share") << "Button2" << R"(\\server\share\cfg\a.cfg)" << R"(\\server\share\cfg)";
        QTest::newRow("Cyrillic folder") << "Button2" << U8(R"(D:\Ангар\Як\a.cfg)") << U8(R"(D:\Ангар\Як)");
        // clang-format on
#endif
    }

    void choosersFillTheirField()
    {
        QFETCH(QString, button);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        PathButtonsFixture f;
        // The platform hands over native paths; the rows are written with "/".
        f.Choose(button, QDir::toNativeSeparators(chosen));
        // The expected text is converted in the same way as the chosen path, so the rows hold on
        // every platform.
        shown = QDir::toNativeSeparators(shown);
        QCOMPARE(f.FieldOf(button)->text(), shown);
        QVERIFY(!QFile::exists(f.MgrPath()));  // nothing is saved
        QCOMPARE(f.failures.reports, QStringList());
    }

    void cancelChangesNothing()
    {
        PathButtonsFixture f;
        f.Choose("Button1", "/first/mfs.cfg");
        // Typed by hand and not accepted in a chooser, so it must survive the cancel and must not
        // become a preset.
        f.form->Edit4->setText("/typed/exe");
        f.Choose("Button4", std::nullopt);
        QCOMPARE(f.form->Edit4->text(), QString("/typed/exe"));
        f.Choose("Button11", "/as/as");
        // Every opening is preset with the path accepted last, whichever chooser took it.
        QCOMPARE(f.platform.calls,
                 (QList<Call>{{"choose", "", ""}, {"choose", "/first/mfs.cfg", ""}, {"choose", "/first/mfs.cfg", ""}}));
        // By now "/as/as" was the last accepted path, so it replaces "/first/mfs.cfg" as the
        // preset.
        f.Choose("Button2", std::nullopt);
        QCOMPARE(f.platform.calls.last(), (Call{"choose", "/as/as", ""}));
    }

    void editingTheSimulatorConfiguration_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("directory shown") << "/games/aircraft";
        QTest::newRow("empty directory") << "";
    }

    void editingTheSimulatorConfiguration()
    {
        QFETCH(QString, directory);
        PathButtonsFixture f;
        f.form->Edit1->setText("/games/mfs/mfs.cfg");
        f.form->Edit2->setText(directory);
        QTest::mouseClick(f.form->Button9, Qt::LeftButton);
        const QList<Call> openings = f.Openings();
        QCOMPARE(openings, (QList<Call>{{"open", "/games/mfs/mfs.cfg", directory}}));
        // QString treats null and empty as equal, so the comparison above cannot tell them apart
        // and the difference needs its own check.
        QVERIFY(!openings[0].other.isNull());  // an empty directory, not none
    }

    void editingTheAircraftConfiguration_data()
    {
        QTest::addColumn<bool>("directoryStored");
        QTest::addColumn<QString>("fileName");
        // "<dir>" stands for the fixture's aircraft folder, whose real path is known only once the
        // test runs.
        QTest::addColumn<QString>("opened");
        // clang-format off
        QTest::newRow("stored directory and file name") << true << "a.cfg" << "<dir>/a.cfg";
        QTest::newRow("empty file name") << true << "" << "<dir>/";
        // With no stored directory only the separator is left in front of the file name.
        QTest::newRow("nothing stored") << false << "a.cfg" << "/a.cfg";
        // clang-format on  // "/" stands for the separator
    }

    void editingTheAircraftConfiguration()
    {
        QFETCH(bool, directoryStored);
        QFETCH(QString, fileName);
        QFETCH(QString, opened);
        PathButtonsFixture f;
        // Written after the window has opened, so the directory has to be looked up when the
        // button is clicked.
        if (directoryStored)
            f.WriteMgr({"A"}, {"a.cfg"});
        // Must not appear in the opened path: the directory comes from what is stored, while the
        // file name comes from the field as shown.
        f.form->Edit2->setText("/shown/but/not/saved");
        f.form->Edit3->setText(fileName);
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        const QList<Call> openings = f.Openings();
        // Separators are converted before "<dir>" is filled in, so the folder's path goes in
        // unchanged.
        const QString expected = QDir::toNativeSeparators(opened).replace("<dir>", f.AircraftDir());
        QCOMPARE(openings, (QList<Call>{{"open", expected, QString()}}));
        QVERIFY(openings[0].other.isNull());  // no working directory at all
    }

    void failedOpeningIsReported()
    {
        PathButtonsFixture f;
        // Has no final full stop; the report expected below ends with one, added on the way to the
        // user.
        f.platform.launchFailure = "Cannot open \"/x.cfg\": no program is associated with it";
        f.form->Edit1->setText("/x.cfg");
        QTest::mouseClick(f.form->Button9, Qt::LeftButton);
        QCOMPARE(f.failures.reports, QStringList{"Cannot open \"/x.cfg\": no program is associated with it."});
        QVERIFY(f.form->isVisible());
    }

    void realOpeningOfAMissingFileNamesIt()
    {
        QtPlatform platform;
        SystemFileDialogs fileDialogs;
        // Serves only to supply paths; the window below gets the real platform and dialogs.
        MainWindowFixture fixture;
        // Declared after the platform and dialogs it is given, so it is destroyed before them.
        TForm1 form(fixture.ExecutablePath(), platform, fileDialogs);
        form.show();
        form.Edit1->setText(fixture.Path("missing.cfg"));
        // In place before the click, which is when the failure is reported.
        FailureRecorder failures;
        QTest::mouseClick(form.Button9, Qt::LeftButton);
        QCOMPARE(failures.reports.size(), 1);
        // The full path must appear in the report, so the user can tell which file was meant.
        QVERIFY(failures.reports[0].contains(fixture.Path("missing.cfg")));
        QVERIFY(failures.reports[0].contains(U8("такого файла нет")));
    }
};

HANGARSET_TEST_MAIN(TestPathButtons)
#include "tst_pathbuttons.moc"
