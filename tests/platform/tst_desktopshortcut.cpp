/*
 * Checks shortcuts from title to started program: titles become file names, shortcuts are written
 * into temporary folders, and the files are read back as the system would start them. Reading
 * differs by platform, a shell link loaded through COM on Windows and an Exec line parsed by
 * DesktopEntryCommand elsewhere. StartedBy and StartCommand bring both to one list of program and
 * arguments, so the tests of naming and replacing run on either system with their own expected
 * names. The remaining platform tests look at the link's fields or the entry's exact text, and
 * pass the entry to desktop tools where these are installed.
 */
#include "platform/DesktopShortcut.h"
#include "platform/Exception.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QHash>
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

// The name goes into the title, which decides the file name, and also into the second argument.
// Two shortcuts whose file names meet can therefore still be told apart by what they start.
Platform::Shortcut MakeShortcut(const QString &executable, const QString &name)
{
    return {U8("MFS — ") + name, executable, {"--start", name}, U8("Запустить MFS")};
}

#ifdef Q_OS_WIN
struct LinkContents {
    QString path, arguments, directory;
};

// Loads the link through the shell's own object. A step that fails is not reported but leaves its
// fields empty, so an unreadable link shows up as a mismatch in the caller's comparison.
LinkContents ReadLink(const QString &file)
{
    LinkContents contents;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))) {
        // The fields are read through IShellLinkW, but loading a file belongs to IPersistFile on
        // the same object. Each interface pointer holds its own reference, so each is released
        // separately.
        IPersistFile *persist = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist)))) {
            // Both QString and the Windows wide string are UTF-16, so the cast passes the name
            // without conversion; utf16() also ends it with a zero.
            if (SUCCEEDED(persist->Load(reinterpret_cast<LPCWSTR>(file.utf16()), STGM_READ))) {
                // One buffer serves the three calls because each result is copied into a QString
                // before the next call overwrites it. It starts uninitialised, so it is read only
                // after a call that succeeded.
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
    // CommandLineToArgvW reads the first word by the simpler rules for a program name. Putting a
    // name in front makes the real arguments follow the argument rules, and the loop starts at 1
    // to drop that name again.
    const QString line = "program.exe " + arguments;
    LPWSTR *split = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(line.utf16()), &count);
    QStringList result;
    for (int i = 1; i < count; ++i)
        result.append(QString::fromWCharArray(split[i]));
    // The pointer array and its strings are one block, so a single call frees them all. It has to
    // come after the strings are copied into the result.
    LocalFree(split);
    return result;
}
#endif

#ifdef Q_OS_WIN
const QString kExtension = QStringLiteral(".lnk");
const QString kProgramName = QStringLiteral("hangarset.exe");
#else
const QString kExtension = QStringLiteral(".desktop");
const QString kProgramName = QStringLiteral("hangarset");
#endif

// A program's path as it is compared: Windows may give back another letter case.
QString ComparedPath(const QString &program)
{
#ifdef Q_OS_WIN
    // Both sides of a comparison must pass through here, otherwise a difference in slashes or
    // letter case alone would fail the test.
    return QDir::toNativeSeparators(program).toLower();
#else
    return program;
#endif
}

// The program and arguments a shortcut file starts.
QStringList StartedBy(const QString &path)
{
#ifdef Q_OS_WIN
    const LinkContents link = ReadLink(path);
    return QStringList{ComparedPath(link.path)} + SplitAsWindowsDoes(link.arguments);
#else
    // A file without a usable command gives a one-word list. StartCommand returns three words, so
    // the two can't be equal, and the failure message shows the cause.
    return DesktopEntryCommand(ReadBytes(path)).value_or(QStringList{"<no command>"});
#endif
}

// What a shortcut for the configuration name should start.
QStringList StartCommand(const QString &program, const QString &name)
{
    return {ComparedPath(program), "--start", name};
}

}  // namespace

class TestDesktopShortcut : public QObject {
    Q_OBJECT
private slots:
    // Only what the system's file names cannot hold is replaced: on Linux "/" alone (and
    // control characters, which no desktop shows), on Windows also \ : * ? " < > | and the
    // trailing dots and blanks it drops.
    void baseName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("onLinux");
        QTest::addColumn<QString>("onWindows");
        // clang-format off
        QTest::newRow("plain") << U8("MFS — Як-52") << U8("MFS — Як-52") << U8("MFS — Як-52");
        QTest::newRow("colon") << U8("MFS — Ил-2 a:b") << U8("MFS — Ил-2 a:b") << U8("MFS — Ил-2 a_b");
        QTest::newRow("question mark") << U8("MFS — Ил-2 a?b") << U8("MFS — Ил-2 a?b") << U8("MFS — Ил-2 a_b");
        QTest::newRow("quotes") << U8("MFS — Як \"52\"") << U8("MFS — Як \"52\"") << U8("MFS — Як _52_");
        // Each of the nine reserved characters becomes one underscore on Windows, so the length
        // stays the same. On Linux only the slash changes and the other eight stay.
        QTest::newRow("Windows' reserved characters") << "a/b\\c:d*e?f\"g<h>i|j" << "a_b\\c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
        // Dots and blanks alternate at the end, so trimming one kind and then the other once would
        // not be enough: the whole run ". . " has to go.
        QTest::newRow("trailing dots and blanks") << "MFS A. . " << "MFS A. . " << "MFS A";
        QTest::newRow("control character") << QString("A\tB") << "A_B" << "A_B";
        // On Windows trimming removes all three characters, and the program's name takes the place
        // of the empty result. On Linux the blanks make this an ordinary file name.
        QTest::newRow("nothing left on Windows") << " . " << " . " << "Hangarset";
        QTest::newRow("empty") << "" << "Hangarset" << "Hangarset";
        // A single dot means the folder itself and two dots its parent, so neither can name a
        // file, even on Linux where dots are otherwise kept.
        QTest::newRow("dot") << "." << "Hangarset" << "Hangarset";
        QTest::newRow("two dots") << ".." << "Hangarset" << "Hangarset";
        // clang-format on
    }

    // Each build compares only its own column; the other one is fetched but not used.
    void baseName()
    {
        QFETCH(QString, title);
        QFETCH(QString, onLinux);
        QFETCH(QString, onWindows);
#ifdef Q_OS_WIN
        QCOMPARE(ShortcutBaseName(title), onWindows);
#else
        QCOMPARE(ShortcutBaseName(title), onLinux);
#endif
    }

    // Shortcuts made one after the other on one desktop: names whose file names meet get
    // the next free number, and a shortcut for the same configuration again replaces its
    // own file, never the other configuration's.
    void shortcutsForNamesThatMeet_data()
    {
        QTest::addColumn<QStringList>("names");    // configurations, in the order made
        QTest::addColumn<QStringList>("onLinux");  // the file each went into, without extension
        QTest::addColumn<QStringList>("onWindows");
        // clang-format off
        QTest::newRow("colon and question mark") << QStringList{U8("Ил-2 a:b"), U8("Ил-2 a?b")} << QStringList{U8("MFS — Ил-2 a:b"), U8("MFS — Ил-2 a?b")} << QStringList{U8("MFS — Ил-2 a_b"), U8("MFS — Ил-2 a_b (2)")};
        // The slash turns "a/b" into "a_b", which the second configuration already has as its real
        // name. They meet on both systems, and the later one gets "(2)".
        QTest::newRow("slash and underscore") << QStringList{"a/b", "a_b"} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)")} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)")};
        // On Windows the third name finds both the plain name and "(2)" taken by other
        // configurations and moves on to "(3)". On Linux the colon is kept, so it meets nothing.
        QTest::newRow("three that meet on Windows") << QStringList{"a/b", "a_b", "a:b"} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)"), U8("MFS — a:b")} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)"), U8("MFS — a_b (3)")};
        // Windows file names are compared without regard to case, so "Yak a" finds "Yak A" in its
        // way. It still keeps its own spelling before the number.
        QTest::newRow("letter case") << QStringList{"Yak A", "Yak a"} << QStringList{U8("MFS — Yak A"), U8("MFS — Yak a")} << QStringList{U8("MFS — Yak A"), U8("MFS — Yak a (2)")};
        QTest::newRow("the same again") << QStringList{U8("Як"), U8("Як")} << QStringList{U8("MFS — Як"), U8("MFS — Як")} << QStringList{U8("MFS — Як"), U8("MFS — Як")};
        // The second round runs in reverse order. "a_b" must pass over the plain name, which
        // starts "a/b", and find its own file at "(2)"; "a/b" must then stop at the plain name.
        // This works only if a file is recognised by what it starts.
        QTest::newRow("each again into its own") << QStringList{"a/b", "a_b", "a_b", "a/b"} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)"), U8("MFS — a_b (2)"), U8("MFS — a_b")} << QStringList{U8("MFS — a_b"), U8("MFS — a_b (2)"), U8("MFS — a_b (2)"), U8("MFS — a_b")};
        // clang-format on
    }

    void shortcutsForNamesThatMeet()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, onLinux);
        QFETCH(QStringList, onWindows);
#ifdef Q_OS_WIN
        const QStringList &expected = onWindows;
#else
        const QStringList &expected = onLinux;
#endif
        QTemporaryDir dir;
        // The test does not create this folder, so the first shortcut has to bring it into being.
        const QString folder = QDir::toNativeSeparators(dir.filePath("Desktop"));
        const QString program = QDir::toNativeSeparators(dir.filePath(kProgramName));
        MakeProgramFile(program);
        // Inserting an existing key replaces its value, so a configuration made twice leaves one
        // entry. The row with four writes ends with two expected files.
        QHash<QString, QString> startedBy;  // file name to the configuration it should start
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString path = WriteDesktopShortcut(folder, MakeShortcut(program, names[i]));
            QCOMPARE(QFileInfo(path).fileName(), expected[i] + kExtension);
            startedBy.insert(expected[i] + kExtension, names[i]);
        }
        QStringList files = QDir(folder).entryList(QDir::Files);
        QStringList expectedFiles = startedBy.keys();
        // A QHash has no fixed order, so both lists are sorted the same way before they are
        // compared.
        files.sort();
        expectedFiles.sort();
        QCOMPARE(files, expectedFiles);
        // Contents are read only after the last write, so a later shortcut that overwrote an
        // earlier configuration's file would be noticed here.
        for (auto file = startedBy.cbegin(); file != startedBy.cend(); ++file)
            QCOMPARE(StartedBy(QDir(folder).filePath(file.key())), StartCommand(program, file.value()));
    }

    // A file of the shortcut's name that the program did not make for this start (a file of
    // the user's, another program's shortcut with the same arguments, a folder) stays as it is.
    void fileOfTheSameNameIsKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file of the user's") << "file";
        QTest::newRow("another program's shortcut") << "other program";
        QTest::newRow("a folder") << "folder";
#ifndef Q_OS_WIN
        QTest::newRow("a link to a file of the user's") << "link";
#endif
    }

    void fileOfTheSameNameIsKept()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString folder = QDir::toNativeSeparators(dir.filePath("Desktop"));
        QDir().mkpath(folder);
        const QString program = QDir::toNativeSeparators(dir.filePath(kProgramName));
        MakeProgramFile(program);
        // This is the name the writer would choose first for the shortcut made below, so whatever
        // is put here stands directly in its way.
        const QString taken = QDir(folder).filePath(U8("MFS — Як") + kExtension);
        const QString userFile = dir.filePath("notes.txt");
        WriteBytes(userFile, "my own notes\n");
        if (kind == "file") {
            QVERIFY(QFile::copy(userFile, taken));
        } else if (kind == "other program") {
            const QString other = QDir::toNativeSeparators(dir.filePath("Other/" + kProgramName));
            MakeProgramFile(other);
            // A real shortcut is made in another folder and copied under the contested name. Its
            // title and arguments are the same and only the program differs, so comparing
            // arguments alone would wrongly take it for our own.
            QVERIFY(QFile::copy(WriteDesktopShortcut(dir.filePath("Elsewhere"), MakeShortcut(other, U8("Як"))), taken));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(taken));
        } else {
            // Writing through this link would change notes.txt while the link itself looked
            // untouched, which is why the user's file is also compared below.
            QVERIFY(QFile::link(userFile, taken));
        }
        const QByteArray before = ReadBytes(taken);

        const QString path = WriteDesktopShortcut(folder, MakeShortcut(program, U8("Як")));
        QCOMPARE(QFileInfo(path).fileName(), U8("MFS — Як (2)") + kExtension);
        QCOMPARE(StartedBy(path), StartCommand(program, U8("Як")));
        QCOMPARE(ReadBytes(taken), before);
        QCOMPARE(ReadBytes(userFile), QByteArray("my own notes\n"));
        // Made again, it replaces its own file and still leaves the other alone.
        QCOMPARE(WriteDesktopShortcut(folder, MakeShortcut(program, U8("Як"))), path);
        QCOMPARE(ReadBytes(taken), before);
    }

    // An entry is read back as the desktop would start it; what is not an entry of ours
    // (no Exec, a field code, a broken quote) starts nothing that can be compared.
    void desktopEntryCommand_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("command");  // empty: none
        const QString program = "/opt/Hangar set/hangarset";
        // clang-format off
        QTest::newRow("ours, awkward name") << DesktopEntryText(MakeShortcut(program, kAwkwardName), "hangarset") << QStringList{program, "--start", kAwkwardName};
        // An undoubled "%f" would be read as a field code, and a lone backslash at the end would
        // escape the closing quote. Both must come back as plain text.
        QTest::newRow("ours, percent and backslash at the end") << DesktopEntryText(MakeShortcut(program, "%f 50%\\"), "hangarset") << QStringList{program, "--start", "%f 50%\\"};
        // A carriage return at the line end, blanks around the equals sign and repeated blanks
        // between words must neither add empty arguments nor cling to a word.
        QTest::newRow("unquoted words and blanks") << QByteArray("[Desktop Entry]\r\nExec = hangarset  --start  Yak\r\n") << QStringList{"hangarset", "--start", "Yak"};
        // The string escape \s is turned into a blank before the line is split into words, so this
        // gives two arguments and not one containing a blank.
        QTest::newRow("escaped blank") << QByteArray("[Desktop Entry]\nExec=a\\sb") << QStringList{"a", "b"};
        QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nName=Yak\n") << QStringList{};
        QTest::newRow("Exec of another group") << QByteArray("[Desktop Action x]\nExec=hangarset\n") << QStringList{};
        QTest::newRow("field code") << QByteArray("[Desktop Entry]\nExec=hangarset --start %f\n") << QStringList{};
        QTest::newRow("quote left open") << QByteArray("[Desktop Entry]\nExec=\"hangarset --start\n") << QStringList{};
        QTest::newRow("not an entry") << QByteArray("my own notes\n") << QStringList{};
        // clang-format on
    }

    void desktopEntryCommand()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, command);
        const std::optional<QStringList> read = DesktopEntryCommand(text);
        // An empty expected list asks for no result at all: a result that holds an empty list
        // would fail here too. The message joins what was read, so an unexpected command is
        // visible.
        if (command.isEmpty())
            QVERIFY2(!read, qPrintable(read.value_or(QStringList()).join('|')));
        else
            QCOMPARE(read.value_or(QStringList{"<none>"}), command);
    }

#ifdef Q_OS_WIN
    // The link starts the program in its folder with the arguments as given.
    void windowsLink()
    {
        QTemporaryDir dir;
        const QString folder = QDir::toNativeSeparators(dir.filePath(U8("Рабочий стол")));
        const QString program = QDir::toNativeSeparators(dir.filePath(U8("Hangar set\\hangarset.exe")));
        MakeProgramFile(program);
        // The added backslash ends up next to the closing quote of the last argument, where
        // Windows would read it as escaping that quote unless it is doubled.
        const QString path = WriteDesktopShortcut(folder, MakeShortcut(program, kAwkwardName + "\\"));
        // The name holds quotes, a backslash and other characters a Windows file name cannot have,
        // so the expected name is passed through the same replacement.
        QCOMPARE(QFileInfo(path).fileName(), ShortcutBaseName(U8("MFS — ") + kAwkwardName + "\\") + ".lnk");
        const LinkContents link = ReadLink(path);
        QCOMPARE(link.path.toLower(), program.toLower());
        QCOMPARE(SplitAsWindowsDoes(link.arguments), (QStringList{"--start", kAwkwardName + "\\"}));
        // Qt returns the folder with forward slashes while the link holds backslashes, so they are
        // converted before comparing.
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
        // The literal doubles backslashes once more than the file does. In Exec the name's quote
        // becomes backslash and quote, then two backslashes and quote; its single backslash
        // becomes two, then four. Name has only the string escapes, so there the backslash becomes
        // two, the quotes stay bare and "100%" keeps one percent sign.
        QCOMPARE(QString::fromUtf8(text),
                 U8("[Desktop Entry]\nType=Application\nVersion=1.4\nName=MFS — Як \"52\" $HOME `x` \\\\ 100% 'a'\n"
                    "Comment=Запустить MFS\n"
                    "Exec=\"/opt/Hangar set/hangarset\" \"--start\" \"Як \\\\\"52\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\ "
                    "100%% 'a'\"\n"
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
        // The file must hold exactly the bytes of DesktopEntryText, so what is checked about that
        // text elsewhere holds for the written file as well.
        QCOMPARE(ReadBytes(path), DesktopEntryText(MakeShortcut("/usr/bin/hangarset", kAwkwardName), "hangarset"));
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        // QSKIP leaves the function at once. Placed here, it gives up only the validator's check,
        // as the checks above have already run.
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
        // The copy keeps the executable permission, and the blank in its folder's name means the
        // program path needs quoting as much as the arguments do.
        QVERIFY(QFile::copy(RECORD_LAUNCH_PATH, program));
        const QString path = WriteDesktopShortcut(dir.filePath("Desktop"), MakeShortcut(program, kAwkwardName));
        QProcess launch;
        // The record is later looked for in this folder, so the launch has to start from here.
        launch.setWorkingDirectory(dir.path());
        launch.start(gio, {"launch", path});
        QVERIFY(launch.waitForFinished());
        // The wait above covers only gio, which may end before the program it started has written
        // anything. The record is therefore polled for, up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("launch-record.txt")), 20000);
        const QStringList lines = QString::fromUtf8(ReadBytes(dir.filePath("launch-record.txt"))).split('\n');
        QCOMPARE(lines.mid(1, 2), (QStringList{"--start", kAwkwardName}));
    }
#endif

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        // An ordinary file stands where a parent folder is needed, so creating the folder fails
        // whatever rights the test runs with. Removed write permission would not stop an
        // administrator.
        const QString file = dir.filePath("file");
        WriteBytes(file, "x");
        const auto thrown = ThrownMessage(
            [&] { WriteDesktopShortcut(QDir::toNativeSeparators(file + "/Desktop"), MakeShortcut("hangarset", "A")); });
        // This check has to come first, because the next one reads the message through the
        // optional.
        QVERIFY2(thrown, "not refused");
        QVERIFY2(thrown->contains(U8("Не удалось создать ярлык")), qPrintable(*thrown));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestDesktopShortcut)
#include "tst_desktopshortcut.moc"
