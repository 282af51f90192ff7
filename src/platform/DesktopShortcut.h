#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

// The shortcut's file name without its extension: the title with the characters that a
// file name cannot hold on Windows replaced by "_".
QString ShortcutBaseName(const QString &title);

// A desktop entry (freedesktop.org) that starts the shortcut's program with its arguments,
// quoted so that every character of an argument reaches the program as it is.
QByteArray DesktopEntryText(const Platform::Shortcut &shortcut, const QString &iconName);

// Writes the shortcut into folder, replacing one of the same name: "<base name>.lnk" on
// Windows, "<base name>.desktop" (executable, and trusted where GNOME's gio can say so)
// elsewhere. Returns its path; throws an Exception that names the file and the reason.
QString WriteDesktopShortcut(const QString &folder, const Platform::Shortcut &shortcut);
