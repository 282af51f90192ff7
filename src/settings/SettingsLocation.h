#pragma once

#include <QString>

// Where MgrConfig.ini (and the backup folder beside it) is kept: beside the executable when
// it lies there or that folder can be written to (a portable copy, and every use on
// Windows); otherwise, for an installed program whose folder belongs to the system, in the
// user's own configuration folder, which is made when it is chosen.
QString MgrConfigPath(const QString &executablePath);
