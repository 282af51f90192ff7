#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

// A tiny tmpfs mounted for the life of the object, to see what a full disk does. Mounting
// needs privileges; Mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const QString &path, int kilobytes) : path_(path)
    {
        QDir().mkpath(path_);
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes), "tmpfs",
                                               path_}) == 0;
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
