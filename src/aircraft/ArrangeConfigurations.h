#pragma once

#include <QString>

class Platform;
class TIniFile;

// Moves the configuration one place up (step -1) or down (step 1) in the list: its line in
// MgrConfig.ini and the line of its neighbour change places, each whole, and every other
// line (blank and comment lines between them too) stays where it is. "Номер ini" goes on
// naming the configuration it named. position tells which entry is meant when several lines
// read as name (the entry picked from the list); when it names another name, the first entry
// of name is moved. Returns the entry's new position; at the top or the bottom of the list
// it stays where it is and nothing is written. Throws an Exception naming the configuration
// and the reason when the name is not registered or MgrConfig.ini cannot be written; the
// file is then as it was.
int MoveConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name, int position, int step);
