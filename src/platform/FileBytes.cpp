#include "platform/FileBytes.h"

#include "platform/SystemReason.h"

#include <QFile>

std::optional<QByteArray> ReadFileBytes(const QString &path, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = FileErrorReason(file);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = FileErrorReason(file);
        return std::nullopt;
    }
    return bytes;
}
