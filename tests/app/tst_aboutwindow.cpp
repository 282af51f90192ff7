#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Picked from the context menu with the mouse, it names the program's version and licence
    // and the version and licence of the Qt it runs on, over the main window; Enter closes it.
    void ShownFromTheContextMenu()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({}, {});
        auto form = fixture.Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));

        ClickMenuCommand(form.get(), form->AboutAction);
        AboutWindow *about = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((about = OpenedWindow<AboutWindow>(form.get())) != nullptr, kWindowWait);
        QVERIFY(about->isModal());

        QStringList shown;
        for (const QLabel *label : about->findChildren<QLabel *>())
            shown.append(label->text());
        const QString text = shown.join('\n');
        QVERIFY2(text.contains(QString("Hangarset %1\n").arg(HANGARSET_VERSION)), qPrintable(text));
        QVERIFY2(text.contains(U8("Лицензия MIT")), qPrintable(text));
        QVERIFY2(text.contains(QString("Qt %1, ").arg(qVersion()) + U8("лицензия GNU LGPL версии 3")),
                 qPrintable(text));

        QPointer<AboutWindow> open(about);
        QVERIFY(QTest::qWaitForWindowActive(about, kWindowWait));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(open.isNull(), kWindowWait);  // closed and deleted
        QVERIFY(form->isVisible());
    }
};

HANGARSET_TEST_MAIN(AboutWindowTest)
#include "tst_aboutwindow.moc"
