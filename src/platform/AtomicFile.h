#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Replaces the file at path with data through a temporary file in the same directory and a
// rename, keeping the file's permissions: a crash leaves the old file or the new one, never
// a torn one. Returns the reason when the file was not written; then it is unchanged.
std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data);
