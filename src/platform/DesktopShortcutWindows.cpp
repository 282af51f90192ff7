/*
 * Makes, reads and replaces shell link files for the code that chooses a shortcut's name. That
 * code first asks what lies at a candidate path and which command a plain file there starts, then
 * has the link saved at the path it settled on. Reading and saving each open COM for the calling
 * thread and close it again before they return or throw. Arguments are joined into one quoted line
 * when saved and split back when read, so both directions must agree for a shortcut to be
 * recognised as the same.
 */
#include "platform/DesktopShortcut.h"

#include "platform/DesktopShortcutSystem.h"
#include "platform/PathRules.h"
#include "platform/SystemReason.h"
#include "platform/TemporaryName.h"
#include "platform/WriteLeftovers.h"

#include <windows.h>

#include <QCoreApplication>
#include <QFile>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <vector>

// Shortcuts of Windows: shell links, made and read through the shell's COM objects.

namespace {

// Gives the free functions here a tr() whose context is the one DesktopShortcut.cpp also uses.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(DesktopShortcut)
};

// One argument as CommandLineToArgvW splits it back: quoted, quotes escaped, and the
// backslashes before a quote doubled.
QString QuoteWindowsArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote, so they are held back until the next
        // character is known: a\"b has one, giving 2 * 1 + 1 = 3 before the quote, while the one
        // in C:\x stays single.
        quoted += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    return quoted + QString(2 * backslashes, u'\\') + u'"';
}

// The pointer is into text's own buffer, so it holds only while text lives unchanged.
LPCWSTR Wide(const QString &text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

// The arguments of a link as the started program receives them.
QStringList SplitWindowsArguments(const QString &arguments)
{
    const QString line = QStringLiteral("program.exe ") + arguments;
    int count = 0;
    QStringList split;
    if (LPWSTR *parts = CommandLineToArgvW(Wide(line), &count)) {
        for (int i = 1; i < count; ++i)
            split.append(QString::fromWCharArray(parts[i]));
        LocalFree(parts);
    }
    return split;
}

// The program and arguments a link starts; nothing when the file is no link the shell reads.
std::optional<QStringList> ReadShellLinkCommand(const QString &path)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<QStringList> command;
    IShellLinkW *link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))) {
        IPersistFile *file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
            std::vector<wchar_t> program(32768, L'\0'), arguments(32768, L'\0');
            // GetPath returns S_FALSE, also a success code, when the link has no path, hence the
            // comparison with S_OK.
            if (SUCCEEDED(file->Load(Wide(path), STGM_READ)) &&
                link->GetPath(program.data(), int(program.size()), nullptr, SLGP_RAWPATH) == S_OK &&
                SUCCEEDED(link->GetArguments(arguments.data(), int(arguments.size())))) {
                command = QStringList{QString::fromWCharArray(program.data())} +
                          SplitWindowsArguments(QString::fromWCharArray(arguments.data()));
            }
            file->Release();
        }
        link->Release();
    }
    // Each successful CoInitializeEx needs its CoUninitialize, even if COM was already open; a
    // failed one, as on a thread in another mode, must not be balanced.
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return command;
}

QString HresultText(HRESULT result)
{
    return Texts::tr("ошибка оболочки 0x%1").arg(quint32(result), 8, 16, QLatin1Char('0'));
}

}  // namespace

QString ShortcutFiles::Extension() { return QStringLiteral(".lnk"); }

QString ShortcutFiles::UnfitCharacters() { return QStringLiteral("/\\:*?\"<>|"); }

QString ShortcutFiles::KeptName(QString name)
{
    // Dots and blanks may alternate: "Plan. ." becomes "Plan". A name of nothing else ends empty,
    // and ShortcutBaseName then falls back to its fixed name.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

// QFileInfo follows a .lnk file as a link: a file of the user's with that extension would
// seem not to exist.
bool ShortcutFiles::AnythingAt(const QString &path)
{
    return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES;
}

bool ShortcutFiles::PlainFileAt(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

std::optional<QStringList> ShortcutFiles::Command(const QString &path) { return ReadShellLinkCommand(path); }

// Saves the link beside path first and then puts it in place, so a shortcut of the same
// name is replaced whole.
void ShortcutFiles::Save(const QString &path, const Platform::Shortcut &shortcut)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void **>(&link));
    RemoveWriteLeftovers(path);
    // In the same folder, so the final move is a rename within one volume.
    const QString temporary =
        WindowsPaths::Join(WindowsPaths::DirectoryPart(path), NewTemporaryName(WindowsPaths::FileNamePart(path)));
    if (SUCCEEDED(result)) {
        QStringList arguments;
        for (const QString &argument : shortcut.arguments)
            arguments.append(QuoteWindowsArgument(argument));
        const QString joined = arguments.join(u' ');
        link->SetPath(Wide(shortcut.executable));
        link->SetArguments(Wide(joined));
        link->SetWorkingDirectory(Wide(WindowsPaths::DirectoryPart(shortcut.executable)));
        // Leaves room for the terminating null within INFOTIPSIZE.
        link->SetDescription(Wide(shortcut.description.left(INFOTIPSIZE - 1)));
        link->SetIconLocation(Wide(shortcut.executable), 0);
        IPersistFile *file = nullptr;
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file));
        if (SUCCEEDED(result)) {
            result = file->Save(Wide(temporary), TRUE);
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    // Fail throws, so the temporary file has to go first.
    if (FAILED(result)) {
        QFile::remove(temporary);
        Fail(path, HresultText(result));
    }
    if (!MoveFileExW(Wide(temporary), Wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Read before the removal below, which could overwrite the last error.
        const QString reason = SystemErrorReason(int(GetLastError()), path);
        QFile::remove(temporary);
        Fail(path, reason);
    }
}
