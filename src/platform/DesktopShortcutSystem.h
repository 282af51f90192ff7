#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>
#include <optional>

// The shortcut files of one system, for DesktopShortcut.cpp: shell links (".lnk") in
// DesktopShortcutWindows.cpp, desktop entries (".desktop") in DesktopShortcutLinux.cpp. CMake
// builds the one of the system the program is built for.
namespace ShortcutFiles {

// The extension of a shortcut's file name.
QString Extension();

// The characters besides control characters that a file name cannot hold.
QString UnfitCharacters();

// name as the system keeps it as a file name: Windows drops trailing dots and blanks.
QString KeptName(QString name);

// Whether anything lies at path, without following a link.
bool AnythingAt(const QString &path);

// Whether path is a file itself: no folder, no link.
bool PlainFileAt(const QString &path);

// The program and arguments that the shortcut file at path starts; nothing when it is no
// shortcut that can be read.
std::optional<QStringList> Command(const QString &path);

// Writes the shortcut's file at path, replacing a file there whole; throws through Fail.
void Save(const QString &path, const Platform::Shortcut &shortcut);

// Throws the Exception that says the shortcut at path could not be made, and why.
[[noreturn]] void Fail(const QString &path, const QString &reason);

}  // namespace ShortcutFiles
