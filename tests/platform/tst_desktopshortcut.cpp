#include "platform/DesktopShortcut.h"
#include "settings/Exception.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>
#endif

namespace {

// A name with every character that quoting rules treat specially.
const QString kAwkwardName = U8("Як \"52\" $HOME `x` \\ 100% 'a'");

Platform::Shortcut MakeShortcut(const QString &executable, const QString &name)
{
    return {U8("MFS — ") + name, executable, {"--start", name}, U8("Запустить MFS")};
}

#ifdef Q_OS_WIN
struct LinkContents {
    QString path, arguments, directory;
};

LinkContents ReadLink(const QString &file)
{
    LinkContents contents;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))) {
        IPersistFile *persist = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist)))) {
            if (SUCCEEDED(persist->Load(reinterpret_cast<LPCWSTR>(file.utf16()), STGM_READ))) {
                wchar_t buffer[INFOTIPSIZE];
                if (SUCCEEDED(link->GetPath(buffer, INFOTIPSIZE, nullptr, 0)))
                    contents.path = QString::fromWCharArray(buffer);
                if (SUCCEEDED(link->GetArguments(buffer, INFOTIPSIZE)))
                    contents.arguments = QString::fromWCharArray(buffer);
                if (SUCCEEDED(link->GetWorkingDirectory(buffer, INFOTIPSIZE)))
                    contents.directory = QString::fromWCharArray(buffer);
            }
            persist->Release();
        }
        link->Release();
    }
    return contents;
}

// The arguments as the started program receives them.
QStringList SplitAsWindowsDoes(const QString &arguments)
{
    int count = 0;
    const QString line = "program.exe " + arguments;
    LPWSTR *split = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(line.utf16()), &count);
    QStringList result;
    for (int i = 1; i < count; ++i)
        result.append(QString::fromWCharArray(split[i]));
    LocalFree(split);
    return result;
}
#endif

} // namespace

class TestDesktopShortcut : public QObject {
    Q_OBJECT
private slots:
    void baseName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("plain") << U8("MFS — Як-52") << U8("MFS — Як-52");
        QTest::newRow("Windows' reserved characters") << "a/b\\c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
        QTest::newRow("trailing dots and blanks") << "MFS A. . " << "MFS A";
        QTest::newRow("control character") << QString("A\tB") << "A_B";
        QTest::newRow("nothing left") << " . " << "Hangarset";
    }

    void baseName()
    {
        QFETCH(QString, title);
        QFETCH(QString, baseName);
        QCOMPARE(ShortcutBaseName(title), baseName);
    }

#ifdef Q_OS_WIN
    // The link starts the program in its folder with the arguments as given.
    void windowsLink()
    {
        QTemporaryDir dir;
        const QString folder = QDir::toNativeSeparators(dir.filePath(U8("Рабочий стол")));
        const QString program = QDir::toNativeSeparators(dir.filePath(U8("Hangar set\\hangarset.exe")));
        MakeProgramFile(program);
        const QString path = WriteDesktopShortcut(folder, MakeShortcut(program, kAwkwardName + "\\"));
        QCOMPARE(QFileInfo(path).fileName(), ShortcutBaseName(U8("MFS — ") + kAwkwardName + "\\") + ".lnk");
        const LinkContents link = ReadLink(path);
        QCOMPARE(link.path.toLower(), program.toLower());
        QCOMPARE(SplitAsWindowsDoes(link.arguments), (QStringList{"--start", kAwkwardName + "\\"}));
        QCOMPARE(link.directory.toLower(), QFileInfo(program).absolutePath().replace('/', '\\').toLower());
        // A second one of the same name replaces it, and leaves nothing else behind.
        WriteDesktopShortcut(folder, MakeShortcut(program, kAwkwardName + "\\"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }
#else
    // Exec quotes every argument, escapes what quoting reserves and doubles "%"; the string
    // escapes then double each backslash.
    void desktopEntry()
    {
        const QByteArray text = DesktopEntryText(MakeShortcut("/opt/Hangar set/hangarset", kAwkwardName), "hangarset");
        QCOMPARE(QString::fromUtf8(text),
                 U8("[Desktop Entry]\nType=Application\nVersion=1.4\nName=MFS — Як \"52\" $HOME `x` \\\\ 100% 'a'\n"
                    "Comment=Запустить MFS\n"
                    "Exec=\"/opt/Hangar set/hangarset\" \"--start\" \"Як \\\\\"52\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\ 100%% 'a'\"\n"
                    "Icon=hangarset\nTerminal=false\n"));
    }

    // The file is written executable and passes the desktop's own check.
    void desktopFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Desktop");
        const QString path = WriteDesktopShortcut(folder, MakeShortcut("/usr/bin/hangarset", kAwkwardName));
        QCOMPARE(QFileInfo(path).fileName(), ShortcutBaseName(U8("MFS — ") + kAwkwardName) + ".desktop");
        QVERIFY(QFileInfo(path).isExecutable());
        QCOMPARE(ReadBytes(path), DesktopEntryText(MakeShortcut("/usr/bin/hangarset", kAwkwardName), "hangarset"));
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QProcess validate;
        validate.start(validator, {path});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }

    // A desktop that reads the entry starts the program with the arguments as given.
    void desktopStartsTheProgramWithTheArguments()
    {
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        QTemporaryDir dir;
        const QString program = dir.filePath("Hangar set/record_launch");
        QDir().mkpath(dir.filePath("Hangar set"));
        QVERIFY(QFile::copy(RECORD_LAUNCH_PATH, program));
        const QString path = WriteDesktopShortcut(dir.filePath("Desktop"), MakeShortcut(program, kAwkwardName));
        QProcess launch;
        launch.setWorkingDirectory(dir.path());
        launch.start(gio, {"launch", path});
        QVERIFY(launch.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("launch-record.txt")), 20000);
        const QStringList lines = QString::fromUtf8(ReadBytes(dir.filePath("launch-record.txt"))).split('\n');
        QCOMPARE(lines.mid(1, 2), (QStringList{"--start", kAwkwardName}));
    }
#endif

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("file");
        WriteBytes(file, "x");
        try {
            WriteDesktopShortcut(QDir::toNativeSeparators(file + "/Desktop"), MakeShortcut("hangarset", "A"));
            QFAIL("not refused");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(U8("Не удалось создать ярлык")), qPrintable(e.Message()));
        }
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestDesktopShortcut)
#include "tst_desktopshortcut.moc"
