#pragma once

#include <QString>

class TIniFile;

// The list position of the configuration that the name selects: the first registered name
// that the profile layer takes for the same key (letter case and outer blanks do not
// count), or -1 when no registered name matches.
int RegisteredPosition(const TIniFile &mgrIni, const QString &name);
