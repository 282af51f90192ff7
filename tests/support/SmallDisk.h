#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

// A tiny tmpfs mounted for the life of the object, to see what a full disk (or, read-only, a
// folder nobody can write to, not even the superuser) does. Mounting needs privileges;
// Mounted() says whether it worked.
class SmallDisk {
public:
    enum Access { ReadWrite, ReadOnly };

    SmallDisk(const QString &path, int kilobytes, Access access = ReadWrite) : path_(path)
    {
        QDir().mkpath(path_);
        const QString options = QStringLiteral("size=%1k").arg(kilobytes) + (access == ReadOnly ? ",ro" : "");
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", path_}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute("umount", {path_});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return mounted_; }

private:
    QString path_;
    bool mounted_ = false;
};
