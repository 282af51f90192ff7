#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/controls/FileDialogs.h"
#include "platform/QtPlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QTest>

// The application object is made here with Qt's own command-line options, as a user might
// start the program; it must ignore them all.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsChangeNothing()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        MainWindowFixture fixture;
        auto form = fixture.Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), kWindowWait));
        QCOMPARE(form->windowTitle(), QString("Hangarset "));
        QCOMPARE(form->size(), QSize(TForm1::kWidth, TForm1::kCollapsedHeight));
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
    }

    // The program's own path comes from Qt with "/" on every system; the settings file is
    // looked for beside it, in the executable's own folder.
    void settingsFileLiesBesideTheExecutable()
    {
        QtPlatform platform;
        SystemFileDialogs fileDialogs;
        TForm1 form(QtPlatform::ExecutablePath(), platform, fileDialogs);
        const QString expected = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/MgrConfig.ini");
        QCOMPARE(form.MgrIni->FileName(), expected);
    }
};

int main(int, char **argv)
{
    LogTestsToStandardOutput();
    char reverse[] = "-reverse", title[] = "-qwindowtitle", titleValue[] = "Foo", geometry[] = "-qwindowgeometry",
         geometryValue[] = "500x300";
    char *arguments[] = {argv[0], reverse, title, titleValue, geometry, geometryValue, nullptr};
    THangarsetApplication app(6, arguments);
    TestApplication test;
    return QTest::qExec(&test, 1, argv);
}

#include "tst_application.moc"
