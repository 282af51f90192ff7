#include "app/CommandLine.h"

#include "app/Application.h"
#include "app/FailureReport.h"
#include "launch/StartPrograms.h"
#include "settings/IniFile.h"
#include "settings/MgrSettings.h"
#include "settings/SettingsLocation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

#ifdef Q_OS_WIN
// A GUI program has no console of its own: output reaches the console it was started from,
// unless it is redirected already.
void UseParentConsole()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        SetConsoleOutputCP(CP_UTF8);
    }
}
#else
void UseParentConsole() {}
#endif

void Print(FILE *stream, const QString &text)
{
    UseParentConsole();
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString ProgramName() { return QStringLiteral("hangarset"); }

// Qt's own options, which the program has always ignored (Qt never sees them): they are
// still ignored, with the value that follows those that take one.
QStringList WithoutQtOptions(const QStringList &arguments)
{
    static const QStringList withValue{"style", "stylesheet", "platform", "platformpluginpath", "platformtheme",
                                       "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                       "display", "geometry"};
    static const QStringList alone{"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const QString name = argument.startsWith(u'-') && !argument.startsWith(QStringLiteral("--"))
                                 ? argument.mid(1).section(u'=', 0, 0)
                                 : QString();
        if (i > 0 && alone.contains(name))
            continue;
        if (i > 0 && withValue.contains(name)) {
            if (!argument.contains(u'='))
                ++i;
            continue;
        }
        kept.append(argument);
        // The value of --start is a name, whatever it looks like.
        if ((argument == QStringLiteral("--start") || argument == QStringLiteral("-start")) && i + 1 < arguments.size())
            kept.append(arguments[++i]);
    }
    return kept;
}

// The name of an option without its dashes and value; empty for an argument that is none.
QString OptionName(const QString &argument)
{
    qsizetype dashes = 0;
    while (dashes < argument.size() && argument[dashes] == u'-')
        ++dashes;
    return dashes > 0 ? argument.mid(dashes).section(u'=', 0, 0) : QString();
}

// An option as the user wrote it, for messages.
QString AsWritten(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        if (OptionName(argument) == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

} // namespace

QStringList ProgramArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
#endif
    return arguments;
}

CommandLine ParseCommandLine(const QStringList &allArguments)
{
    CommandLine command;
    const QStringList arguments = WithoutQtOptions(allArguments);
    if (arguments.size() <= 1)
        return command;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption start(QStringLiteral("start"), QString(), QStringLiteral("name"));
    const QCommandLineOption list(QStringLiteral("list"));
    const QCommandLineOption help(QStringList{"h", "help", "?"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    parser.addOptions({start, list, help, version, quiet});

    auto fail = [&command](const QString &error) {
        command.kind = CommandLine::Kind::Error;
        command.error = error;
        return command;
    };
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return fail(Texts::tr("неизвестный параметр \"%1\"")
                            .arg(AsWritten(arguments, parser.unknownOptionNames().constFirst())));
        for (const QString &argument : arguments) {
            if (argument.contains(u'=') && !OptionName(argument).isEmpty() && OptionName(argument) != QStringLiteral("start"))
                return fail(Texts::tr("параметр \"%1\" пишется без значения").arg(argument.section(u'=', 0, 0)));
        }
        return fail(Texts::tr("после --start нужно название конфигурации"));
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(Texts::tr("лишний аргумент \"%1\"").arg(parser.positionalArguments().constFirst()));
    if (parser.values(start).size() > 1)
        return fail(Texts::tr("--start можно указать только один раз"));

    command.quiet = parser.isSet(quiet);
    int requests = 0;
    for (const auto &[option, kind] : {std::pair{&start, CommandLine::Kind::Start},
                                       std::pair{&list, CommandLine::Kind::List},
                                       std::pair{&help, CommandLine::Kind::Help},
                                       std::pair{&version, CommandLine::Kind::Version}}) {
        if (parser.isSet(*option)) {
            command.kind = kind;
            ++requests;
        }
    }
    if (requests > 1)
        return fail(Texts::tr("укажите только одно из: --start, --list, --help, --version"));
    if (requests == 0)
        return fail(Texts::tr("--quiet действует только вместе с --start"));
    command.name = parser.value(start);
    return command;
}

QString CommandLineHelp()
{
    return Texts::tr("Использование: %1 [параметр]\n"
                     "Без параметров открывается окно Hangarset.\n"
                     "\n"
                     "  --start <название>  запустить MFS с конфигурацией ЛА, как \"Старт MFS\",\n"
                     "                      с сохранёнными значениями, не открывая окна\n"
                     "  --quiet             вместе с --start: ошибку только вывести, без окна\n"
                     "  --list              вывести названия конфигураций ЛА по порядку\n"
                     "  -h, --help          эта справка\n"
                     "  -v, --version       версия программы\n"
                     "\n"
                     "Коды завершения: 0 — готово, 1 — запуск не удался, 2 — неверные параметры.")
        .arg(ProgramName());
}

int RunCommandLine(const CommandLine &command, const QString &executablePath, Platform &platform)
{
    switch (command.kind) {
    case CommandLine::Kind::Window:
        return 0;
    case CommandLine::Kind::Error: {
        const QString message = Texts::tr("%1: %2\nСправка: %1 --help").arg(ProgramName(), command.error);
        Print(stderr, message);
        return 2;
    }
    case CommandLine::Kind::Help:
        Print(stdout, CommandLineHelp());
        return 0;
    case CommandLine::Kind::Version:
        Print(stdout, QStringLiteral("Hangarset %1").arg(QStringLiteral(HANGARSET_VERSION)));
        return 0;
    case CommandLine::Kind::List: {
        QStringList names;
        TIniFile(MgrConfigPath(executablePath)).ReadSection(MgrSettings::kConfigurationsSection, names);
        for (const QString &name : names)
            Print(stdout, name);
        return 0;
    }
    case CommandLine::Kind::Start:
        break;
    }
    try {
        TIniFile mgrIni(MgrConfigPath(executablePath));
        StartStoredConfiguration(mgrIni, platform, command.name);
        return 0;
    } catch (...) {
        const QString message = CurrentExceptionMessage();
        Print(stderr, QStringLiteral("%1: %2").arg(ProgramName(), message));
        if (!command.quiet)
            FailureReport::Show(message);
        return 1;
    }
}
