#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The whole content of a file, or nothing and the system's reason.
std::optional<QByteArray> ReadFileBytes(const QString &path, QString &reason);
