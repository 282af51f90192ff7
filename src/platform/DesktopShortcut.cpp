#include "platform/DesktopShortcut.h"

#include "platform/AtomicFile.h"
#include "platform/PathRules.h"
#include "platform/SystemReason.h"
#include "platform/TemporaryName.h"
#include "platform/WriteLeftovers.h"
#include "settings/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <objbase.h>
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
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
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

} // namespace

QString ShortcutBaseName(const QString &title)
{
    QString name;
    for (QChar c : title)
        name += c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c) ? u'_' : c;
    // Windows drops trailing dots and blanks from file names.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Hangarset") : name;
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

QString WriteDesktopShortcut(const QString &folder, const Platform::Shortcut &shortcut)
{
    if (!QDir().mkpath(folder))
        FailShortcut(folder, Texts::tr("не удалось создать папку"));
#ifdef Q_OS_WIN
    const QString path = WindowsPaths::Join(QDir::toNativeSeparators(folder), ShortcutBaseName(shortcut.title) + ".lnk");
    SaveShellLink(path, shortcut);
#else
    const QString path = PosixPaths::Join(folder, ShortcutBaseName(shortcut.title) + ".desktop");
    if (const auto error = WriteFileAtomically(path, DesktopEntryText(shortcut, QStringLiteral("hangarset"))))
        FailShortcut(path, *error);
    // Desktops start only entries that may be executed; GNOME also wants them marked trusted.
    QFile(path).setPermissions(QFile(path).permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        QProcess::execute(gio, {"set", path, "metadata::trusted", "true"});
#endif
    return path;
}
