/*
 * Checks the command line from argument text down to the files it changes. Arguments go through
 * ParseCommandLine, and the resulting command is run either in this process by RunCommandLine,
 * with a platform that records its calls, or in a copy of the real program started by RunProgram,
 * which gathers exit code and output into an Outcome. Slots ending in _data supply rows to the
 * slot of the same name, and those that run a command build a fresh StartFixture for each row, so
 * no row sees files changed by another. Where a refusal must write nothing, file bytes are read
 * before the command and compared after it.
 */
#include "aircraft/ConfigurationValues.h"
#include "aircraft/Register.h"
#include "app/CommandLine.h"
#include "backup/Backups.h"
#include "launch/StartPrograms.h"
#include "platform/PathRules.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/SmallDisk.h"
#include "support/StartProcess.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#ifndef Q_OS_WIN
#include <csignal>
#include <unistd.h>
#endif

namespace {

// Yak and Cessna registered, Yak selected, the simulator's file and a program standing in
// for the simulator that records its start; the stored paths point at them.
struct StartFixture : MainWindowFixture {
    // Both members are initialised after the MainWindowFixture base, so Path() already works here,
    // and before the constructor body, which writes them into the stored settings. A test that
    // assigns another path later has to call WriteMgr again, since the stored text does not follow
    // the member.
    QString simulatorConfig = Path("mfs.cfg");
    // Keeps the recorder's own file name, including any suffix the platform needs to run it.
    QString program = NativePaths::Join(Path("MFS"), QFileInfo(RECORD_LAUNCH_PATH).fileName());

    StartFixture()
    {
        // QFile::copy creates no folders, so the target folder has to exist first.
        QDir().mkpath(Path("MFS"));
        if (!QFile::copy(RECORD_LAUNCH_PATH, program))
            qFatal("cannot copy the launch recorder");
        // "0" is the stored position of the selected configuration, counted from zero: Yak is 0,
        // and starting Цессна is expected to turn the stored number into 1.
        WriteMgr({"Yak", U8("Цессна")}, {"yak.cfg", "cessna.cfg"}, "0",
                 U8("Конфиг MFS=") + simulatorConfig + U8("\r\nExe файл MFS=") + program + "\r\n");
        // The last value ends up as PAN_RATE in [CONTROLS]: the tests expect 100 for Yak and 2000
        // for Цессна until a start brings the latter down to 999.
        WriteAircraft("yak.cfg", "20", "100");
        WriteAircraft("cessna.cfg", "30", "2000");  // shown as 999 in the window
        // 650 is in neither aircraft file, so an untouched simulator file can be told from one
        // replaced by a start.
        WriteBytes(simulatorConfig, "[CONTROLS]\r\nPAN_RATE=650\r\n");
    }

    // The recorder leaves this file in the folder it is started in. Its presence proves that the
    // launch happened, its absence after a refusal that it did not.
    QString Record() const { return NativePaths::Join(Path("MFS"), "launch-record.txt"); }
};

struct Outcome {
    // Stays -1 when the program did not start or did not finish, and becomes -2 when it crashed.
    // Neither is an exit code a test expects, so such runs fail the comparison instead of passing
    // as a refusal.
    int exitCode = -1;
    QString out, err;
};

// The environment of a terminal without a window system (cron, ssh, a service), in which
// Qt would need an X display.
QProcessEnvironment WithoutDisplay()
{
    // A copy of this process's environment: the changes reach the child alone, and the tests
    // themselves keep their display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Names the X11 plugin outright, so Qt in the child cannot fall back to another platform
    // plugin that works without a display.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

// A display number that no X server serves here: no socket of it, in the file system or
// abstract.
QString UnservedDisplay()
{
    // Linux lists its Unix sockets here, abstract ones with a leading "@". Searching for the path
    // as a substring finds both kinds. If the list cannot be read, the check rests on the file
    // system alone.
    QFile sockets("/proc/net/unix");
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    // Tries 4711 to 4810 and takes the first free number, so a socket left by something else costs
    // one step and not the test.
    for (int number = 4711; number < 4811; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // The line feed ends the name: without it, a listening X47110 would make X4711 look taken.
        if (!QFileInfo::exists(socket) && !listening.contains((socket + '\n').toLatin1()))
            return QStringLiteral(":%1").arg(number);
    }
    // qFatal ends the process, so no value has to be returned after the loop.
    qFatal("no display number is free");
}

// Runs a program to its end and reports trouble through the Outcome instead of failing by itself:
// QVERIFY in a helper would leave only the helper, and the calling test would go on. The reason is
// put in err, which many callers print when the exit code is wrong.
Outcome RunProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    Outcome outcome;
    if (!StartProcess(process, program, arguments)) {
        outcome.err = "did not start: " + process.errorString();
        return outcome;
    }
    // A minute is far longer than a command takes. Running out of it usually means that a modal
    // window waits for a click nobody will make.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // kill() only asks for the end. Waiting for it makes sure that the process is gone before
        // the QProcess object and the fixture's files are.
        process.waitForFinished();
        outcome.err = "did not finish: a window is open or it hangs";
        return outcome;
    }
    // QProcess::exitCode() has a meaning only after a normal exit, so a crash gets a number of its
    // own.
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // Windows programs may write "\r\n" to their text streams. Reducing it to "\n" lets one
    // expected text serve all platforms.
    outcome.out = QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n");
    outcome.err = QString::fromUtf8(process.readAllStandardError()).replace("\r\n", "\n");
    return outcome;
}

// The program itself, copied beside the fixture's MgrConfig.ini (where it looks for it).
Outcome RunProgram(const MainWindowFixture &f, const QStringList &arguments,
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // The copy is made on the first call and used again by later ones of the same fixture, as in
    // takeBack, where the program runs twice on the same files.
    const QString copy = f.Path(QFileInfo(HANGARSET_PATH).fileName());
    if (!QFileInfo::exists(copy) && !QFile::copy(HANGARSET_PATH, copy))
        qFatal("cannot copy the program");
    // The first argument is a QString here, which selects the overload above and not this function
    // again.
    return RunProgram(copy, arguments, environment);
}

// Qt also lists top-level widgets that are hidden, so the list need not be empty: what counts is
// that none of them is visible.
bool NoWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); });
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        // The third column has two meanings: the exact name for a valid command, or a part of the
        // message for an error. The kind travels as an int and is compared as one.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nameOrError");
        QTest::addColumn<QStringList>("ignored");

        using K = CommandLine::Kind;
        const QStringList none;
        // A Windows path with a space and Cyrillic letters: it has to come back in the ignored
        // list unchanged and as one argument.
        const QString file = U8("C:\\Мои файлы\\mfs.cfg");
        // clang-format off
        QTest::newRow("none") << QStringList{} << int(K::Window) << "" << none;
        // "fusion" is the value of "-style" and belongs to Qt as well, so it must not turn up
        // among the ignored arguments.
        QTest::newRow("Qt's own options") << QStringList{"-reverse", "-style", "fusion", "-qwindowtitle=x"} << int(K::Window) << "" << none;
        QTest::newRow("start") << QStringList{"--start", U8("Цессна 172")} << int(K::Start) << U8("Цессна 172") << none;
        QTest::newRow("start with =") << QStringList{"--start=Yak"} << int(K::Start) << "Yak" << none;
        QTest::newRow("start, one dash") << QStringList{"-start", "Yak"} << int(K::Start) << "Yak" << none;
        // Whatever follows --start is its value, even if it looks like an option. Otherwise a
        // configuration with such a name could not be started.
        QTest::newRow("a name like an option") << QStringList{"--start", "-reverse"} << int(K::Start) << "-reverse" << none;
        QTest::newRow("list") << QStringList{"--list"} << int(K::List) << "" << none;
        QTest::newRow("help") << QStringList{"-h"} << int(K::Help) << "" << none;
        QTest::newRow("help, Windows style") << QStringList{"-?"} << int(K::Help) << "" << none;
        QTest::newRow("version") << QStringList{"--version"} << int(K::Version) << "" << none;
        // The rows with --quiet and --force show that these options, before or after the request,
        // disturb neither its kind nor its name. The flags themselves are not compared here.
        QTest::newRow("quiet start") << QStringList{"--quiet", "--start", "Yak"} << int(K::Start) << "Yak" << none;
        QTest::newRow("forced start") << QStringList{"--start", "Yak", "--force"} << int(K::Start) << "Yak" << none;
        QTest::newRow("take back") << QStringList{"--take-back", U8("Цессна 172")} << int(K::TakeBack) << U8("Цессна 172") << none;
        QTest::newRow("take back with =, quietly") << QStringList{"--quiet", "--take-back=Yak"} << int(K::TakeBack) << "Yak" << none;
        // What is no option of ours opens the window as without arguments ("Open with", a
        // file dropped on the program, a stray word in a shortcut); a request is still made.
        QTest::newRow("a file opened with the program") << QStringList{file} << int(K::Window) << "" << QStringList{file};
        // "--" does not end the options and "-" is no special file name: both are ignored like the
        // rest. The ignored list keeps the order in which the arguments were given.
        QTest::newRow("unknown options") << QStringList{"--bogus", "-x", "--strat=Yak", "--", "-"} << int(K::Window) << "" << QStringList{"--bogus", "-x", "--strat=Yak", "--", "-"};
        // The misspelt option is unknown, so nothing claims "Yak" as its value and both words are
        // ignored.
        QTest::newRow("a typo and its value") << QStringList{"--strat", "Yak"} << int(K::Window) << "" << QStringList{"--strat", "Yak"};
        QTest::newRow("three dashes") << QStringList{"---list"} << int(K::Window) << "" << QStringList{"---list"};
        QTest::newRow("start and a stray word") << QStringList{"--start", "Yak", "x"} << int(K::Start) << "Yak" << QStringList{"x"};
        QTest::newRow("list and a file") << QStringList{file, "--list"} << int(K::List) << "" << QStringList{file};
        // An option of ours with a wrong value or in a wrong place is an error.
        QTest::newRow("start without a name") << QStringList{"--start"} << int(K::Error) << U8("нужно название") << none;
        // An empty name counts as a missing one, whether it comes after "=" or, as in the next
        // row, as an empty argument of its own.
        QTest::newRow("start with an empty =") << QStringList{"--start="} << int(K::Error) << U8("нужно название") << none;
        QTest::newRow("start with an empty name") << QStringList{"--start", ""} << int(K::Error) << U8("нужно название") << none;
        // The same request given twice has a message of its own. Two different requests, as in the
        // next row, get the one that tells the user to choose.
        QTest::newRow("two starts") << QStringList{"--start", "a", "--start", "b"} << int(K::Error) << U8("только один раз") << none;
        QTest::newRow("two requests") << QStringList{"--list", "--version"} << int(K::Error) << U8("только одно из") << none;
        QTest::newRow("value for a flag") << QStringList{"--list=1"} << int(K::Error) << U8("\"--list\" пишется без значения") << none;
        QTest::newRow("quiet alone") << QStringList{"--quiet"} << int(K::Error) << U8("только вместе с --start") << none;
        // The ignored argument is still reported next to the error. An unknown word does not count
        // as a request either, so --quiet is as much out of place as when it stands alone.
        QTest::newRow("quiet and a file") << QStringList{"--quiet", file} << int(K::Error) << U8("только вместе с --start") << QStringList{file};
        QTest::newRow("quiet with list") << QStringList{"--list", "--quiet"} << int(K::Error) << U8("только вместе с --start") << none;
        QTest::newRow("quiet with help") << QStringList{"--quiet", "-h"} << int(K::Error) << U8("только вместе с --start") << none;
        QTest::newRow("quiet with version") << QStringList{"--version", "--quiet"} << int(K::Error) << U8("только вместе с --start") << none;
        QTest::newRow("force alone") << QStringList{"--force"} << int(K::Error) << U8("--force действует только вместе с --start") << none;
        // --take-back accepts --quiet but not --force, so the two flags cannot share one rule.
        QTest::newRow("force with take back") << QStringList{"--take-back", "Yak", "--force"} << int(K::Error) << U8("--force действует только вместе с --start") << none;
        QTest::newRow("force with a value") << QStringList{"--start", "Yak", "--force=1"} << int(K::Error) << U8("\"--force\" пишется без значения") << none;
        QTest::newRow("take back without a name") << QStringList{"--take-back"} << int(K::Error) << U8("после --take-back нужно название") << none;
        // The "=" form and the form with a separate value count as the same option when repeats
        // are looked for.
        QTest::newRow("take back twice") << QStringList{"--take-back", "a", "--take-back=b"} << int(K::Error) << U8("--take-back можно указать только один раз") << none;
        QTest::newRow("start and take back") << QStringList{"--start", "a", "--take-back", "a"} << int(K::Error) << U8("только одно из") << none;
        // clang-format on
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, nameOrError);
        QFETCH(QStringList, ignored);
        // The first element stands for the program's own name, as in argv, and the parser passes
        // over it. Without it, the first real argument would be lost.
        const CommandLine command = ParseCommandLine(QStringList{"hangarset"} + arguments);
        QCOMPARE(int(command.kind), kind);
        if (command.kind == CommandLine::Kind::Error)
            QVERIFY2(command.error.contains(nameOrError), qPrintable(command.error));
        else
            QCOMPARE(command.name, nameOrError);
        // Compared for errors too, since a wrong command can hold stray words as well.
        QCOMPARE(command.ignored, ignored);
    }

    // --set takes "[SECTION]KEY=VALUE" as it is (the value may hold "="), any number of
    // times, with the configurations named by --to or all of them by --to-all.
    void parseSet_data()
    {
        // An error row puts its expected message into the values column. Its targets and toAll
        // entries are just fillers, because parseSet returns before it compares them.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("values");  // "section|key|value", or the error
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<bool>("toAll");
        using L = QStringList;
        // clang-format off
        QTest::newRow("one value, one name") << L{"--set", "[SOUND]DEVICE=Headset", "--to", U8("Цессна")} << L{"SOUND|DEVICE|Headset"} << L{U8("Цессна")} << false;
        // Each split is made at the first "=" that can serve: "--set=[JOYSTICK]AXIS=X=1" loses
        // "--set=", then AXIS is cut off, and "X=1" stays whole as the value. Repeated --to
        // options add up in order.
        QTest::newRow("with =, value holds =") << L{"--set=[JOYSTICK]AXIS=X=1", "--to=Yak", "--to", "b"} << L{"JOYSTICK|AXIS|X=1"} << L{"Yak", "b"} << false;
        // "[A]C=" is a valid setting with an empty value, shown as "A|C|" with nothing after the
        // last bar.
        QTest::newRow("two values, to all") << L{"--to-all", "--set", "[A]B=1", "--set", "[A]C="} << L{"A|B|1", "A|C|"} << L{} << true;
        QTest::newRow("forced and quiet") << L{"--quiet", "--set", "[A]B=1", "--force", "--to-all"} << L{"A|B|1"} << L{} << true;
        // As with --start, the word after --to is taken as a name even when it spells an option.
        QTest::newRow("a name like an option") << L{"--set", "[A]B=1", "--to", "--list"} << L{"A|B|1"} << L{"--list"} << false;
        QTest::newRow("no target") << L{"--set", "[A]B=1"} << L{U8("укажите, куда записать")} << L{} << false;
        QTest::newRow("--to without --set") << L{"--to", "Yak"} << L{U8("только вместе с --set")} << L{} << false;
        QTest::newRow("--to-all with --start") << L{"--start", "Yak", "--to-all"} << L{U8("только вместе с --set")} << L{} << false;
        QTest::newRow("--to and --to-all") << L{"--set", "[A]B=1", "--to", "Yak", "--to-all"} << L{U8("либо --to, либо --to-all")} << L{} << false;
        QTest::newRow("not a setting") << L{"--set", "A.B=1", "--to-all"} << L{U8("нужно \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\", а не \"A.B=1\"")} << L{} << false;
        // --set has to come last here: if --to-all followed it, that word would be taken as its
        // value.
        QTest::newRow("no value after --set") << L{"--to-all", "--set"} << L{U8("нужно \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\"")} << L{} << false;
        // "[A]B" and "[a] b " are one key, since letter case and the spaces around the name do not
        // count. Two values for one key would leave open which of them is wanted.
        QTest::newRow("one key twice") << L{"--set", "[A]B=1", "--set", "[a] b =2", "--to-all"} << L{U8("указан в --set дважды")} << L{} << false;
        QTest::newRow("--to without a name") << L{"--set", "[A]B=1", "--to"} << L{U8("нужно название конфигурации")} << L{} << false;
        QTest::newRow("--to-all with a value") << L{"--set", "[A]B=1", "--to-all=yes"} << L{U8("пишется без значения")} << L{} << false;
        QTest::newRow("--set and --start") << L{"--set", "[A]B=1", "--to-all", "--start", "Yak"} << L{U8("только одно из")} << L{} << false;
        QTest::newRow("--force with --take-back") << L{"--take-back", "Yak", "--force"} << L{U8("только вместе с --start или --set")} << L{} << false;
        // clang-format on
    }
    void parseSet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, values);
        QFETCH(QStringList, targets);
        QFETCH(bool, toAll);
        const CommandLine command = ParseCommandLine(QStringList{"hangarset"} + arguments);
        if (command.kind == CommandLine::Kind::Error) {
            // Fails a row that expected a parsed command but got an error, unless it has just one
            // value, in which case the text comparison below catches it.
            QCOMPARE(values.size(), 1);
            QVERIFY2(command.error.contains(values[0]), qPrintable(command.error));
            return;
        }
        QCOMPARE(int(command.kind), int(CommandLine::Kind::Set));
        QStringList parsed;
        // Joins each change into one line, such as "SOUND|DEVICE|Headset", so that a whole list is
        // compared at once and a difference is readable.
        for (const TIniFile::Change &value : command.values)
            parsed.append(QStringList{value.section, value.key, value.value}.join(u'|'));
        QCOMPARE(parsed, values);
        QCOMPARE(command.targets, targets);
        QCOMPARE(command.toAll, toAll);
    }

    // The program itself with --set: a line for each configuration changed, every file or
    // none, exit 0 when all were written, 1 when any was refused, 2 for wrong arguments.
    void setAsAProcess_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // What is done to Цессна's file before the run: nothing, write permission taken away, or
        // the file deleted. Yak's file stays good, so these rows show that one bad file holds back
        // the good one too.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("out");  // names changed
        QTest::addColumn<QString>("err");
        using L = QStringList;
        // clang-format off
        QTest::newRow("one name") << L{"--set", "[CONTROLS]PAN_RATE=300", "--to", "yak"} << "" << 0 << L{"Yak"} << "";
        // Цессна already holds 2000, so only Yak, which has 100, is changed and printed.
        QTest::newRow("all, one holds it") << L{"--set", "[CONTROLS]PAN_RATE=2000", "--to-all"} << "" << 0 << L{"Yak"} << "";
        // PAN_RATE is again no change for Цессна, but its file lacks DEVICE. One differing value
        // is enough for a file to be written and listed.
        QTest::newRow("all, a new section") << L{"--set", "[SOUND]DEVICE=Headset", "--set", "[CONTROLS]PAN_RATE=2000", "--to-all"} << "" << 0 << L{"Yak", U8("Цессна")} << "";
        // Having nothing to write is a success: exit code 0 and no output.
        QTest::newRow("nothing to change") << L{"--set", "[CONTROLS]PAN_RATE=2000", "--to", U8("Цессна")} << "" << 0 << L{} << "";
        // Yak could be written, but the unknown second name stops the whole command before any
        // file is touched.
        QTest::newRow("an unknown name") << L{"--quiet", "--set", "[SOUND]DEVICE=Headset", "--to", "Yak", "--to", "Boeing"} << "" << 1 << L{} << U8("Boeing: конфигурации нет в списке");
        QTest::newRow("a read-only file") << L{"--quiet", "--set", "[SOUND]DEVICE=Headset", "--to-all"} << "read-only" << 1 << L{} << U8("только для чтения");
        QTest::newRow("a missing file") << L{"--quiet", "--set", "[SOUND]DEVICE=Headset", "--to-all"} << "missing" << 1 << L{} << U8("файла нет");
        QTest::newRow("wrong arguments") << L{"--set", "[SOUND]DEVICE", "--to-all"} << "" << 2 << L{} << U8("нужно \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\"");
        // A line starting with ";" is a comment in an INI file, so the value could be written but
        // never read back. The next two rows refuse other texts that would not come back as the
        // key and value given.
        QTest::newRow("a key read as a comment") << L{"--set", "[SOUND];X=1", "--to-all"} << "" << 2 << L{} << U8("--set \"[SOUND];X=1\": имя ключа \";X\" начинается со знака \";\"");
        QTest::newRow("a key read as a section") << L{"--set", "[SOUND][X=1", "--to-all"} << "" << 2 << L{} << U8("начинается со знака \"[\"");
        QTest::newRow("a line break in the value") << L{"--set", "[SOUND]X=1\n[Y]Z=2", "--to-all"} << "" << 2 << L{} << U8("перевод строки");
        // clang-format on
    }
    void setAsAProcess()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, damage);
        QFETCH(int, exitCode);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        StartFixture f;
        // A file in the aircraft folder that no configuration names, with a DEVICE of its own:
        // --to-all means the registered configurations, not whatever lies in the folder.
        WriteBytes(f.AircraftPath("mfs.cfg.backup"), "[SOUND]\r\nDEVICE=Speakers\r\n");
        const QString cessna = f.AircraftPath("cessna.cfg");
        // Taken away before the "before" bytes are read, so those describe the damaged state that
        // the command must leave as it is.
        if (damage == "read-only")
            QVERIFY(QFile::setPermissions(cessna, QFile::ReadOwner | QFile::ReadUser));
        else if (damage == "missing")
            QFile::remove(cessna);
        const QByteArray yakBefore = ReadBytes(f.AircraftPath("yak.cfg"));
        const QByteArray cessnaBefore = ReadBytes(cessna);

        const Outcome outcome = RunProgram(f, arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
        QStringList changed;
        // The output line begins with the configuration's name and a colon, so the text before the
        // first colon is the name, in its registered spelling: "--to yak" is answered by "Yak".
        for (const QString &line : std::as_const(lines))
            changed.append(line.section(u':', 0, 0));
        QCOMPARE(changed, out);
        if (err.isEmpty())  // Qt may warn of its runtime folder where no session made one
            QCOMPARE(QString(outcome.err).remove(QRegularExpression("^QStandardPaths: [^\n]*\n")), QString());
        else
            QVERIFY2(outcome.err.contains(err), qPrintable(outcome.err));
        // An error in the arguments concerns the command as a whole, even with --to-all and two
        // files to write.
        if (exitCode == 2)  // said once, not once for each file
            QCOMPARE(outcome.err.count(err), 1);
        QCOMPARE(ReadBytes(f.AircraftPath("mfs.cfg.backup")), QByteArray("[SOUND]\r\nDEVICE=Speakers\r\n"));
        // Configurations that the row does not expect as changed must keep their files byte for
        // byte. This covers refused commands as well as those with nothing to change.
        if (!out.contains("Yak"))
            QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), yakBefore);
        if (!out.contains(U8("Цессна")))
            QCOMPARE(ReadBytes(cessna), cessnaBefore);
        for (const QString &line : std::as_const(lines)) {
            const QString file = line.startsWith("Yak") ? f.AircraftPath("yak.cfg") : cessna;
            QVERIFY2(line.endsWith(QString("(%1)").arg(file)), qPrintable(line));
            // Stops one short of the end because the setting is read from the argument after
            // --set.
            for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
                if (arguments[i] == "--set") {
                    // Takes the expected values from the row's own arguments. "-" is the answer
                    // for a missing key, so a setting that was announced but not written shows up
                    // as a difference.
                    const auto value = ParseSettingValue(arguments[i + 1]);
                    QCOMPARE(TIniFile(file).ReadString(value->section, value->key, "-"), value->value);
                }
            }
        }
    }

    // A configuration whose file is the simulator's is written only with --force while the
    // simulator runs; without it nothing is written, and the message says how.
    void setWhileTheSimulatorRuns_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("refused") << false;
        QTest::newRow("forced") << true;
    }
    void setWhileTheSimulatorRuns()
    {
        QFETCH(bool, force);
        StartFixture f;
        // The simulator's file lies in the aircraft folder: --set writes nowhere else.
        f.simulatorConfig = f.AircraftPath("mfs.cfg");
        WriteBytes(f.simulatorConfig, "[CONTROLS]\r\nPAN_RATE=650\r\n");
        // Written again because the fixture stored the old path of the simulator's file. The third
        // configuration, "Live", has that very file as its own, which is what ties --to-all to the
        // running simulator.
        f.WriteMgr({"Yak", U8("Цессна"), "Live"}, {"yak.cfg", "cessna.cfg", "mfs.cfg"}, "0",
                   U8("Конфиг MFS=") + f.simulatorConfig + U8("\r\nExe файл MFS=") + f.program + "\r\n");
        // The recording platform answers from this list when asked what is running, so no real
        // process is needed.
        f.platform.runningPrograms = {f.program};
        FailureRecorder failures;
        QStringList arguments{"hangarset", "--set", "[CONTROLS]PAN_RATE=7", "--to-all"};
        if (force)
            arguments.append("--force");
        // Run in this process, because the list of running programs exists only in the fixture's
        // platform. The failure report goes to the recorder instead of a window.
        const int exitCode = RunCommandLine(ParseCommandLine(arguments), f.ExecutablePath(), f.platform);
        if (force) {
            QCOMPARE(exitCode, 0);
            QCOMPARE(failures.reports, QStringList());
            // With --force the value has to reach all three files, the simulator's among them.
            for (const QString &file : {f.simulatorConfig, f.AircraftPath("yak.cfg"), f.AircraftPath("cessna.cfg")})
                QCOMPARE(TIniFile(file).ReadInteger("CONTROLS", "PAN_RATE", 0), 7);
            return;
        }
        QCOMPARE(exitCode, 1);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY2(failures.reports[0].contains(U8("MFS уже запущен")) && failures.reports[0].contains("--force"),
                 qPrintable(failures.reports[0]));
        QCOMPARE(ReadBytes(f.simulatorConfig), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n"));
        // Yak's file has nothing to do with the simulator, yet it keeps its 100: a refusal for one
        // file holds for the whole command.
        QCOMPARE(TIniFile(f.AircraftPath("yak.cfg")).ReadInteger("CONTROLS", "PAN_RATE", 0), 100);
        // The backup folder is made only when something is about to be replaced, so even that
        // trace must be missing.
        QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));
    }

#ifndef Q_OS_WIN  // a script that replaces itself by the program it starts is a POSIX fact
    // A simulator that a --start of this installation launched through a script, which
    // replaced itself by the simulator: a --set into its file is refused as the next start
    // is, and writes nothing.
    void setWhileAStartedSimulatorRuns()
    {
        StartFixture f;
        f.simulatorConfig = f.AircraftPath("mfs.cfg");
        WriteBytes(f.simulatorConfig, "[CONTROLS]\r\nPAN_RATE=650\r\n");
        // The settings name the script, while the process left running is mfs-real. Looking for
        // the configured program among the running ones would therefore miss it.
        const QString program = f.Path("MFS/mfs-real"), script = f.Path("MFS/mfs.sh"), pidFile = f.Path("MFS/pid");
        QVERIFY(QFile::copy(WAIT_PROGRAM_PATH, program));
        // exec replaces the shell but keeps its process id, so the number written before it is
        // also that of the program that follows.
        WriteBytes(script, ("#!/bin/sh\necho $$ > '" + pidFile + "'\nexec '" + program + "'\n").toUtf8());
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Names the script as the simulator's program and adds the configuration that shares the
        // simulator's file.
        f.WriteMgr({"Yak", U8("Цессна"), "Live"}, {"yak.cfg", "cessna.cfg", "mfs.cfg"}, "0",
                   U8("Конфиг MFS=") + f.simulatorConfig + U8("\r\nExe файл MFS=") + script + "\r\n");
        QCOMPARE(RunProgram(f, {"--quiet", "--start", "Yak"}).exitCode, 0);
        // Waits for the line feed and not merely for the file, which exists as soon as the shell
        // opens it and could still be empty. The number is complete once its line is.
        QTRY_VERIFY_WITH_TIMEOUT(ReadBytes(pidFile).endsWith('\n'), kWindowWait);
        // The program started here would outlive the test. A destructor ends it on every way out,
        // including the early return of a failed QCOMPARE.
        const struct Ender {
            pid_t pid;
            ~Ender() { kill(pid, SIGKILL); }
        } ender{pid_t(ReadBytes(pidFile).trimmed().toInt())};
        // Read after the start, which has replaced the simulator's file by Yak's values. The bytes
        // written at the top are no longer what has to be kept.
        const QByteArray placed = ReadBytes(f.simulatorConfig);
        const QByteArray yak = ReadBytes(f.AircraftPath("yak.cfg"));

        // A second process that shares nothing with the first but the files and the running
        // programs: what the start noted has to be found again from there.
        const Outcome set = RunProgram(f, {"--quiet", "--set", "[CONTROLS]PAN_RATE=7", "--to-all"});
        QCOMPARE(set.exitCode, 1);
        QVERIFY2(set.err.contains(U8("MFS уже запущен")) && set.err.contains("--force"), qPrintable(set.err));
        QCOMPARE(ReadBytes(f.simulatorConfig), placed);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), yak);
    }
#endif

    // A start from the command line is the window's start with what is stored: the values
    // as the window would show them, the backup, the copy, the launch; no window.
    void startInProcess()
    {
        StartFixture f;
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        // Given in lower case while "Цессна" is registered: names are matched without regard to
        // case, for Cyrillic letters too.
        command.name = U8("цессна");
        QCOMPARE(RunCommandLine(command, f.ExecutablePath(), f.platform), 0);
        QCOMPARE(failures.reports, QStringList());
        QVERIFY(NoWindowShown());
        // The copy has to come before the launch, or the simulator would read its old file. The
        // first call is not compared; the backup is checked through its record further down.
        QCOMPARE(f.platform.calls.size(), 3);
        QCOMPARE(f.platform.calls[1],
                 (RecordingPlatform::Call{"copy", f.AircraftPath("cessna.cfg"), f.simulatorConfig}));
        QCOMPARE(f.platform.calls[2], (RecordingPlatform::Call{"launch", f.program, f.Path("MFS")}));
        // Цессна stores 2000, the window shows at most 999, and the start writes the shown value.
        QVERIFY(ReadBytes(f.simulatorConfig).contains("PAN_RATE=999\r\n"));
        QVERIFY(ReadBytes(f.MgrPath()).contains(U8("Номер ini=1\r\n").toUtf8()));
        // The kept copy names the configuration as it is registered, not as it was given.
        const QList<BackupRecord> records = StoredBackups(TIniFile(f.MgrPath()), f.platform).Records();
        // Read back from the stored settings, so the record must have been saved and not only held
        // in memory.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].reason, U8("перед стартом конфигурации \"Цессна\""));
    }

    // While the simulator runs, --start refuses with exit code 1 and writes nothing, unless
    // --force is given.
    void startWhileTheSimulatorRuns_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("refused") << false;
        QTest::newRow("forced") << true;
    }

    void startWhileTheSimulatorRuns()
    {
        QFETCH(bool, force);
        StartFixture f;
        f.platform.runningPrograms = {f.program};
        // Taken before the command, since a start normally writes the selected position into this
        // file.
        const QByteArray mgr = ReadBytes(f.MgrPath());
        FailureRecorder failures;
        CommandLine command = ParseCommandLine(force ? QStringList{"hangarset", "--start", "Yak", "--force"}
                                                     : QStringList{"hangarset", "--start", "Yak"});
        const int exitCode = RunCommandLine(command, f.ExecutablePath(), f.platform);
        if (force) {
            QCOMPARE(exitCode, 0);
            // With --force the start runs its full course: the configuration is placed and the
            // launch comes last.
            QCOMPARE(ReadBytes(f.simulatorConfig), ReadBytes(f.AircraftPath("yak.cfg")));
            QCOMPARE(f.platform.calls.constLast().what, QString("launch"));
            return;
        }
        QCOMPARE(exitCode, 1);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY2(failures.reports[0].contains(U8("MFS уже запущен")) && failures.reports[0].contains("--force"),
                 qPrintable(failures.reports[0]));
        // No call at all means that the refusal comes before the backup and the copy, not merely
        // before the launch.
        QVERIFY(f.platform.calls.isEmpty());
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QCOMPARE(ReadBytes(f.simulatorConfig), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n"));
    }

    // --take-back lists each key it took from the simulator's file into the configuration
    // started last, and on standard error each key it left because the user changed it too;
    // a name that is not that configuration is refused with exit code 1.
    void takeBack()
    {
        StartFixture f;
        TIniFile mgr(f.MgrPath());
        // A real start, so that there is a placed state to compare with later. The edits that
        // follow play the simulator and the user changing their files afterwards.
        StartStoredConfiguration(mgr, f.platform, "Yak");
        // PAN_RATE goes from 100 to 300 in the simulator's file alone and can be taken back. LOOK
        // was in neither file at the start and now gets 1 here and 2 in the configuration, so it
        // changed on both sides and is left.
        WriteBytes(f.simulatorConfig, ReadBytes(f.simulatorConfig)
                                          .replace("PAN_RATE=100", "PAN_RATE=300")
                                          .replace("[CONTROLS]\r\n", "[CONTROLS]\r\nLOOK=1\r\n"));
        WriteBytes(f.AircraftPath("yak.cfg"),
                   ReadBytes(f.AircraftPath("yak.cfg")).replace("[CONTROLS]\r\n", "[CONTROLS]\r\nLOOK=2\r\n"));

        FailureRecorder failures;
        // Цессна was not the one started last, so its file must not receive the values. With
        // --quiet the refusal shows in the exit code and no report is made.
        CommandLine other = ParseCommandLine({"hangarset", "--quiet", "--take-back", U8("Цессна")});
        QCOMPARE(RunCommandLine(other, f.ExecutablePath(), f.platform), 1);
        QCOMPARE(failures.reports, QStringList());
        QCOMPARE(TIniFile(f.AircraftPath("yak.cfg")).ReadInteger("CONTROLS", "PAN_RATE", 0), 100);

        // Run as a process because its two output streams are what is checked. --quiet silences
        // failure windows, not the list of keys.
        const Outcome taken = RunProgram(f, {"--quiet", "--take-back", "yak"});
        QCOMPARE(taken.exitCode, 0);
        QCOMPARE(taken.out, U8("[CONTROLS] PAN_RATE: 100 → 300\n"));
        // Shown as the configuration's value, then the simulator's: 2 → 1. The heading comes first
        // and this key is the last line, so no other key follows it.
        QVERIFY2(taken.err.startsWith(U8("Не перенесены ключи, изменённые после старта и в конфигурации, и в MFS")) &&
                     taken.err.endsWith(U8("\n[CONTROLS] LOOK: 2 → 1\n")),
                 qPrintable(taken.err));
        QCOMPARE(TIniFile(f.AircraftPath("yak.cfg")).ReadInteger("CONTROLS", "PAN_RATE", 0), 300);
        // The user's own value survives the conflict.
        QCOMPARE(TIniFile(f.AircraftPath("yak.cfg")).ReadInteger("CONTROLS", "LOOK", 0), 2);
        // PAN_RATE is now equal on both sides, so a second run has nothing to take. That is a
        // success, although LOOK still differs.
        const Outcome again = RunProgram(f, {"--quiet", "--take-back", "Yak"});
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.out.startsWith(U8("Забирать нечего")), qPrintable(again.out));
    }

    // A stored relative path would name a file in whatever folder is current: refused,
    // naming it, before anything is written.
    void relativeStoredPathIsRefused()
    {
        StartFixture f;
        WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace(f.simulatorConfig.toUtf8(), "mfs.cfg"));
        const QByteArray mgr = ReadBytes(f.MgrPath());
        const QString current = QDir::currentPath();
        // Makes the fixture's folder current, so that the bare name could find a file there. The
        // start has to be refused for the form of the path, not because the file is missing.
        QVERIFY(QDir::setCurrent(f.dir.path()));
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        command.name = "Yak";
        const int exitCode = RunCommandLine(command, f.ExecutablePath(), f.platform);
        // Put back before the first comparison: a failed one returns at once and would leave the
        // later tests in a folder that is about to be deleted.
        QDir::setCurrent(current);
        QCOMPARE(exitCode, 1);
        QCOMPARE(failures.reports.size(), 1);
        QVERIFY2(failures.reports[0].contains(U8("\"mfs.cfg\" неполный, нужен полный путь")),
                 qPrintable(failures.reports[0]));
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QCOMPARE(ReadBytes(f.simulatorConfig), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n"));
        QVERIFY(f.platform.calls.isEmpty());
    }

    // A failed start shows the failure report (once) unless told to be quiet.
    void failedStartIsReported_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("report") << false;
        QTest::newRow("quiet") << true;
    }

    void failedStartIsReported()
    {
        QFETCH(bool, quiet);
        StartFixture f;
        const QByteArray mgr = ReadBytes(f.MgrPath());
        FailureRecorder failures;
        CommandLine command;
        command.kind = CommandLine::Kind::Start;
        command.name = "Boeing";
        command.quiet = quiet;
        QCOMPARE(RunCommandLine(command, f.ExecutablePath(), f.platform), 1);
        // The exit code is 1 in both rows. Only the report depends on quiet.
        QCOMPARE(failures.reports.size(), quiet ? 0 : 1);
        if (!quiet)
            QVERIFY(failures.reports[0].contains(U8("конфигурации \"Boeing\" нет в списке")));
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QVERIFY(f.platform.calls.isEmpty());
    }

    // The program run as a process: exit codes, output, and what the start changed.
    void startAsAProcess()
    {
        StartFixture f;
        const Outcome outcome = RunProgram(f, {"--start", U8("Цессна")});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        // The command does not wait for the simulator it launches, so the record may appear after
        // the program has ended and has to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
        // The two files are equal although 2000 was stored, so the limited value is written to the
        // configuration too and not only to the simulator's copy.
        QCOMPARE(ReadBytes(f.simulatorConfig), ReadBytes(f.AircraftPath("cessna.cfg")));
        QVERIFY(ReadBytes(f.simulatorConfig).contains("PAN_RATE=999\r\n"));
        QCOMPARE(QDir(f.Path(U8("Резервные копии"))).entryList({"mfs.cfg.*.bak"}).size(), 1);
    }

    void failedStartAsAProcess_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("unregistered") << QStringList{"--start", "Boeing", "--quiet"} << 1 << U8("конфигурации \"Boeing\" нет в списке");
        QTest::newRow("no name") << QStringList{"--start"} << 2 << U8("нужно название конфигурации");
        // clang-format on
    }

    void failedStartAsAProcess()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        StartFixture f;
        const QByteArray mgr = ReadBytes(f.MgrPath());
        const QByteArray simulator = ReadBytes(f.simulatorConfig);
        const Outcome outcome = RunProgram(f, arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        // Errors belong on standard error. A script that reads standard output must not take a
        // message for a result.
        QCOMPARE(outcome.out, QString());
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        QCOMPARE(ReadBytes(f.simulatorConfig), simulator);
        QVERIFY(!QFileInfo::exists(f.Path(U8("Резервные копии"))));
        QVERIFY(!QFileInfo::exists(f.Record()));
    }

    // A read-only MgrConfig.ini that already names the configuration started needs no write:
    // the start goes on. Naming another one is a change, refused before anything is placed.
    void startWithReadOnlySettings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("started");
        // Yak is at the stored position 0, so starting it leaves the settings as they are. Цессна
        // would need the number changed to 1.
        QTest::newRow("the stored position") << "Yak" << true;
        QTest::newRow("another position") << U8("Цессна") << false;
    }

    void startWithReadOnlySettings()
    {
        QFETCH(QString, name);
        QFETCH(bool, started);
        StartFixture f;
        const QByteArray mgr = ReadBytes(f.MgrPath());
        const QByteArray simulator = ReadBytes(f.simulatorConfig);
        QVERIFY(QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        const Outcome outcome = RunProgram(f, {"--start", name, "--quiet"});
        // Made writable again before the comparisons, since a failed one returns at once. On
        // Windows a read-only file could not be deleted with the fixture's folder.
        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadBytes(f.MgrPath()), mgr);
        if (started) {
            QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
            // Nothing had to be written, so there is not even a warning about the read-only file.
            QCOMPARE(outcome.err, QString());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
            QCOMPARE(ReadBytes(f.simulatorConfig), ReadBytes(f.AircraftPath("yak.cfg")));
            return;
        }
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(QDir::toNativeSeparators(f.MgrPath())) &&
                     outcome.err.contains(U8("только для чтения")),
                 qPrintable(outcome.err));
        // The settings are checked before the simulator's file is replaced, so the refusal leaves
        // no half-made start behind.
        QCOMPARE(ReadBytes(f.simulatorConfig), simulator);
        QVERIFY(!QFileInfo::exists(f.Record()));
    }

    void listHelpVersion()
    {
        StartFixture f;
        Outcome outcome = RunProgram(f, {"--list"});
        QCOMPARE(outcome.exitCode, 0);
        // In registered order, one name on each line, without the position or the file.
        QCOMPARE(outcome.out, U8("Yak\nЦессна\n"));
        outcome = RunProgram(f, {"--version"});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, QString("Hangarset %1\n").arg(HANGARSET_VERSION));
        outcome = RunProgram(f, {"--help"});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.contains("--start"));
    }

    // Without a window system nothing aborts: what would be shown in a window goes to
    // standard error, and the exit code says what happened.
    void withoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("launched");

        const QString noDisplay = U8("hangarset: окно не открыть: нет дисплея");
        const QString unregistered = U8("конфигурации \"Boeing\" нет в списке");
        // clang-format off
        QTest::newRow("start") << QStringList{"--start", U8("Цессна")} << 0 << "" << QStringList{} << true;
        QTest::newRow("quiet start") << QStringList{"--start", U8("Цессна"), "--quiet"} << 0 << "" << QStringList{} << true;
        // --quiet suppresses the window, not the message: this row and the next expect the same
        // text on standard error.
        QTest::newRow("unregistered, quiet") << QStringList{"--start", "Boeing", "--quiet"} << 1 << "" << QStringList{unregistered} << false;
        QTest::newRow("unregistered, report") << QStringList{"--start", "Boeing"} << 1 << "" << QStringList{unregistered} << false;
        QTest::newRow("empty name") << QStringList{"--start="} << 2 << "" << QStringList{U8("нужно название конфигурации")} << false;
        QTest::newRow("no name") << QStringList{"--start"} << 2 << "" << QStringList{U8("нужно название конфигурации")} << false;
        QTest::newRow("list") << QStringList{"--list"} << 0 << U8("Yak\nЦессна\n") << QStringList{} << false;
        QTest::newRow("version") << QStringList{"-v"} << 0 << QString("Hangarset %1\n").arg(HANGARSET_VERSION) << QStringList{} << false;
        // Arguments that are no option of ours ask for the window, which cannot open here.
        QTest::newRow("a file") << QStringList{"mfs.cfg"} << 1 << "" << QStringList{U8("hangarset: незнакомые аргументы пропущены: \"mfs.cfg\"\n"), noDisplay} << false;
        // Only the end of the message is given here, which shows that the arguments are quoted one
        // by one and separated by commas.
        QTest::newRow("a typo") << QStringList{"--strat", "Yak"} << 1 << "" << QStringList{U8("пропущены: \"--strat\", \"Yak\"\n"), noDisplay} << false;
        // The stray word is mentioned but does not spoil the start, so exit code 0 and a message
        // occur together.
        QTest::newRow("a start and a stray word") << QStringList{"--start", U8("Цессна"), "x"} << 0 << "" << QStringList{U8("пропущены: \"x\"\n")} << true;
        // clang-format on
    }

    void withoutDisplay()
    {
#ifdef Q_OS_WIN
        QSKIP("a Windows desktop always has its window system");
#endif
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QStringList, errors);
        QFETCH(bool, launched);
        StartFixture f;
        const QByteArray simulator = ReadBytes(f.simulatorConfig);
        const Outcome outcome = RunProgram(f, arguments, WithoutDisplay());
        QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.err));
        QCOMPARE(outcome.out, out);
        for (const QString &error : errors)
            QVERIFY2(outcome.err.contains(error), qPrintable(outcome.err));
        // A row without expected messages demands complete silence, which would also catch
        // warnings from Qt.
        if (errors.isEmpty())
            QCOMPARE(outcome.err, QString());
        QVERIFY(!outcome.err.contains("qt.qpa"));  // nothing from Qt
        if (launched)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
        // The start replaces the simulator's file, so it has to differ after a launch and be the
        // same without one.
        QCOMPARE(ReadBytes(f.simulatorConfig) == simulator, !launched);
    }

    // A display named but not answering (a DISPLAY left from a closed session) is no display:
    // nothing aborts, a start goes on and says on standard error that no window is shown, and
    // the window asked for is refused with exit code 1. Only a command that may show a window
    // asks the display.
    void unansweredDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("server");    // x11 (DISPLAY, X11 chosen or Qt's choice) or wayland
        QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, unset when empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errors");  // %1: the variable that named the display, with its value
        QTest::addColumn<bool>("launched");

        // The placeholder is filled in by the test, because the display number is found only when
        // the row runs.
        const QString noWindow =
            U8("hangarset: окно не показать: дисплей не отвечает (%1); ошибки выводятся только сюда");
        const QString noMainWindow = U8("hangarset: окно не открыть: дисплей не отвечает (%1)\n");
        const QString unregistered = U8("конфигурации \"Boeing\" нет в списке");
        const QStringList start{"--start", U8("Цессна")};
        // clang-format off
        QTest::newRow("start") << start << "x11" << "" << 0 << QStringList{noWindow} << true;
        QTest::newRow("start, X11 chosen") << start << "x11" << "xcb" << 0 << QStringList{noWindow} << true;
        QTest::newRow("start, Wayland") << start << "wayland" << "" << 0 << QStringList{noWindow} << true;
        // With --quiet no window could be shown anyway, so the display is not asked and nothing is
        // said about it.
        QTest::newRow("quiet start") << QStringList{"--start", U8("Цессна"), "--quiet"} << "x11" << "" << 0 << QStringList{} << true;
        // Both messages are expected: that no window can be shown, and the reason for the failure,
        // which standard error alone carries now.
        QTest::newRow("failed start") << QStringList{"--start", "Boeing"} << "x11" << "" << 1 << QStringList{noWindow, unregistered} << false;
        QTest::newRow("list") << QStringList{"--list"} << "x11" << "" << 0 << QStringList{} << false;
        QTest::newRow("window") << QStringList{} << "x11" << "" << 1 << QStringList{noMainWindow} << false;
        QTest::newRow("window, X11 chosen") << QStringList{} << "x11" << "xcb" << 1 << QStringList{noMainWindow} << false;
        QTest::newRow("window, Wayland") << QStringList{} << "wayland" << "" << 1 << QStringList{noMainWindow} << false;
        // clang-format on
    }

    void unansweredDisplay()
    {
#ifdef Q_OS_WIN
        QSKIP("a Windows desktop always has its window system");
#endif
        QFETCH(QStringList, arguments);
        QFETCH(QString, server);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errors);
        QFETCH(bool, launched);
        StartFixture f;
        const QByteArray simulator = ReadBytes(f.simulatorConfig);
        // Starts from an environment without display variables, so that only the one under test is
        // set. The forced plugin is removed again, since the rows choose it themselves.
        QProcessEnvironment environment = WithoutDisplay();
        environment.remove("QT_QPA_PLATFORM");
        // Qt may consult this variable when it chooses between X11 and Wayland. Left from the
        // session of the tests, it could decide in place of the row.
        environment.remove("XDG_SESSION_TYPE");
        if (!platform.isEmpty())
            environment.insert("QT_QPA_PLATFORM", platform);
        QString named;
        if (server == "x11") {
            environment.insert("DISPLAY", UnservedDisplay());
            // The message has to name the variable with its value, for example "DISPLAY=:4711".
            named = "DISPLAY=" + environment.value("DISPLAY");
        } else {
            // A compositor's socket name in a runtime folder where none listens.
            QVERIFY(QDir().mkpath(f.Path("runtime")));
            // A relative WAYLAND_DISPLAY is looked up in this folder. A fresh one makes sure that
            // a compositor running on this machine is not reached.
            environment.insert("XDG_RUNTIME_DIR", f.Path("runtime"));
            environment.insert("WAYLAND_DISPLAY", "wayland-0");
            named = "WAYLAND_DISPLAY=wayland-0";
        }
        const Outcome outcome = RunProgram(f, arguments, environment);
        QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.err));
        // arg() is called only on texts that hold %1, since QString warns when there is no
        // placeholder to fill.
        for (const QString &error : errors)
            QVERIFY2(outcome.err.contains(error.contains("%1") ? error.arg(named) : error), qPrintable(outcome.err));
        if (errors.isEmpty())
            QCOMPARE(outcome.err, QString());
        QVERIFY2(!outcome.err.contains("qt.qpa"), qPrintable(outcome.err));  // nothing from Qt
        if (launched)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
        QCOMPARE(ReadBytes(f.simulatorConfig) == simulator, !launched);
    }

    // An installed program, in a folder nobody writes to, keeps MgrConfig.ini in the user's
    // configuration folder: the command line, with or without a display, uses the same one
    // as the window.
    void installedProgram()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows folders have no read-only bit to set here");
#else
        StartFixture f;
        const QString bin = f.Path("bin");
        // Declared after the fixture and so destroyed before it: the disk is gone when the folder
        // it lies in is removed.
        std::unique_ptr<SmallDisk> disk;
        // Permission bits do not stop the superuser, so the read-only branch below would prove
        // nothing when the tests run as root.
        if (geteuid() == 0) {
            // The superuser writes anywhere but on a file system mounted read-only.
            disk = std::make_unique<SmallDisk>(bin, 256 * 1024);
            if (!disk->Mounted())
                QSKIP("cannot mount a tmpfs here");
        }
        QDir().mkpath(bin);
        const QString program = NativePaths::Join(bin, "hangarset");
        // Copied while the folder can still be written; the steps after it take that away.
        QVERIFY(QFile::copy(HANGARSET_PATH, program));
        if (disk)
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", bin}), 0);
        else
            QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString userFolder = f.Path("config/Hangarset");
        QVERIFY(QDir().mkpath(userFolder));
        // Moved, not copied: the program has to find the settings in the user's folder, as none
        // are left in the fixture's usual place.
        QVERIFY(QFile::rename(f.MgrPath(), NativePaths::Join(userFolder, "MgrConfig.ini")));
        QProcessEnvironment environment = WithoutDisplay();
        // Qt looks for the user's configuration folder under this path, which keeps the test away
        // from the real one.
        environment.insert("XDG_CONFIG_HOME", f.Path("config"));

        // Calls the overload that takes a path. The other would run a copy in the fixture's
        // folder, which can be written.
        Outcome outcome = RunProgram(program, {"--list"}, environment);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, U8("Yak\nЦессна\n"));
        outcome = RunProgram(program, {"--start", U8("Цессна")}, environment);
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(f.Record()), 20000);
        // The backups lie beside the MgrConfig.ini in use and not beside the program, whose folder
        // cannot take them.
        QCOMPARE(QDir(NativePaths::Join(userFolder, U8("Резервные копии"))).entryList({"mfs.cfg.*.bak"}).size(), 1);
        // Files in a folder without write permission cannot be deleted, so it is given back before
        // the fixture cleans up.
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    }

    // Started without a console (a Windows shortcut), the texts asked for are shown in a
    // message box, since standard output reaches no one.
    void textInWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QStringList>("shown");
        using K = CommandLine::Kind;
        // clang-format off
        QTest::newRow("list") << int(K::List) << true << QStringList{U8("Yak\nЦессна")};
        // Without a settings file there is no configuration to list. An empty box would tell
        // nothing, so a sentence takes its place, and the exit code is still 0.
        QTest::newRow("empty list") << int(K::List) << false << QStringList{U8("Конфигураций ЛА нет")};
        QTest::newRow("help") << int(K::Help) << true << QStringList{"--start", "--list", "<название>"};
        QTest::newRow("version") << int(K::Version) << true << QStringList{QString("Hangarset %1").arg(HANGARSET_VERSION)};
        // clang-format on
    }

    void textInWindow()
    {
        QFETCH(int, kind);
        QFETCH(bool, registered);
        QFETCH(QStringList, shown);
        StartFixture f;
        if (!registered)
            QVERIFY(QFile::remove(f.MgrPath()));
        CommandLine command;
        command.kind = CommandLine::Kind(kind);
        // Set by hand here, since the test has no shortcut to start from.
        command.textInWindow = true;
        QString text;
        // The message box blocks RunCommandLine until it is closed. The timer was queued before,
        // so it fires inside the box's own event loop, reads the text and closes it. The captured
        // text is still alive then, because the function has not returned.
        QTimer::singleShot(0, this, [&text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Qt gives the label with the message this object name.
            text = box->findChild<QLabel *>("qt_msgbox_label")->text();
            // Return presses the default button, which ends the box's loop and lets RunCommandLine
            // go on.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(RunCommandLine(command, f.ExecutablePath(), f.platform), 0);
        QVERIFY(NoWindowShown());
        // The label holds HTML, so "<название>" appears there as "&lt;название&gt;" and the
        // expected part is escaped in the same way.
        for (const QString &part : shown)
            QVERIFY2(text.contains(part.toHtmlEscaped()), qPrintable(text));
        QVERIFY(f.platform.calls.isEmpty());
    }

    // Where a display is had and a console is not, the help is shown in a window; without a
    // display nothing needs one, and a failed start goes to standard error only.
    void suitedToWhereItRuns_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("hasConsole");
        QTest::addColumn<bool>("canShowWindows");
        QTest::addColumn<bool>("needsWindows");

        QTest::newRow("start in a desktop") << QStringList{"--start", "Yak"} << true << true << true;
        // --quiet takes away the one reason a start has for a window, its failure report.
        QTest::newRow("quiet start in a desktop") << QStringList{"--start", "Yak", "--quiet"} << true << true << false;
        QTest::newRow("start without a display") << QStringList{"--start", "Yak"} << true << false << false;
        QTest::newRow("help in a console") << QStringList{"--help"} << true << true << false;
        // The text has no console to go to, so a window is needed. With neither console nor
        // display, as two rows further down, none is asked for.
        QTest::newRow("help from a shortcut") << QStringList{"--help"} << false << true << true;
        QTest::newRow("list from a shortcut") << QStringList{"--list"} << false << true << true;
        QTest::newRow("list without either") << QStringList{"--list"} << false << false << false;
        // Wrong arguments do not count as needing windows, even where a display is at hand and no
        // console is.
        QTest::newRow("wrong option from a shortcut") << QStringList{"--start"} << false << true << false;
    }

    void suitedToWhereItRuns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, hasConsole);
        QFETCH(bool, canShowWindows);
        QFETCH(bool, needsWindows);
        // Parsing, fitting the command to its surroundings and asking for its needs are all
        // decided from values passed in, so no real console or display takes part.
        const CommandLine command = SuitedTo(ParseCommandLine(QStringList{"hangarset"} + arguments),
                                             {.hasConsole = hasConsole, .canShowWindows = canShowWindows});
        QCOMPARE(NeedsWindows(command), needsWindows);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the code that moc generates for it has to
// be included after the class, as the next line does.
HANGARSET_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
