/*
 * Turns the program's arguments into one command and carries it out without the main window.
 * ParseCommandLine gives a single request with its modifiers, or kind Error with the reason.
 * SuitedTo adjusts that to the console and display at hand, NeedsWindows tells from the adjusted
 * command whether it may show a window, and RunCommandLine runs it and returns the exit code: 0
 * for done, 1 for a failed command, 2 for wrong arguments. Results go to standard output or a
 * message box; failures go to standard error and, for a command that is not quiet, into a window
 * as well.
 */
#include "app/CommandLine.h"

#include "aircraft/ConfigurationValues.h"
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "app/Application.h"
#include "app/FailureReport.h"
#include "app/TerminalProgress.h"
#include "launch/RunningSimulator.h"
#include "launch/SimulatorFile.h"
#include "launch/StartPrograms.h"
#include "platform/Console.h"
#include "settings/IniFile.h"
#include "settings/ProfileRules.h"
#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QHash>
#include <QMessageBox>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QString ProgramName() { return QStringLiteral("hangarset"); }

// How many arguments a Qt option at index i takes (itself, and the value after those that
// take one); 0 for an argument that is none. The program has always ignored them silently:
// Qt is given the program name only.
qsizetype QtOptionLength(const QStringList &arguments, qsizetype i)
{
    static const QStringList withValue{"style",         "stylesheet", "platform",        "platformpluginpath",
                                       "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",
                                       "qwindowtitle",  "session",    "display",         "geometry"};
    static const QStringList alone{"reverse", "widgetcount", "nograb", "dograb", "sync"};
    const QString &argument = arguments[i];
    // Only the spelling with one dash is looked up, so "--style" counts as no Qt option here and
    // ends among the ignored arguments.
    if (!argument.startsWith(u'-') || argument.startsWith(QStringLiteral("--")))
        return 0;
    const QString name = argument.mid(1).section(u'=', 0, 0);
    if (alone.contains(name))
        return 1;
    // "-platform xcb" is two arguments and "-platform=xcb" one. Counting the value in keeps it
    // from being read as an argument of its own.
    if (withValue.contains(name))
        return argument.contains(u'=') ? 1 : 2;
    return 0;
}

// The name of an option written with one or two dashes, without its value; empty for any
// other argument.
QString OptionName(const QString &argument)
{
    // "--start=A" gives "start" and "-h" gives "h". A lone "-" or "--" and anything with three
    // dashes give an empty name, which is not in OwnOptions, so they are ignored like other
    // unknown arguments.
    const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : argument.startsWith(u'-') ? 1 : 0;
    if (dashes == 0 || argument.mid(dashes).startsWith(u'-'))
        return QString();
    return argument.mid(dashes).section(u'=', 0, 0);
}

// Our options and the request each makes; --quiet, --force and the targets of --set make
// none (Window).
const QHash<QString, CommandLine::Kind> &OwnOptions()
{
    using K = CommandLine::Kind;
    // An option marked Window has to be handled by name in ParseCommandLine before the lines that
    // append to requests; otherwise it would count as a request. The table is static, so the
    // iterators taken from it stay valid between calls.
    static const QHash<QString, K> options{{"start", K::Start},     {"list", K::List},     {"h", K::Help},
                                           {"help", K::Help},       {"?", K::Help},        {"v", K::Version},
                                           {"version", K::Version}, {"quiet", K::Window},  {"force", K::Window},
                                           {"to", K::Window},       {"to-all", K::Window}, {"take-back", K::TakeBack},
                                           {"set", K::Set}};
    return options;
}

// The options whose value follows them, or after "=".
bool TakesValue(const QString &option)
{
    // Has to agree with OwnOptions and the help: an option left out here is refused when written
    // with "=", and the argument after it is read on its own.
    return option == QStringLiteral("start") || option == QStringLiteral("take-back") ||
           option == QStringLiteral("set") || option == QStringLiteral("to");
}

// One key taken back, as the list of them shows it.
QString TakenKey(const ComparisonRow &row)
{
    // The form of arg that takes all the texts at once fills the places in one pass, so a "%1"
    // inside a value of the file is left as it is. With left "1" and right "0" the line reads "[A]
    // B: 1 → 0".
    return Texts::tr("[%1] %2: %3 → %4")
        .arg(row.section, row.key, row.left ? *row.left : Texts::tr("(нет ключа)"), row.right.value_or(QString()));
}

// The texts asked for go to standard output, or into a message box where no console shows
// them; there, none are said with empty (nothing is shown when it is empty too).
void ShowLines(const CommandLine &command, const QStringList &lines,
               const QString &empty = Texts::tr("Конфигураций ЛА нет"))
{
    if (!command.textInWindow) {
        // One write for them all: a list of thousands of names, a line at a time, takes
        // many times as long as reading it.
        if (!lines.isEmpty())
            Console::WriteLine(Console::Stream::Output, lines.join(u'\n'));
        return;
    }
    if (lines.isEmpty() && empty.isEmpty())
        return;
    // The text is escaped below because it becomes rich text: the help holds "<название>", which
    // would otherwise be taken for a tag and vanish.
    const QString text = lines.isEmpty() ? empty : lines.join(u'\n');
    // Monospaced, so that the columns of the help stay in line.
    QMessageBox box(QMessageBox::Information, FailureReport::kTitle,
                    QStringLiteral("<pre>%1</pre>").arg(text.toHtmlEscaped()), QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

// --set: one line on standard output for each configuration changed; what was not written,
// and why, on standard error.
int SetValues(const CommandLine &command, SimulatorFile &simulator)
{
    // Declared outside the block so that the progress object is gone before the first result line
    // is written.
    std::optional<ValuesReport> written;
    {
        TerminalProgress progress;
        // The plan covers all the named configurations before WriteValues is given it, and both
        // steps report to the same progress.
        const ValuesPlan plan = simulator.PlanValues(command.toAll ? simulator.ConfigurationNames() : command.targets,
                                                     command.values, progress.Callback());
        written = simulator.WriteValues(plan, progress.Callback());
    }
    const ValuesReport &report = *written;
    using Outcome = ValuesReport::Outcome;
    QStringList changed, failed;
    for (const QString &name : report.unknown)
        failed.append(Texts::tr("%1: конфигурации нет в списке").arg(name));
    // Counts files, not configurations: a file shared by two names adds one here, while a refused
    // file gives a line for each of its names.
    qsizetype putBack = 0;
    for (const ValuesReport::File &file : report.files) {
        // A file not written because of another is said once, at the end.
        putBack += file.outcome == Outcome::PutBack;
        for (const QString &name : file.names) {
            if (file.outcome == Outcome::Changed)
                changed.append(Texts::tr("%1: изменено ключей: %2 (%3)").arg(name).arg(file.keys).arg(file.file));
            else if (file.outcome == Outcome::Refused)
                failed.append(Texts::tr("%1: не записан \"%2\": %3").arg(name, file.file, file.reason));
            else if (file.outcome == Outcome::NotPutBack)
                failed.append(Texts::tr("%1: изменён \"%2\": %3").arg(name, file.file, file.reason));
        }
    }
    if (putBack > 0)
        failed.append(Texts::tr("Уже записанные файлы возвращены как были: %1").arg(putBack));
    if (report.AllWritten()) {
        ShowLines(command, changed, Texts::tr("Менять нечего: в конфигурациях уже эти значения"));
        return 0;
    }
    // Given an empty text, unlike the call above, so that after a failure no message box says
    // there was nothing to change. Configurations that were changed are still listed.
    ShowLines(command, changed, QString());
    for (const QString &line : std::as_const(failed))
        Console::WriteLine(Console::Stream::Error, line);
    // Added to failed only after the loop has printed it: standard error gets this text once, with
    // the program's name before it, and the window gets it plain.
    if (!report.failure.isEmpty()) {
        Console::WriteLine(Console::Stream::Error, QStringLiteral("%1: %2").arg(ProgramName(), report.failure));
        failed.append(report.failure);
    }
    if (!command.quiet)
        FailureReport::Show(failed.join(u'\n'));
    return 1;
}

}  // namespace

// Reads the arguments after the first, which is the program's name, from left to right, and stops
// at the first wrong one. The rules between options are checked after the loop, when all are
// known, so their order does not matter: "--quiet --start A" means the same as "--start A
// --quiet".
CommandLine ParseCommandLine(const QStringList &arguments)
{
    using K = CommandLine::Kind;
    CommandLine command;
    QList<K> requests;
    auto fail = [&command](const QString &error) {
        command.kind = K::Error;
        command.error = error;
        return command;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (const qsizetype length = QtOptionLength(arguments, i)) {
            // The loop's own step passes over one argument, so an option of two adds 1 here. When
            // its value is missing at the end of the line, i goes past the size and the loop ends.
            i += length - 1;
            continue;
        }
        const auto option = OwnOptions().constFind(OptionName(argument));
        if (option == OwnOptions().constEnd()) {
            command.ignored.append(argument);
            continue;
        }
        const QString name = OptionName(argument);
        const bool withValue = argument.contains(u'=');
        if (!TakesValue(name)) {
            if (withValue)
                return fail(Texts::tr("параметр \"%1\" пишется без значения").arg(argument.section(u'=', 0, 0)));
            // These three only set a flag, so repeating them changes nothing. A repeated --list,
            // --help or --version is counted once as well.
            if (name == QStringLiteral("force"))
                command.force = true;
            else if (name == QStringLiteral("quiet"))
                command.quiet = true;
            else if (name == QStringLiteral("to-all"))
                command.toAll = true;
            else if (!requests.contains(*option))
                requests.append(*option);
            continue;
        }
        const QString spelled = QStringLiteral("--") + name;
        // The value is taken as it is, whatever it looks like.
        QString value;
        // Everything after the first "=" is the value, so "--set=[A]B=C" gives "[A]B=C". Without
        // "=" the next argument is used up even if it looks like an option: "--start --list" asks
        // for a configuration named "--list". At the end of the line the value stays empty, which
        // --start, --take-back and --to refuse below.
        if (withValue)
            value = argument.section(u'=', 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        if (name == QStringLiteral("set")) {
            const auto setting = ParseSettingValue(value);
            if (!setting)
                return fail(Texts::tr("после --set нужно \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\", а не \"%1\"").arg(value));
            // No line of any file can hold it: said once, before a file is read.
            if (const QString problem = TIniFile::LineProblemOf(*setting); !problem.isEmpty())
                return fail(Texts::tr("--set \"%1\": %2").arg(value, problem));
            // --set may be repeated for different keys, but the same key twice would leave it open
            // which value is meant. The names are compared by the INI rule for names rather than
            // letter by letter.
            for (const TIniFile::Change &earlier : std::as_const(command.values)) {
                if (IniNamesMatch(earlier.section, setting->section) && IniNamesMatch(earlier.key, setting->key))
                    return fail(Texts::tr("ключ [%1]%2 указан в --set дважды").arg(setting->section, setting->key));
            }
            command.values.append(*setting);
            if (!requests.contains(*option))
                requests.append(*option);
            continue;
        }
        // Only --start, --take-back and --to come this far, as --set has gone on to the next
        // argument above.
        if (value.isEmpty())
            return fail(Texts::tr("после %1 нужно название конфигурации").arg(spelled));
        if (name == QStringLiteral("to")) {
            command.targets.append(value);
            continue;
        }
        // command.name holds one name, so a second --start or --take-back is an error even with
        // the same value, while --to adds to a list.
        if (requests.contains(*option))
            return fail(Texts::tr("%1 можно указать только один раз").arg(spelled));
        requests.append(*option);
        command.name = value;
    }
    // Repeats were not added above, so two entries are two different requests, such as --list with
    // --help.
    if (requests.size() > 1)
        return fail(Texts::tr("укажите только одно из: --start, --take-back, --set, --list, --help, --version"));
    // --quiet only tells where a failure is reported, --force only lets a command go on while
    // the simulator runs, --to and --to-all only say where --set writes; with anything else
    // they would be silently without effect.
    const K request = requests.value(0, K::Window);
    // With no request at all, request is Window, so --quiet alone is refused too, and so is
    // --force alone below.
    if (command.quiet && request != K::Start && request != K::TakeBack && request != K::Set)
        return fail(Texts::tr("--quiet действует только вместе с --start, --take-back или --set"));
    if (command.force && request != K::Start && request != K::Set)
        return fail(Texts::tr("--force действует только вместе с --start или --set"));
    const bool targeted = command.toAll || !command.targets.isEmpty();
    if (targeted && request != K::Set)
        return fail(Texts::tr("--to и --to-all действуют только вместе с --set"));
    if (request == K::Set && !targeted)
        return fail(Texts::tr("после --set укажите, куда записать: --to <название> или --to-all"));
    if (command.toAll && !command.targets.isEmpty())
        return fail(Texts::tr("укажите либо --to, либо --to-all"));
    // Reached with no arguments, or with Qt options and unknown arguments only: kind keeps the
    // value the command was made with.
    if (requests.isEmpty())
        return command;
    command.kind = requests.constFirst();
    return command;
}

// With a display but no console, textInWindow is set and the texts go into a message box. With no
// display, quiet is set even if the user did not ask for it, because a failure window could not be
// shown, and the texts go to standard output whether or not there is a console.
CommandLine SuitedTo(CommandLine command, Surroundings surroundings)
{
    command.quiet = command.quiet || !surroundings.canShowWindows;
    command.textInWindow = !surroundings.hasConsole && surroundings.canShowWindows;
    return command;
}

// Reads quiet and textInWindow, so its answer fits the surroundings only after SuitedTo has set
// them. A quiet --start needs no window, as it prints nothing when it succeeds; a quiet --set or
// --take-back still has results to show and needs one when no console can take them. Wrong
// arguments are reported on standard error alone.
bool NeedsWindows(const CommandLine &command)
{
    switch (command.kind) {
    case CommandLine::Kind::Window:
        return true;
    case CommandLine::Kind::Start:
        return !command.quiet;
    case CommandLine::Kind::TakeBack:
    case CommandLine::Kind::Set:
        return !command.quiet || command.textInWindow;
    case CommandLine::Kind::List:
    case CommandLine::Kind::Help:
    case CommandLine::Kind::Version:
        return command.textInWindow;
    case CommandLine::Kind::Error:
        break;
    }
    return false;
}

// The exit codes named at the end are the ones RunCommandLine and ReportNoDisplay return, and the
// options are those of OwnOptions, so a change in either belongs in this text too. The columns are
// lined up with spaces, which the message box keeps by using a monospaced font.
QString CommandLineHelp()
{
    return Texts::tr("Использование: %1 [параметр]\n"
                     "Без параметров открывается окно Hangarset.\n"
                     "\n"
                     "  --start <название>  запустить MFS с конфигурацией ЛА, как \"Старт MFS\",\n"
                     "                      с сохранёнными значениями, не открывая окна\n"
                     "  --force             вместе с --start: запустить, даже если MFS уже запущен\n"
                     "                      (без него запуск при работающем MFS не выполняется);\n"
                     "                      вместе с --set: записать и cfg MFS, если он среди файлов\n"
                     "  --take-back <название>\n"
                     "                      забрать в конфигурацию ЛА, запущенную последней,\n"
                     "                      настройки, которые MFS сохранил в cfg MFS после старта,\n"
                     "                      и вывести забранные ключи; ключи, изменённые и в\n"
                     "                      конфигурации, остаются как есть и выводятся в stderr\n"
                     "  --set \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\" [--set ...] --to <название> [--to ...]\n"
                     "  --set \"[СЕКЦИЯ]КЛЮЧ=ЗНАЧЕНИЕ\" [--set ...] --to-all\n"
                     "                      записать значения в названные конфигурации ЛА или во\n"
                     "                      все; каждый файл записывается один раз после резервной\n"
                     "                      копии, а если хоть один записать нельзя, не меняется\n"
                     "                      ни один; выводится строка на каждую изменённую\n"

                     "  --quiet             вместе с --start, --take-back или --set: ошибку\n"
                     "                      только вывести, без окна\n"
                     "  --list              вывести названия конфигураций ЛА по порядку\n"
                     "  -h, --help          эта справка\n"
                     "  -v, --version       версия программы\n"
                     "\n"
                     "Незнакомые аргументы пропускаются. Коды завершения: 0 — готово,\n"
                     "1 — запуск, --take-back или --set не удались, MFS уже запущен (без --force)\n"
                     "или нет дисплея для окна, 2 — неверные параметры.")
        .arg(ProgramName());
}

// Unknown arguments are no error and leave the exit code alone. Each is put in quotes, so that one
// holding spaces, such as "a b", is still seen as a single argument.
void WarnOfIgnoredArguments(const CommandLine &command)
{
    if (command.ignored.isEmpty())
        return;
    QStringList quoted;
    for (const QString &argument : command.ignored)
        quoted.append(u'"' + argument + u'"');
    Console::WriteLine(
        Console::Stream::Error,
        Texts::tr("%1: незнакомые аргументы пропущены: %2").arg(ProgramName(), quoted.join(QStringLiteral(", "))));
}

// An empty unanswered means that no display is named at all; otherwise it goes into the message as
// the display that did not answer. The result is an exit code, the same 1 as for a failed command.
int ReportNoDisplay(const QString &unanswered)
{
    Console::WriteLine(
        Console::Stream::Error,
        unanswered.isEmpty()
            ? Texts::tr("%1: окно не открыть: нет дисплея (не задан DISPLAY или WAYLAND_DISPLAY)").arg(ProgramName())
            : Texts::tr("%1: окно не открыть: дисплей не отвечает (%2)").arg(ProgramName(), unanswered));
    return 1;
}

// For a command that can do without its window: unlike ReportNoDisplay it returns no exit code.
void WarnOfUnansweredDisplay(const QString &unanswered)
{
    Console::WriteLine(Console::Stream::Error,
                       Texts::tr("%1: окно не показать: дисплей не отвечает (%2); ошибки выводятся только сюда")
                           .arg(ProgramName(), unanswered));
}

// Kinds that only print are answered in the switch. Start, TakeBack and Set leave it for the try
// block below, where an exception of whatever type becomes a message and exit code 1.
int RunCommandLine(const CommandLine &command, const QString &executablePath, Platform &platform)
{
    switch (command.kind) {
    case CommandLine::Kind::Window:
        return 0;
    case CommandLine::Kind::Error: {
        const QString message = Texts::tr("%1: %2\nСправка: %1 --help").arg(ProgramName(), command.error);
        Console::WriteLine(Console::Stream::Error, message);
        return 2;
    }
    case CommandLine::Kind::Help:
        // The help is passed as a single line with its own line breaks, which ShowLines prints or
        // boxes unchanged.
        ShowLines(command, {CommandLineHelp()});
        return 0;
    case CommandLine::Kind::Version:
        ShowLines(command, {QStringLiteral("Hangarset %1").arg(QStringLiteral(HANGARSET_VERSION))});
        return 0;
    case CommandLine::Kind::List: {
        ShowLines(command, RegisteredNames(TIniFile(MgrConfigPath(executablePath))));
        return 0;
    }
    case CommandLine::Kind::Start:
    case CommandLine::Kind::TakeBack:
    case CommandLine::Kind::Set:
        break;
    }
    try {
        TIniFile mgrIni(MgrConfigPath(executablePath));
        if (command.kind == CommandLine::Kind::Start) {
            // Caught only to add the hint about --force, which makes sense on a command line. The
            // new exception leaves this handler for the outer one, which reports it and returns 1.
            try {
                StartStoredConfiguration(mgrIni, platform, command.name, command.force);
            } catch (const SimulatorRunning &running) {
                throw SimulatorRunning(
                    Texts::tr("%1; чтобы заменить файл настроек всё равно, добавьте --force").arg(running.Message()));
            }
            return 0;
        }
        // Only a configuration whose file is the simulator's has the command write that file.
        const StoredPaths paths = ReadStoredSettings(mgrIni).paths;
        // The last argument stands in for a question to the user: with --force it answers true,
        // and without it it throws, so it never returns false. The flag is copied in, so the
        // callback does not refer back to command.
        SimulatorFile simulator(mgrIni, platform, paths.simulatorConfig, paths.simulatorExe,
                                [force = command.force](const SimulatorRunning &running, SimulatorFile::Command) {
                                    if (!force)
                                        throw SimulatorRunning(
                                            Texts::tr("%1; чтобы изменить файл настроек всё равно, добавьте --force")
                                                .arg(running.Message()));
                                    return true;
                                });
        if (command.kind == CommandLine::Kind::Set)
            return SetValues(command, simulator);
        const TakenBack taken = *simulator.TakeBack(command.name);
        QStringList lines;
        for (const ComparisonRow &row : taken.taken)
            lines.append(TakenKey(row));
        // A console is shown nothing for an empty list, and the default text of ShowLines speaks
        // of configurations, so this case gets a line of its own.
        if (lines.isEmpty())
            lines.append(Texts::tr("Забирать нечего: в конфигурации \"%1\" уже всё, что MFS изменил после старта")
                             .arg(command.name));
        ShowLines(command, lines);
        // A key the user changed too is the user's to decide: named, and left as it is.
        if (!taken.conflicts.isEmpty()) {
            // Conflicts go to standard error, apart from the taken keys, so a script reading the
            // output gets only what was changed. They do not count as a failure: the exit code is
            // still 0.
            QStringList conflicts{Texts::tr("Не перенесены ключи, изменённые после старта и в конфигурации, и в MFS "
                                            "(перенесите нужные в окне \"Забрать изменения из cfg MFS\"):")};
            for (const ComparisonRow &row : taken.conflicts)
                conflicts.append(TakenKey(row));
            for (const QString &line : conflicts)
                Console::WriteLine(Console::Stream::Error, line);
        }
        return 0;
    } catch (...) {
        // CurrentExceptionMessage throws the current exception again to read it, so it has to be
        // called inside this handler. The message goes to standard error even when a window shows
        // it too.
        const QString message = CurrentExceptionMessage();
        Console::WriteLine(Console::Stream::Error, QStringLiteral("%1: %2").arg(ProgramName(), message));
        if (!command.quiet)
            FailureReport::Show(message);
        return 1;
    }
}
