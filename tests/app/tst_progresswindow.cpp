#include "app/ProgressWindow.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

namespace {

// A progress window over a window, told of file after file being written, as a long command
// tells it, until it shows.
struct ShownProgress {
    QWidget parent;
    ProgressWindow progress{&parent};
    const ValuesProgress callback = progress.Callback();

    // False when the window asked to stop before it showed.
    bool TellUntilShown()
    {
        parent.show();
        for (int file = 0; !progress.Dialog().isVisible() && file < 1000000; ++file) {
            if (!callback(ValuesStep::Writing, file, 1000000))
                return false;
            QTest::qWait(2);
        }
        return progress.Dialog().isVisible();
    }
};

}  // namespace

// The progress window of a command on many files, as a person sees it: it shows after half a
// second, "Отмена" stops the command while nothing is renamed, and is gone once the renames
// begin.
class ProgressWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cancelStopsTheCommandBeforeTheRenames()
    {
        ShownProgress shown;
        QVERIFY(shown.TellUntilShown());
        QVERIFY(shown.progress.Dialog().labelText().contains(QString::fromUtf8("Запись новых файлов")));
        QPushButton *cancel = shown.progress.Dialog().findChild<QPushButton *>();
        QVERIFY(cancel && cancel->isVisible());
        QCOMPARE(cancel->text(), QString::fromUtf8("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!shown.callback(ValuesStep::Writing, 1, 2));  // the command asked to stop
    }

    void renamesCannotBeStopped()
    {
        ShownProgress shown;
        QVERIFY(shown.TellUntilShown());
        QVERIFY(shown.callback(ValuesStep::Placing, 0, 10));
        QTRY_VERIFY_WITH_TIMEOUT(shown.progress.Dialog().findChildren<QPushButton *>().isEmpty(), kWindowWait);
        QVERIFY(shown.progress.Dialog().labelText().contains(QString::fromUtf8("Замена файлов: 0 из 10")));
        QTest::keyClick(&shown.progress.Dialog(), Qt::Key_Escape);
        QVERIFY(shown.callback(ValuesStep::Placing, 1, 10));
    }
};

HANGARSET_TEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
