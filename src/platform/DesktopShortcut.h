#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The shortcut's file name without its extension: the title with the characters that a
// file name cannot hold replaced by "_": control characters and "/", and on Windows also
// \ : * ? " < > |. Windows drops trailing dots and blanks from file names, so they go there.
QString ShortcutBaseName(const QString &title);

// A desktop entry (freedesktop.org) that starts the shortcut's program with its arguments,
// quoted so that every character of an argument reaches the program as it is.
QByteArray DesktopEntryText(const Platform::Shortcut &shortcut, const QString &iconName);

// The program and arguments that a desktop entry's Exec starts; nothing when it has none or
// one that asks the desktop to fill in a file or URL.
std::optional<QStringList> DesktopEntryCommand(const QByteArray &text);

// Writes the shortcut into folder: "<base name>.lnk" on Windows, "<base name>.desktop"
// (executable, and trusted where GNOME's gio can say so) elsewhere. It replaces only a
// shortcut of that name that starts the same program with the same arguments; when any other
// file has the name (a shortcut to another configuration whose name reads the same once
// made a file name, a file of the user's), it takes the first free name of
// "<base name> (2)", "(3)", ... Returns its path; throws an Exception that names the file
// and the reason.
QString WriteDesktopShortcut(const QString &folder, const Platform::Shortcut &shortcut);
