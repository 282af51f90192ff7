#pragma once

#include <QString>

class QFileDevice;

// Why a file operation failed, for a message that names the file: the program's own words
// for the common reasons (no such file or folder, access denied, a read-only disk, a full
// disk, a folder in the file's place, a file in use, a name too long), the system's text
// for the rest.

// The reason for a system error code (errno; GetLastError() on Windows) met on path, which
// tells a missing file from a missing folder.
QString SystemErrorReason(int code, const QString &path);

// The reason the last operation on file failed, told by its path where the words above need
// one. QFile keeps only the system's text of the error, so the code is found again by its text.
QString FileErrorReason(const QFileDevice &file);
