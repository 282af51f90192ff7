#pragma once

#include <QString>

class Platform;
class TIniFile;

// A desktop shortcut that runs `executable --start "<name>"` for a registered configuration
// (refused for a name that is not). Returns the shortcut's path.
QString CreateStartShortcut(const TIniFile &mgrIni, Platform &platform, const QString &executable, const QString &name);
