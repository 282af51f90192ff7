/*
 * Opens the dialog TForm2 over a main window TForm1 whose single configuration is a small file,
 * and checks what the fields show and what closing stores. Values go from the file into the five
 * fields when the dialog is made, and back into the file in one write when it closes. A failed
 * write is reported and keeps the dialog open; a further failure asks whether to close without
 * saving. If the configuration has no file, closing reports that and creates none. FailureRecorder
 * collects the reports for the tests to compare.
 */
#include "app/AdvancedSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "support/FailureRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/Question.h"
#include "support/TabOrder.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Parallel to kSections: entry i of both names the key of field i + 1. Stored() and Shown() return
// values in this same order, so 280, 35, 8, 4, 8 reads as one value per key from left to right.
const QStringList kKeys{"TEXTURE_BANDWIDTH_MULT", "UPPER_FRAMERATE_LIMIT", "TextureMaxLoad", "TERRAIN_DEFAULT_RADIUS",
                        "TERRAIN_EXTENDED_RADIUS"};
const QStringList kSections{"DISPLAY", "DISPLAY", "DISPLAY", "TERRAIN", "TERRAIN"};

// One configuration "A" whose file holds the given dialog lines (and no other tuned key).
struct DialogFixture : MainWindowFixture {
    // Tests that make a TForm2 themselves declare it after the fixture, so the dialog is destroyed
    // first, while the window it was given still exists.
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;

    explicit DialogFixture(const QByteArray &display = "", const QByteArray &terrain = "")
    {
        WriteMgr({"A"}, {"a.cfg"});
        QDir().mkpath(AircraftDir());
        // Each line passed in must bring its own line end, since the next section header follows
        // directly. [OTHER] stands last to show that new keys go into their own sections and that
        // foreign lines survive.
        WriteBytes(File(), "[DISPLAY]\r\n" + display + "[TERRAIN]\r\n" + terrain + "[OTHER]\r\nKEEP=1\r\n");
        form = Open();
        form->show();
    }

    QString File() const { return AircraftPath("a.cfg"); }

    // Reads the file anew on each call, so it sees what is on disk and not what a window holds. A
    // key that is missing or no integer gives -999, which no field can store, as their range
    // starts at 0.
    QList<int> Stored() const
    {
        const TIniFile file(File());
        QList<int> values;
        for (int i = 0; i < 5; ++i)
            values.append(file.ReadInteger(kSections[i], kKeys[i], -999));
        return values;
    }
};

// Value() replaces text that is no integer with the field's minimum, so this call can change a
// field that holds letters.
QList<int> Shown(TForm2 &dialog)
{
    return {dialog.CSpinEdit1->Value(), dialog.CSpinEdit2->Value(), dialog.CSpinEdit3->Value(),
            dialog.CSpinEdit4->Value(), dialog.CSpinEdit5->Value()};
}

}  // namespace

class TestAdvancedSettings : public QObject {
    Q_OBJECT
private slots:
    void missingKeysShowDefaultsAndClosingAddsThem()
    {
        DialogFixture f;
        TForm2 dialog(*f.form);
        QCOMPARE(Shown(dialog), (QList<int>{280, 35, 8, 4, 8}));
        dialog.show();
        QVERIFY(dialog.close());
        QCOMPARE(f.Stored(), (QList<int>{280, 35, 8, 4, 8}));
        // The whole file is compared: each new key stands at the end of its own section, in the
        // order of the fields, and [OTHER] is unchanged.
        QCOMPARE(ReadBytes(f.File()),
                 QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=280\r\nUPPER_FRAMERATE_LIMIT=35\r\n"
                            "TextureMaxLoad=8\r\n[TERRAIN]\r\nTERRAIN_DEFAULT_RADIUS=4\r\n"
                            "TERRAIN_EXTENDED_RADIUS=8\r\n[OTHER]\r\nKEEP=1\r\n"));
        QCOMPARE(f.failures.reports, QStringList());
    }

    void storedValuesShownAndStoredInRange()
    {
        DialogFixture f("TEXTURE_BANDWIDTH_MULT=1200\r\nUPPER_FRAMERATE_LIMIT=-5\r\nTextureMaxLoad=0x10\r\n",
                        "TERRAIN_DEFAULT_RADIUS=7.5\r\nTERRAIN_EXTENDED_RADIUS=9\r\n");
        TForm2 dialog(*f.form);
        // 1200 comes down to 999, -5 up to 0, and 0x10 is 16. 7.5 is no integer, so that field
        // shows its default 4; 9 is kept.
        QCOMPARE(Shown(dialog), (QList<int>{999, 0, 16, 4, 9}));
        dialog.show();
        dialog.close();
        // No field was touched, yet closing stores what the fields show, so the corrected values
        // replace those in the file.
        QCOMPARE(f.Stored(), (QList<int>{999, 0, 16, 4, 9}));
    }

    void stepsAndTypedLetters()
    {
        DialogFixture f;
        TForm2 dialog(*f.form);
        dialog.show();
        QTest::keyClick(dialog.CSpinEdit1->Editor(), Qt::Key_Up);
        QTest::keyClick(dialog.CSpinEdit2->Editor(), Qt::Key_Up);
        QTest::keyClick(dialog.CSpinEdit3->Editor(), Qt::Key_Down);
        QTest::mouseClick(dialog.CSpinEdit4->UpButton(), Qt::LeftButton);
        dialog.CSpinEdit5->Editor()->setText("many");
        dialog.close();
        // From the defaults: 280 + 10, 35 + 1, 8 - 1 and 4 + 1. The letters in the last field give
        // its minimum 0, not the default 8 that a missing key would get.
        QCOMPARE(f.Stored(), (QList<int>{290, 36, 7, 5, 0}));
    }

    // A sizeable window like any other, with system menu, minimize and maximize buttons.
    void hasTheWindowButtonsOfAnyWindow()
    {
        DialogFixture f;
        TForm2 dialog(*f.form);
        const Qt::WindowFlags flags = dialog.windowFlags();
        for (const Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY2(flags.testFlag(hint), qPrintable(QString::number(hint, 16)));
        // Qt fixes a window's size by making its minimum and maximum equal, so the difference
        // shows that this one can be resized.
        QVERIFY(dialog.minimumSize() != dialog.maximumSize());
    }

    void tabOrderStartsWithTheFrameRate()
    {
        DialogFixture f;
        TForm2 dialog(*f.form);
        // The second field comes before the first here, unlike in the lists of keys and values,
        // which go by field number.
        const QList<QWidget *> expected{dialog.CSpinEdit2, dialog.CSpinEdit1, dialog.CSpinEdit3, dialog.CSpinEdit4,
                                        dialog.CSpinEdit5};
        QCOMPARE(TabOrder(&dialog, expected), expected);
    }

    void everyWayOfClosingWrites_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void everyWayOfClosingWrites()
    {
        QFETCH(QString, how);
        DialogFixture f;
        TForm2 dialog(*f.form);
        dialog.show();
        // 60 differs from the default 35, so finding it in the file proves that this way of
        // closing wrote the field.
        dialog.CSpinEdit2->SetValue(60);
        if (how == "close")
            dialog.close();
        else
            QTest::keyClick(dialog.CSpinEdit2->Editor(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.Stored()[1], 60);
    }

    // A close that cannot write keeps the dialog open with the values as set; the next
    // close writes them all once the file can take them.
    void closingAgainWritesOnceTheFileCanBeWritten()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no file size limit that makes a write fail part-way");
#else
        DialogFixture f;
        TForm2 dialog(*f.form);
        dialog.show();
        // Changes 35 to 36, a value that the failed close must keep for the next one.
        QTest::keyClick(dialog.CSpinEdit2->Editor(), Qt::Key_Up);
        // The limit below is the present size plus these two lines and 4 bytes. The third line,
        // "TextureMaxLoad=8" with its line end, takes 18 bytes, so a write of all five keys must
        // fail.
        const QByteArray twoLines = "TEXTURE_BANDWIDTH_MULT=280\r\nUPPER_FRAMERATE_LIMIT=36\r\n";
        {
            // Room for two of the five keys: the five go in one write, so none is written.
            FileSizeLimit limit(rlim_t(ReadBytes(f.File()).size() + twoLines.size() + 4));
            // The limit holds only inside this block; the Escape after it meets a file that can
            // grow again.
            QTest::keyClick(dialog.CSpinEdit1->Editor(), Qt::Key_Escape);
        }
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].startsWith("Unable to write to " + f.File()), qPrintable(f.failures.reports[0]));
        QVERIFY2(f.failures.reports[0].contains(U8("Закройте окно ещё раз, чтобы повторить запись")),
                 qPrintable(f.failures.reports[0]));
        QVERIFY(dialog.isVisible());
        // Even the two keys that had room are absent: a failed write leaves none of the five
        // behind.
        QCOMPARE(f.Stored(), (QList<int>{-999, -999, -999, -999, -999}));

        QTest::keyClick(dialog.CSpinEdit1->Editor(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.Stored(), (QList<int>{280, 36, 8, 4, 8}));
        QCOMPARE(f.failures.reports.size(), 1);
#endif
    }

    // While the file stays unwritable, each further close asks whether to leave without
    // saving: "Нет" keeps the dialog open, "Да" closes it and writes nothing.
    void failingAgainAsksWhetherToCloseWithoutSaving()
    {
        DialogFixture f;
        TForm2 dialog(*f.form);
        dialog.show();
        // Kept to prove at the end that closing without saving left the file as it was.
        const QByteArray before = ReadBytes(f.File());
        QFile::setPermissions(f.File(), QFileDevice::ReadOwner);
        // The first failure only reports. The question comes from the second failed close on, so
        // the order of the closes matters here.
        QTest::keyClick(dialog.CSpinEdit1->Editor(), Qt::Key_Escape);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY(dialog.isVisible());

        Question question;
        // The answer has to be arranged before the key that brings the question up, because the
        // close waits for it.
        question.AnswerWhenShown(U8("Нет"));
        QTest::keyClick(dialog.CSpinEdit1->Editor(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(question.shown, kWindowWait);
        QCOMPARE(question.title, QString("Hangarset"));
        QVERIFY2(question.text.contains(f.File()) && question.text.endsWith(U8("Закрыть окно без сохранения?")),
                 qPrintable(question.text));
        QCOMPARE(question.buttons, (QStringList{U8("Да"), U8("Нет")}));
        QVERIFY(dialog.isVisible());

        Question again;
        again.AnswerWhenShown(U8("Да"));
        // Closes by close() where the step before used Escape: both ways ask the question.
        dialog.close();
        QTRY_VERIFY_WITH_TIMEOUT(again.shown, kWindowWait);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ReadBytes(f.File()), before);
        // Still the report of the first failure; the later ones were put as questions and added no
        // report.
        QCOMPARE(f.failures.reports.size(), 1);
    }

    // A configuration without a file: the dialog shows the defaults, and its close reports
    // that the file does not exist, writes nothing and closes. The start is then refused as
    // before: no file of five keys stands in for the configuration and replaces the
    // simulator's.
    void closingMakesNoMissingFile_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("registered name whose file is gone") << true;
        QTest::newRow("name that is not registered") << false;
    }

    void closingMakesNoMissingFile()
    {
        QFETCH(bool, registered);
        DialogFixture f;
        const QString simulator = f.Path("mfs.cfg");
        WriteBytes(simulator, "[CONTROLS]\r\nPAN_RATE=650\r\n[OTHER]\r\nMANY=1\r\n");
        MakeProgramFile(f.Path("mfs.exe"));
        // The register now also names the simulator's configuration and program, so that the start
        // at the end has something it could replace and run if it were not refused.
        f.WriteMgr({"A"}, {"a.cfg"}, "0",
                   U8("Конфиг MFS=") + simulator + U8("\r\nExe файл MFS=") + f.Path("mfs.exe") + "\r\n");
        QFile::remove(f.File());
        // The new window is made before the old one is destroyed, and it opens with the
        // configuration's file already gone.
        f.form = f.Open();
        f.form->show();
        if (!registered) {
            // Typing a name that is not in the register moves the window from A to the path that
            // stands for no configuration.
            QTest::mouseClick(f.form->ComboBox1->lineEdit(), Qt::LeftButton);
            Type(f.form->ComboBox1->lineEdit(), "B");
        }
        const QString missing = registered ? f.File() : f.NoAircraftPath();
        QCOMPARE(f.form->CfgIni->FileName(), missing);

        QList<int> shown;
        bool closedByEscape = false;
        // The click on Button10 returns only when the modal dialog has closed, so the work inside
        // the dialog is queued beforehand and runs in its event loop. The results go into outer
        // variables and are compared after the click.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = Shown(*dialog);
            QTest::keyClick(dialog->CSpinEdit1->Editor(), Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
            // If Escape did not close the dialog, this ends it, so that the click returns and the
            // test fails instead of hanging.
            if (!closedByEscape)
                dialog->done(0);
        });
        QTest::mouseClick(f.form->Button10, Qt::LeftButton);
        QVERIFY(closedByEscape);
        QCOMPARE(shown, (QList<int>{280, 35, 8, 4, 8}));
        QCOMPARE(f.failures.reports,
                 QStringList{U8("Значения не записаны: файла конфигурации ЛА \"%1\" нет.").arg(missing)});
        // The folder must be empty: neither a configuration nor a temporary file was left by the
        // close.
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        // The start is refused with a second report that names the missing file; the simulator's
        // bytes stay the same and the platform gets no call.
        QTest::mouseClick(f.form->Button3, Qt::LeftButton);
        QCOMPARE(f.failures.reports.size(), 2);
        QVERIFY2(f.failures.reports[1].contains(missing), qPrintable(f.failures.reports[1]));
        QCOMPARE(ReadBytes(simulator), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n[OTHER]\r\nMANY=1\r\n"));
        QCOMPARE(f.platform.calls, QList<RecordingPlatform::Call>());
    }

    void buttonOpensAFreshDialogEachTime()
    {
        DialogFixture f("TEXTURE_BANDWIDTH_MULT=100\r\n");
        QList<int> seen;
        auto closeWhenShown = [&](int newValue) {
            // newValue is captured by copy because the timer fires after this lambda has returned
            // and its parameter is gone; the rest outlives the timer and is captured by reference.
            QTimer::singleShot(0, this, [&, newValue] {
                auto *dialog = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                seen.append(dialog->CSpinEdit1->Value());
                dialog->CSpinEdit1->SetValue(newValue);
                dialog->close();
            });
        };
        closeWhenShown(500);
        QTest::mouseClick(f.form->Button10, Qt::LeftButton);
        // Changes the file behind the window's back. The replacement finds its text only if the
        // first close stored 500, and the second dialog shows 120 only if it reads the file again.
        WriteBytes(f.File(), ReadBytes(f.File()).replace("TEXTURE_BANDWIDTH_MULT=500", "TEXTURE_BANDWIDTH_MULT=120"));
        closeWhenShown(130);
        QTest::mouseClick(f.form->Button10, Qt::LeftButton);
        QCOMPARE(seen, (QList<int>{100, 120}));
        QCOMPARE(f.Stored()[0], 130);
        QCOMPARE(f.failures.reports, QStringList());
    }
};

HANGARSET_TEST_MAIN(TestAdvancedSettings)
#include "tst_advancedsettingsdialog.moc"
