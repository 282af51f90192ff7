#include "platform/DesktopShortcut.h"

#include "platform/AtomicFile.h"
#include "platform/DesktopShortcutSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Shortcuts of Linux's desktops: desktop entries (freedesktop.org).

namespace {

// A desktop entry of our size at most; a larger file of the same name is no entry of ours.
constexpr qint64 kLargestEntry = 64 * 1024;

}  // namespace

QString ShortcutFiles::Extension() { return QStringLiteral(".desktop"); }

QString ShortcutFiles::UnfitCharacters() { return QStringLiteral("/"); }

QString ShortcutFiles::KeptName(QString name) { return name; }

bool ShortcutFiles::AnythingAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool ShortcutFiles::PlainFileAt(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

std::optional<QStringList> ShortcutFiles::Command(const QString &path)
{
    QFile file(path);
    if (file.size() > kLargestEntry || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DesktopEntryCommand(file.read(kLargestEntry));
}

void ShortcutFiles::Save(const QString &path, const Platform::Shortcut &shortcut)
{
    if (const auto error = WriteFileAtomically(path, DesktopEntryText(shortcut, QStringLiteral("hangarset"))))
        Fail(path, *error);
    // Desktops start only entries that may be executed; GNOME also wants them marked trusted.
    QFile(path).setPermissions(QFile(path).permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        QProcess::execute(gio, {"set", path, "metadata::trusted", "true"});
}
