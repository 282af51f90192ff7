#include "platform/DesktopShortcut.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/PathRules.h"
#include "platform/SystemReason.h"
#include "platform/TemporaryName.h"
#include "platform/WriteLeftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#endif

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(DesktopShortcut)
};

[[noreturn]] void FailShortcut(const QString &path, const QString &reason)
{
    throw Exception(Texts::tr("Не удалось создать ярлык \"%1\": %2").arg(path, reason));
}

// The escapes of a desktop entry's string values.
QString EscapeValue(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One argument of Exec: always quoted, with the four characters that quoting reserves
// escaped and "%" doubled so it is no field code.
QString QuoteExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

#ifdef Q_OS_WIN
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
        quoted += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    return quoted + QString(2 * backslashes, u'\\') + u'"';
}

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
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return command;
}

QString HresultText(HRESULT result)
{
    return Texts::tr("ошибка оболочки 0x%1").arg(quint32(result), 8, 16, QLatin1Char('0'));
}

// Saves the link beside path first and then puts it in place, so a shortcut of the same
// name is replaced whole.
void SaveShellLink(const QString &path, const Platform::Shortcut &shortcut)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void **>(&link));
    RemoveWriteLeftovers(path);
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
    if (FAILED(result)) {
        QFile::remove(temporary);
        FailShortcut(path, HresultText(result));
    }
    if (!MoveFileExW(Wide(temporary), Wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const QString reason = SystemErrorReason(int(GetLastError()), path);
        QFile::remove(temporary);
        FailShortcut(path, reason);
    }
}
#endif

// A desktop entry's string value with its escapes undone.
QString UnescapeValue(QStringView value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            text += u' ';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'r':
            text += u'\r';
            break;
        default:
            text += value[i];
        }
    }
    return text;
}

// The words of an Exec value (its string escapes undone): split at blanks outside quotes,
// the quoted escapes undone and "%%" read as "%". Nothing for a value that is not well formed
// or that asks the desktop to fill in a field code: no entry of ours does.
std::optional<QStringList> SplitExec(QStringView exec)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%') {
            if (i + 1 == exec.size() || exec[i + 1] != u'%')
                return std::nullopt;
            ++i;
        } else if (quoted && c == u'\\') {
            if (++i == exec.size())
                return std::nullopt;
            word += exec[i];
            continue;
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
            continue;
        } else if (!quoted && c == u' ') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

// A desktop entry of our size at most; a larger file of the same name is no entry of ours.
constexpr qint64 kLargestEntry = 64 * 1024;

// The program and arguments that the shortcut file at path starts; nothing when it is no
// shortcut that can be read.
std::optional<QStringList> ShortcutCommand(const QString &path)
{
#ifdef Q_OS_WIN
    return ReadShellLinkCommand(path);
#else
    QFile file(path);
    if (file.size() > kLargestEntry || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DesktopEntryCommand(file.read(kLargestEntry));
#endif
}

// Whether anything lies at path, without following a link. QFileInfo follows a .lnk file on
// Windows as a link: a file of the user's with that extension would seem not to exist.
bool AnythingAt(const QString &path)
{
#ifdef Q_OS_WIN
    return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES;
#else
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#endif
}

// Whether path is a file itself: no folder, no link.
bool PlainFileAt(const QString &path)
{
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
#endif
}

// Whether a shortcut that starts command is one made for the same start: the same program
// (the same installation, whose list names the configuration) with the same arguments.
bool StartsTheSame(const QStringList &command, const Platform::Shortcut &shortcut)
{
    return command.size() == shortcut.arguments.size() + 1 && SameFilePath(command[0], shortcut.executable) &&
           command.mid(1) == shortcut.arguments;
}

// The file the shortcut goes into: "<base name><extension>", or when a file of that name is
// something else (a shortcut that starts another configuration, a file the user made, a
// folder), the first of "<base name> (2)", "(3)", ... that is free or starts the same.
QString ShortcutPath(const QString &folder, const Platform::Shortcut &shortcut)
{
#ifdef Q_OS_WIN
    const QString extension = QStringLiteral(".lnk");
#else
    const QString extension = QStringLiteral(".desktop");
#endif
    const QString base = ShortcutBaseName(shortcut.title);
    constexpr int kMostNumbers = 999;
    for (int number = 1; number <= kMostNumbers; ++number) {
        const QString name = number == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(number);
        const QString path = NativePaths::Join(folder, name + extension);
        if (!AnythingAt(path))
            return path;
        // A link is never replaced: a write would go into the file it points to.
        if (PlainFileAt(path)) {
            if (const auto command = ShortcutCommand(path); command && StartsTheSame(*command, shortcut))
                return path;
        }
    }
    FailShortcut(
        NativePaths::Join(folder, base + extension),
        Texts::tr("все имена от \"%1\" до \"%1 (%2)\" уже заняты другими файлами").arg(base).arg(kMostNumbers));
}

}  // namespace

QString ShortcutBaseName(const QString &title)
{
#ifdef Q_OS_WIN
    const QString unfit = QStringLiteral("/\\:*?\"<>|");
#else
    const QString unfit = QStringLiteral("/");
#endif
    QString name;
    // Control characters can be held on Linux, but no desktop shows them.
    for (QChar c : title)
        name += c.unicode() < 32 || unfit.contains(c) ? u'_' : c;
#ifdef Q_OS_WIN
    // Windows drops trailing dots and blanks from file names.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
#endif
    return name.isEmpty() || name == u'.' || name == QStringLiteral("..") ? QStringLiteral("Hangarset") : name;
}

QByteArray DesktopEntryText(const Platform::Shortcut &shortcut, const QString &iconName)
{
    QStringList exec{QuoteExecArgument(shortcut.executable)};
    for (const QString &argument : shortcut.arguments)
        exec.append(QuoteExecArgument(argument));
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\n");
    text += QStringLiteral("Name=") + EscapeValue(shortcut.title) + u'\n';
    if (!shortcut.description.isEmpty())
        text += QStringLiteral("Comment=") + EscapeValue(shortcut.description) + u'\n';
    text += QStringLiteral("Exec=") + EscapeValue(exec.join(u' ')) + u'\n';
    text += QStringLiteral("Icon=") + iconName + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

std::optional<QStringList> DesktopEntryCommand(const QByteArray &text)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine);
        if (line.startsWith(u'[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inEntry && equals > 0 && QStringView(line).left(equals).trimmed() == QStringLiteral("Exec"))
            return SplitExec(UnescapeValue(QStringView(line).mid(equals + 1).trimmed()));
    }
    return std::nullopt;
}

QString WriteDesktopShortcut(const QString &folder, const Platform::Shortcut &shortcut)
{
    if (!QDir().mkpath(folder))
        FailShortcut(folder, Texts::tr("не удалось создать папку"));
    const QString path = ShortcutPath(QDir::toNativeSeparators(folder), shortcut);
#ifdef Q_OS_WIN
    SaveShellLink(path, shortcut);
#else
    if (const auto error = WriteFileAtomically(path, DesktopEntryText(shortcut, QStringLiteral("hangarset"))))
        FailShortcut(path, *error);
    // Desktops start only entries that may be executed; GNOME also wants them marked trusted.
    QFile(path).setPermissions(QFile(path).permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        QProcess::execute(gio, {"set", path, "metadata::trusted", "true"});
#endif
    return path;
}
