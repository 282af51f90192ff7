#include "app/ProgressWindow.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

namespace {

// Tells the window of file after file, as a long command does, until it asks to stop, the
// window has shown, or the files run out; returns the number told.
int TellUntil(const ValuesProgress &callback, ValuesStep step, bool &goOn, const std::function<bool()> &done)
{
    int file = 0;
    for (goOn = true; goOn && !done() && file < 1000000; ++file) {
        goOn = callback(step, file, 1000000);
        QTest::qWait(2);
    }
    return file;
}

}  // namespace

// The progress window of a command on many files, as a person sees it: it shows after half a
// second, "Отмена" stops the command while nothing is renamed, and is gone once the renames
// begin.
class ProgressWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cancelStopsTheCommandBeforeTheRenames()
    {
        QWidget parent;
        parent.show();
        ProgressWindow progress(&parent);
        const ValuesProgress callback = progress.Callback();
        bool goOn = true;
        TellUntil(callback, ValuesStep::Writing, goOn, [&] { return progress.Dialog().isVisible(); });
        QVERIFY(goOn);
        QVERIFY(progress.Dialog().labelText().contains(QString::fromUtf8("Запись новых файлов")));
        QPushButton *cancel = progress.Dialog().findChild<QPushButton *>();
        QVERIFY(cancel && cancel->isVisible());
        QCOMPARE(cancel->text(), QString::fromUtf8("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!callback(ValuesStep::Writing, 1, 2));  // the command asked to stop
    }

    void renamesCannotBeStopped()
    {
        QWidget parent;
        parent.show();
        ProgressWindow progress(&parent);
        const ValuesProgress callback = progress.Callback();
        bool goOn = true;
        TellUntil(callback, ValuesStep::Writing, goOn, [&] { return progress.Dialog().isVisible(); });
        QVERIFY(goOn);
        QVERIFY(callback(ValuesStep::Placing, 0, 10));
        QTRY_VERIFY_WITH_TIMEOUT(progress.Dialog().findChildren<QPushButton *>().isEmpty(), kWindowWait);
        QVERIFY(progress.Dialog().labelText().contains(QString::fromUtf8("Замена файлов: 0 из 10")));
        QTest::keyClick(&progress.Dialog(), Qt::Key_Escape);
        QVERIFY(callback(ValuesStep::Placing, 1, 10));
    }
};

HANGARSET_TEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
