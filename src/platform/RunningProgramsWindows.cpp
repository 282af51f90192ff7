#include "platform/RunningPrograms.h"

#include "platform/FileIdentity.h"
#include "platform/PathRules.h"

#include <windows.h>

#include <QFileInfo>
#include <optional>
#include <tlhelp32.h>

// The processes of Windows, from the Toolhelp snapshot.

bool ProgramRunsNow(const QString &program)
{
    quint64 links = 1;
    const std::optional<FileIdentity> identity = IdentityOf(program, &links);
    const QString fullPath = FullPath(program);
    const QString canonicalPath = identity ? QFileInfo(program).canonicalFilePath() : QString();
    const QString canonical = canonicalPath.isEmpty() ? QString() : FullPath(canonicalPath);
    const QString name = WindowsPaths::FileNamePart(fullPath);
    const QString canonicalName = WindowsPaths::FileNamePart(canonical);
    // A file of one name is run only under a name it has (the snapshot gives the program's
    // file name); a file of several names (hard links) may run under any other.
    const bool everyProcess = identity && links > 1;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    bool runs = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !runs; more = Process32NextW(snapshot, &entry)) {
        const QString exeName = QString::fromWCharArray(entry.szExeFile);
        if (!everyProcess && !SameFileName(exeName, name) &&
            (canonicalName.isEmpty() || !SameFileName(exeName, canonicalName)))
            continue;
        // The full path comes from the process itself, which a process of another user or of
        // the system may refuse to give.
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        wchar_t path[32768];
        DWORD size = DWORD(sizeof path / sizeof *path);
        const bool named = QueryFullProcessImageNameW(process, 0, path, &size);
        CloseHandle(process);
        if (!named)
            continue;
        // By its path first: a program file replaced while it runs is no longer the file
        // at that path, and the process is still the program that ran from it.
        const QString running = QString::fromWCharArray(path, int(size));
        runs = SameFullPath(running, fullPath) || (!canonical.isEmpty() && SameFullPath(running, canonical)) ||
               (identity && IdentityOf(running) == identity);
    }
    CloseHandle(snapshot);
    return runs;
}

void NoteLaunch(const QString &, qint64) {}

void KeepLaunchNotesIn(const QString &) {}
