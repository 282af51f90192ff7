#include "platform/RunningPrograms.h"

#include "platform/AtomicFile.h"
#include "platform/FileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The processes of Linux, from /proc.

namespace {

// At most size bytes from the start of the file name, a path from the folder open as
// folder (AT_FDCWD: the current one); empty when it cannot be read. The system's own calls:
// this runs for processes on every start.
QByteArray ReadStart(int folder, const char *name, qsizetype size)
{
    const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < size) {
        const ssize_t got = read(fd, bytes.data() + filled, size_t(size - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    close(fd);
    bytes.truncate(filled);
    return bytes;
}

FileIdentity IdentityOfStatus(const struct stat &status)
{
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

// The programs that run a script whose start is head: the interpreter its first line names
// (through env, the program env looks up) and the system's shells (/etc/shells), to which a
// script is also given by hand ("sh mfs.sh"). Nothing else counts: an editor or a viewer
// given the script's path does not run it.
std::vector<FileIdentity> Interpreters(const QByteArray &head)
{
    std::vector<FileIdentity> found;
    const auto add = [&](const QString &path) {
        const auto identity = IdentityOf(path);
        if (identity && std::find(found.cbegin(), found.cend(), *identity) == found.cend())
            found.push_back(*identity);
    };
    const qsizetype end = head.indexOf('\n');
    const QList<QByteArray> words = head.mid(2, end < 0 ? -1 : end - 2).simplified().split(' ');
    if (!words.constFirst().isEmpty()) {
        add(QFile::decodeName(words.constFirst()));
        if (words.constFirst().endsWith("/env")) {
            // env's options and the variables it sets come before the program.
            for (qsizetype i = 1; i < words.size(); ++i) {
                if (words[i].startsWith('-') || words[i].contains('='))
                    continue;
                const QString name = QFile::decodeName(words[i]);
                add(words[i].contains('/') ? name : QStandardPaths::findExecutable(name));
                break;
            }
        }
    }
    for (const QByteArray &line : ReadStart(AT_FDCWD, "/etc/shells", 64 * 1024).split('\n')) {
        if (const QByteArray shell = line.trimmed(); shell.startsWith('/'))
            add(QFile::decodeName(shell));
    }
    return found;
}

// The program asked about.
struct Wanted {
    QByteArray path;
    std::optional<FileIdentity> identity;
    bool script = false;
    std::vector<FileIdentity> interpreters;  // of a script

    // The path with links resolved, found when first needed.
    const QByteArray &Canonical() const
    {
        if (!canonical) {
            char resolved[PATH_MAX];
            canonical = realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
        }
        return *canonical;
    }

    bool SamePath(const QByteArray &other) const
    {
        return other == path || (!Canonical().isEmpty() && other == Canonical());
    }

    // Whether the program at other, a path, is this one.
    bool SameProgram(const QByteArray &other) const
    {
        struct stat status {};
        return SamePath(other) ||
               (identity && stat(other.constData(), &status) == 0 && IdentityOfStatus(status) == *identity);
    }

private:
    mutable std::optional<QByteArray> canonical;
};

// Whether process pid (its folder in /proc, open as proc), whose program file was replaced
// or removed while it runs, runs the program that stood at the wanted path: the system
// still names that path.
bool RanFromPath(int proc, const char *pid, const Wanted &wanted)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s/exe", pid);
    char target[PATH_MAX];
    const ssize_t size = readlinkat(proc, name, target, sizeof target);
    if (size <= 0 || size_t(size) >= sizeof target)
        return false;
    QByteArray program(target, size);
    const QByteArray deleted = " (deleted)";
    if (program.endsWith(deleted))
        program.chop(deleted.size());
    return wanted.SamePath(program);
}

// Whether process pid, an interpreter, runs the wanted script: its first argument that is
// not an option (the script an interpreter is given) is that file, found from the process's
// own working directory when it is a relative path.
bool RunsScript(int proc, const char *pid, const Wanted &wanted)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s/cmdline", pid);
    const QList<QByteArray> arguments = ReadStart(proc, name, 4096).split('\0');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (argument.isEmpty() || argument.startsWith('-'))
            continue;
        const bool absolute = argument.startsWith('/');
        const QByteArray path = absolute ? argument : QByteArray(pid) + "/cwd/" + argument;
        struct stat status {};
        return fstatat(absolute ? AT_FDCWD : proc, path.constData(), &status, 0) == 0 &&
               IdentityOfStatus(status) == wanted.identity;
    }
    return false;
}

// The notes of launches: one line each, "<boot> <process> <start> <program path>".
struct LaunchNote {
    QByteArray boot;  // the system's boot id: a number and a time name a process in one boot only
    QByteArray pid;
    QByteArray start;  // the process's start time, in clock ticks since the boot
    QByteArray program;

    QByteArray Line() const { return boot + ' ' + pid + ' ' + start + ' ' + program + '\n'; }
};

QString &LaunchNotesFolder()
{
    static QString folder;
    return folder;
}

QString LaunchNotesPath()
{
    return LaunchNotesFolder().isEmpty() ? QString() : LaunchNotesFolder() + u'/' + kLaunchNotesName;
}

QByteArray BootId() { return ReadStart(AT_FDCWD, "/proc/sys/kernel/random/boot_id", 64).trimmed(); }

// The start time of process pid, the 22nd field of its stat; empty when it does not run (an
// ended process stays in /proc until its parent collects it).
QByteArray StartTime(const QByteArray &pid)
{
    const QByteArray path = "/proc/" + pid + "/stat";
    const QByteArray stat = ReadStart(AT_FDCWD, path.constData(), 4096);
    // The second field, the program's name in brackets, may hold blanks and brackets itself.
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return QByteArray();
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // fields[0] is the third field, the state: Z or X for an ended process.
    if (fields.size() <= 19 || fields[0] == "Z" || fields[0] == "X")
        return QByteArray();
    return fields[19];
}

QList<LaunchNote> ReadLaunchNotes()
{
    QList<LaunchNote> notes;
    for (const QByteArray &line :
         ReadStart(AT_FDCWD, QFile::encodeName(LaunchNotesPath()).constData(), 1 << 20).split('\n')) {
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        const qsizetype third = second < 0 ? -1 : line.indexOf(' ', second + 1);
        if (third < 0)
            continue;
        notes.append({line.left(first), line.mid(first + 1, second - first - 1),
                      line.mid(second + 1, third - second - 1), line.mid(third + 1)});
    }
    return notes;
}

bool StillRuns(const LaunchNote &note, const QByteArray &boot)
{
    return !note.start.isEmpty() && note.boot == boot && StartTime(note.pid) == note.start;
}

bool LaunchedProcessRuns(const Wanted &wanted)
{
    const QList<LaunchNote> notes = ReadLaunchNotes();
    if (notes.isEmpty())
        return false;
    const QByteArray boot = BootId();
    return std::any_of(notes.cbegin(), notes.cend(), [&](const LaunchNote &note) {
        return wanted.SameProgram(note.program) && StillRuns(note, boot);
    });
}

}  // namespace

bool ProgramRunsNow(const QString &program)
{
    Wanted wanted;
    wanted.path = QFile::encodeName(program);
    if (struct stat status{}; stat(wanted.path.constData(), &status) == 0) {
        wanted.identity = IdentityOfStatus(status);
        if (S_ISREG(status.st_mode)) {
            const QByteArray head = ReadStart(AT_FDCWD, wanted.path.constData(), 256);
            wanted.script = head.startsWith("#!");
            if (wanted.script)
                wanted.interpreters = Interpreters(head);
        }
    }
    if (LaunchedProcessRuns(wanted))
        return true;
    DIR *proc = opendir("/proc");
    if (!proc)
        return false;
    bool runs = false;
    while (const dirent *entry = runs ? nullptr : readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        // Named from the open /proc: the system does not walk the path from the root for
        // each process. Unreadable for a process of another user, missing for a kernel thread.
        char name[64];
        std::snprintf(name, sizeof name, "%s/exe", entry->d_name);
        struct stat status {};
        if (fstatat(dirfd(proc), name, &status, 0) != 0)
            continue;
        const FileIdentity running = IdentityOfStatus(status);
        runs = running == wanted.identity ||
               // A program file replaced or removed while it runs has no name left.
               (status.st_nlink == 0 && RanFromPath(dirfd(proc), entry->d_name, wanted)) ||
               (wanted.script &&
                std::find(wanted.interpreters.cbegin(), wanted.interpreters.cend(), running) !=
                    wanted.interpreters.cend() &&
                RunsScript(dirfd(proc), entry->d_name, wanted));
    }
    closedir(proc);
    return runs;
}

void NoteLaunch(const QString &program, qint64 pid)
{
    const QByteArray path = QFile::encodeName(program);
    if (pid <= 0 || path.contains('\n') || LaunchNotesPath().isEmpty())
        return;
    const QByteArray boot = BootId();
    const LaunchNote launched{boot, QByteArray::number(pid), StartTime(QByteArray::number(pid)), path};
    if (boot.isEmpty() || launched.start.isEmpty())
        return;  // the process ended already
    QByteArray text;
    for (const LaunchNote &note : ReadLaunchNotes()) {
        if (note.pid != launched.pid && StillRuns(note, boot))
            text += note.Line();
    }
    text += launched.Line();
    const QString notes = LaunchNotesPath();
    // A note that cannot be written leaves only this process unknown by its number.
    if (!notes.isEmpty() && QFileInfo(LaunchNotesFolder()).isDir())
        WriteFileAtomically(notes, text);
}

void KeepLaunchNotesIn(const QString &folder) { LaunchNotesFolder() = folder; }
