#pragma once

#include <QString>
#include <QStringList>

// The names of the files in folder, hidden ones included: no folders, no symbolic links
// and nothing but regular files. Empty when the folder cannot be read.
QStringList FileNamesIn(const QString &folder);
