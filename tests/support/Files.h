#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringEncoder>

// Small helpers for tests that look at files byte for byte.
inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline QByteArray Utf16LE(const QString &text) { return QStringEncoder(QStringConverter::Utf16LE)(text); }

inline QByteArray Utf16BE(const QString &text) { return QStringEncoder(QStringConverter::Utf16BE)(text); }

inline QString U8(const char *utf8) { return QString::fromUtf8(utf8); }

// How the program says that a file, or the folder of its path, is missing, on every system.
inline const QString kNoSuchFile = QString::fromUtf8("такого файла нет");
inline const QString kNoSuchFolder = QString::fromUtf8("такой папки нет");

// A file that the system takes for a program: executable on POSIX, an .exe name on Windows
// is the caller's part. It is never run by the tests that use it.
inline void MakeProgramFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteBytes(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
