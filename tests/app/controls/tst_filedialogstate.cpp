#include "app/controls/ChooseFileDialog.h"
#include "app/controls/FileDialogs.h"
#include "platform/RussianQt.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr int kWindowWait = 20000;

// The user's folders of the test: HOME and XDG_CONFIG_HOME point into an empty temporary
// folder before the application object is made, so that Qt reads them from there.
QTemporaryDir *gHome = nullptr;

QStringList HomeEntries()
{
    QStringList entries;
    QDirIterator files(gHome->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        entries.append(QDir(gHome->path()).relativeFilePath(files.next()));
    return entries;
}

#ifdef Q_OS_WIN
// What `reg query HKCU\Software\QtProject` reads.
bool QtProjectKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QtProject", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The system's file dialog that this thread shows, if it is up.
HWND SystemDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && wcscmp(name, L"#32770") == 0) {
                *reinterpret_cast<HWND *>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
#endif

// A path as the system compares it: Windows ignores letter case.
QString Cased(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toLower();
#else
    return path;
#endif
}

// Answers the file dialog as a user does once it is up: Escape, or Enter on the name that
// stands typed in. Whatever goes wrong, the dialog is closed, so the test never hangs.
void AnswerWhenShown(bool choose, bool &answered)
{
    QTimer::singleShot(0, qApp, [choose, &answered] {
#ifdef Q_OS_WIN
        HWND dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = SystemDialog()) != nullptr, kWindowWait);
        // The key goes to the control that has the focus, as a key pressed does; the dialog
        // takes Escape and Enter from any of its controls.
        HWND focus = GetFocus();
        if (!focus || !IsChild(dialog, focus))
            focus = dialog;
        const WPARAM key = choose ? VK_RETURN : VK_ESCAPE;
        const UINT scan = MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC);
        PostMessageW(focus, WM_KEYDOWN, key, LPARAM(1 | (scan << 16)));
        PostMessageW(focus, WM_KEYUP, key, LPARAM(1 | (scan << 16) | (3u << 30)));
        answered = true;
#else
        QFileDialog *dialog = nullptr;
        const auto closeAnyway = qScopeGuard([&dialog, &answered] {
            if (dialog && !answered)
                dialog->reject();
        });
        QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())),
                                 kWindowWait);
        QVERIFY(QTest::qWaitForWindowActive(dialog, kWindowWait));
        // The dialog puts the focus in its name field.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isAncestorOf(QApplication::focusWidget()), kWindowWait);
        QTest::keyClick(QApplication::focusWidget(), choose ? Qt::Key_Return : Qt::Key_Escape);
        answered = true;
#endif
    });
}

}  // namespace

// The file dialog keeps nothing of its state outside the program's folders: on Linux no
// ~/.config/QtProject.conf (nor its folder, lock or temporary file), on Windows no registry
// key HKCU\Software\QtProject, whether the user cancels or chooses.
class TestFileDialogState : public QObject {
    Q_OBJECT
private slots:
    // A bare dialog of Qt's writes its state where the test looks: the test can see the fault.
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // The tests run in a Wine prefix of their own (scripts/windows/wine-env.sh): only a
        // test of this program can have made the key.
        QVERIFY2(!QtProjectKeyExists(), "HKCU\\Software\\QtProject is there before any dialog of this test");
#else
        QCOMPARE(HomeEntries(), QStringList());
        {
            QFileDialog bare;
            bare.setOption(QFileDialog::DontUseNativeDialog);
        }
        QVERIFY2(HomeEntries().contains(".config/QtProject.conf"), qPrintable(HomeEntries().join(", ")));
        QVERIFY(QDir(gHome->filePath(".config")).removeRecursively());
#endif
    }

    void nothingWrittenOutside_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("preset");  // in the test's folder
        QTest::newRow("open, Escape") << false << false << "mfs.cfg";
        QTest::newRow("open, Enter") << false << true << "mfs.cfg";
        QTest::newRow("save, Escape") << true << false << "copy.cfg";
        QTest::newRow("save, Enter") << true << true << "copy.cfg";
    }

    void nothingWrittenOutside()
    {
        QFETCH(bool, save);
        QFETCH(bool, choose);
        QFETCH(QString, preset);
        QTemporaryDir dir;
        WriteBytes(dir.filePath("mfs.cfg"), "[CONTROLS]\r\n");
        const QString path = QDir::toNativeSeparators(dir.filePath(preset));
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner, kWindowWait));

        SystemFileDialogs dialogs;
        bool answered = false;
        AnswerWhenShown(choose, answered);
        const std::optional<QString> chosen =
            save ? dialogs.ChooseFileToSave(&owner, path) : dialogs.ChooseFile(&owner, path);
        QVERIFY(answered);
        QCOMPARE(chosen.has_value(), choose);
        if (chosen)
            QCOMPARE(Cased(*chosen), Cased(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mfs.cfg"});  // it only chose
#ifdef Q_OS_WIN
        QVERIFY2(!QtProjectKeyExists(), "the dialog made HKCU\\Software\\QtProject");
#else
        QCOMPARE(HomeEntries(), QStringList());
#endif
    }
};

int main(int argc, char **argv)
{
    LogTestsToStandardOutput();
    QTemporaryDir home;
    gHome = &home;
#ifndef Q_OS_WIN
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
#endif
    QApplication app(argc, argv);
    UseRussianForQt();
    TestFileDialogState test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filedialogstate.moc"
