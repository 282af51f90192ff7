#pragma once

#include <QString>
#include <QStringView>

// A file is replaced through a temporary file beside it, under a name that only this program
// makes, so that it can tell its own leftovers from the user's copies
// ("mfs.cfg.backup", "mfs.cfg.AbcDef"): ".<name>.hangarset-XXXXXX.tmp", where XXXXXX are six
// random Latin letters and digits. The leading dot hides it on Linux; on Windows it is
// created hidden.

// A fresh temporary name for a file named targetName.
QString NewTemporaryName(const QString &targetName);

// Whether name is a temporary name of targetName, in exactly that letter case.
bool IsTemporaryNameOf(QStringView name, const QString &targetName);
