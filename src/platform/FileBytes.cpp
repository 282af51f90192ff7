#include "platform/FileBytes.h"

#include "platform/SystemReason.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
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
#else
// The system's own calls: QFile asks about the open file three times before it reads, and
// every start reads several files.
std::optional<QByteArray> ReadFileBytes(const QString &path, QString &reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemErrorReason(errno, path);
        return std::nullopt;
    }
    const auto failed = [&](int code) {
        reason = SystemErrorReason(code, path);
        ::close(fd);
        return std::nullopt;
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(errno);
    if (S_ISDIR(status.st_mode))
        return failed(EISDIR);
    // Room for the size the file has and one byte more: one read takes it whole and the next
    // finds its end, however the file has grown or shrunk meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(errno);
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    return bytes;
}
#endif
