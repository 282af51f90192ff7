// Runs the command line with arbitrary arguments beside a small installation: two
// registered configurations, one whose file is missing, the simulator's file and program.
// Whatever the arguments, the run ends with an exit code that says what happened and a
// message for every failure; only arguments that are no option of ours are left unread;
// nothing is launched and no file changes unless a start succeeds, and only
// "--start <registered name>" can make one; --set changes the files of the configurations it
// names and nothing else, all of them or none.
#include "app/CommandLine.h"
#include "settings/IniFile.h"
#include "settings/ProfileRules.h"
#include "support/FailureRecorder.h"
#include "support/Files.h"
#include "support/RecordingPlatform.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

const QString kBackupFolderName = QStringLiteral("Резервные копии");

// The program's own messages are many; the fuzzer runs with -close_fd_mask=3 to drop them,
// and a broken invariant is told on a copy of standard error taken before that.
FILE *gReport = stderr;

[[noreturn]] void Fail(const char *what, const QStringList &arguments)
{
    std::fprintf(gReport, "invariant broken: %s: %s\n", what, qPrintable(arguments.join(QStringLiteral(" | "))));
    std::fflush(gReport);
    std::abort();
}

struct Installation {
    QTemporaryDir dir;
    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }

    // Puts every file back as it was at the start, whatever the previous run did.
    void Restore() const
    {
        QDir(Path(kBackupFolderName)).removeRecursively();
        QDir().mkpath(Path("aircraft"));
        QDir().mkpath(Path("MFS"));
        WriteBytes(Path("MgrConfig.ini"),
                   QStringLiteral("[Конфиги ЛА]\r\nYak=yak.cfg\r\nЦессна=cessna.cfg\r\nghost=ghost.cfg\r\n"
                                  "[Настройки Манегера]\r\nНомер ini=0\r\n[Пути к папкам и файлам]\r\n"
                                  "Дирректория c конфигами ЛА=%1\r\nКонфиг MFS=%2\r\nExe файл MFS=%3\r\n")
                       .arg(Path("aircraft"), Path("MFS/mfs.cfg"), Path("MFS/mfs"))
                       .toUtf8());
        WriteBytes(Path("aircraft/yak.cfg"),
                   "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=20\r\n[CONTROLS]\r\nPAN_RATE=100\r\n");
        WriteBytes(Path("aircraft/cessna.cfg"), "[CONTROLS]\r\nPAN_RATE=2000\r\n");
        QFile::remove(Path("aircraft/ghost.cfg"));
        WriteBytes(Path("MFS/mfs.cfg"), "[CONTROLS]\r\nPAN_RATE=650\r\n");
        MakeProgramFile(Path("MFS/mfs"));
    }

    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files.insert(it.next(), ReadBytes(it.filePath()));
        return files;
    }
};

const QStringList kOwnOptions = {"start", "list",  "help",      "h",   "?",  "v",     "version",
                                 "quiet", "force", "take-back", "set", "to", "to-all"};

// An option of ours as it may be written: one or two dashes, perhaps a value after "=".
bool IsOwnOption(const QString &argument)
{
    for (const QString dashes : {QStringLiteral("-"), QStringLiteral("--")}) {
        for (const QString &name : kOwnOptions) {
            if (argument == dashes + name || argument.startsWith(dashes + name + u'='))
                return true;
        }
    }
    return false;
}

// Words the parser knows, and names, so that the fuzzer meets them often.
const QStringList kWords = {
    "--start",
    "-start",
    "--start=",
    "--start=Yak",
    "--force",
    "--take-back",
    "--take-back=Yak",
    "--list",
    "--help",
    "-h",
    "-?",
    "-v",
    "--version",
    "--quiet",
    "-quiet",
    "--set",
    "--set=[CONTROLS]PAN_RATE=5",
    "[CONTROLS]PAN_RATE=5",
    "[controls] pan_rate =x=y",
    "[SOUND]DEVICE=",
    QStringLiteral("[Звук]Устройство=Наушники"),
    "--to",
    "--to=Yak",
    "--to-all",
    "--",
    "-",
    "Yak",
    "yak",
    " Yak",
    QStringLiteral("Цессна"),
    QStringLiteral("ЦЕССНА"),
    "ghost",
    "nobody",
    "-style",
    "-reverse",
    "-qwindowtitle",
    "-platform",
    "--style",
    "-display=:0",
    "",
};

QStringList TakeArguments(FuzzedDataProvider &provider)
{
    QStringList arguments{QStringLiteral("hangarset")};
    const int count = provider.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count && provider.remaining_bytes() > 0; ++i) {
        if (provider.ConsumeBool()) {
            arguments.append(kWords[provider.ConsumeIntegralInRange<qsizetype>(0, kWords.size() - 1)]);
        } else {
            const std::string raw = provider.ConsumeRandomLengthString(40);
            arguments.append(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
        }
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (FILE *copy = fdopen(dup(2), "w"))
        gReport = copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_commandline";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Installation installation;

    FuzzedDataProvider provider(data, size);
    const QStringList arguments = TakeArguments(provider);
    installation.Restore();
    const QMap<QString, QByteArray> before = installation.Files();

    RecordingPlatform platform;
    FailureRecorder failures;
    const CommandLine command = ParseCommandLine(arguments);
    const int exitCode = RunCommandLine(command, installation.Path("hangarset"), platform);

    const bool started = command.kind == CommandLine::Kind::Start && exitCode == 0;
    const bool set = command.kind == CommandLine::Kind::Set && exitCode == 0;
    switch (command.kind) {
    case CommandLine::Kind::Error:
        if (exitCode != 2 || command.error.isEmpty())
            Fail("wrong arguments without a message or with the wrong exit code", arguments);
        break;
    case CommandLine::Kind::Start:
        if (exitCode != 0 && (exitCode != 1 || failures.reports.size() != (command.quiet ? 0 : 1)))
            Fail("a failed start without exit code 1 or without one report", arguments);
        if (started && !IniNamesMatch(command.name, u"Yak") && !IniNamesMatch(command.name, u"Цессна"))
            Fail("a start of a configuration that cannot start", arguments);
        break;
    case CommandLine::Kind::TakeBack:
        // The installation remembers no start: there is nothing to take back.
        if (exitCode != 1 || failures.reports.size() != (command.quiet ? 0 : 1))
            Fail("a take-back without a start to take from did not fail with exit code 1 and one report", arguments);
        break;
    case CommandLine::Kind::Set:
        if (exitCode != 0 && (exitCode != 1 || failures.reports.size() != (command.quiet ? 0 : 1)))
            Fail("a failed --set without exit code 1 or without one report", arguments);
        if (command.values.isEmpty() || (command.targets.isEmpty() != command.toAll))
            Fail("--set without values or without one kind of target", arguments);
        if (set) {
            // ghost's file is missing: a command that names it writes nothing.
            const QStringList targets = command.toAll ? QStringList{"Yak", "ghost"} : command.targets;
            for (const QString &target : targets) {
                if (IniNamesMatch(target, u"ghost") ||
                    (!IniNamesMatch(target, u"Yak") && !IniNamesMatch(target, u"Цессна")))
                    Fail("--set went on with a configuration that cannot be written", arguments);
            }
        }
        break;
    case CommandLine::Kind::Window:
        // Left for the window: arguments left unread, and Qt's own options, each perhaps with
        // the value after it.
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString &argument = arguments[i];
            const QString &previous = arguments[i - 1];
            const QString name = argument.mid(1).section(u'=', 0, 0);
            const bool qtOption = argument.startsWith(u'-') && !argument.startsWith(QStringLiteral("--")) &&
                                  !name.isEmpty() && !kOwnOptions.contains(name);
            const bool valueOfQtOption = i > 1 && previous.startsWith(u'-') &&
                                         !previous.startsWith(QStringLiteral("--")) && !previous.contains(u'=');
            if (!qtOption && !valueOfQtOption && !command.ignored.contains(argument))
                Fail("an argument that is neither a Qt option nor left unread opens the window", arguments);
        }
        [[fallthrough]];
    default:
        if (exitCode != 0)
            Fail("a request that needs nothing failed", arguments);
    }
    for (const QString &argument : command.ignored) {
        if (!arguments.contains(argument) || IsOwnOption(argument))
            Fail("an option of ours left unread, or an argument never given", arguments);
    }
    if (set) {
        // Only the files of the names given, each holding every value, and the copies.
        QMap<QString, QByteArray> after = installation.Files();
        for (const QString &name : {QStringLiteral("yak.cfg"), QStringLiteral("cessna.cfg")}) {
            const QString file = installation.dir.filePath("aircraft/" + name);
            const bool named = command.toAll ||
                               std::any_of(command.targets.begin(), command.targets.end(), [&](const QString &target) {
                                   return IniNamesMatch(target, name == "yak.cfg" ? u"Yak" : u"Цессна");
                               });
            for (const TIniFile::Change &value : command.values) {
                if (named && TIniFile(file).ReadString(value.section, value.key, "\n") != value.value)
                    Fail("--set wrote a value other than the one given", arguments);
            }
            if (!named && after.value(file) != before.value(file))
                Fail("--set changed a file it was not given", arguments);
            after.remove(file);
        }
        after.removeIf([&](const auto &file) { return file.key().contains(kBackupFolderName); });
        QMap<QString, QByteArray> others = before;
        others.remove(installation.dir.filePath("aircraft/yak.cfg"));
        others.remove(installation.dir.filePath("aircraft/cessna.cfg"));
        // The platform makes the copies, and nothing else.
        const bool onlyCopies = std::all_of(platform.calls.begin(), platform.calls.end(), [](const auto &call) {
            return call.what == QStringLiteral("copy") && call.other.contains(kBackupFolderName);
        });
        if (after != others || !onlyCopies)
            Fail("--set changed a file that is no configuration's, or launched something", arguments);
    } else if (!started && (!platform.calls.isEmpty() || installation.Files() != before)) {
        Fail("arguments that are no successful start changed a file or launched something", arguments);
    }
    if (started &&
        (platform.calls.size() < 2 || platform.calls.constLast().what != QStringLiteral("launch") ||
         ReadBytes(installation.Path("MFS/mfs.cfg")) != ReadBytes(platform.calls.at(platform.calls.size() - 2).path)))
        Fail("a start that did not end with the aircraft file copied and the simulator launched", arguments);
    return 0;
}
