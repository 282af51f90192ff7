#pragma once

#include <QString>

// How paths are split and joined. Windows paths separate with the backslash and, after a
// drive letter, the colon; elsewhere the separator is "/". A root keeps its separator
// ("C:\", "/"), so a path joined to it holds two separators in a row, which the file
// system reads as one.
namespace WindowsPaths {
QString DirectoryPart(const QString &path);
QString FileNamePart(const QString &path);
QString Join(const QString &directory, const QString &fileName);
}  // namespace WindowsPaths

namespace PosixPaths {
QString DirectoryPart(const QString &path);
QString FileNamePart(const QString &path);
QString Join(const QString &directory, const QString &fileName);
}  // namespace PosixPaths

// The full path of a file as the system writes it: absolute, without "." or "..", with the
// system's separators.
QString FullPath(const QString &path);

// Whether two full paths name the same file: letter case counts except on Windows.
bool SameFullPath(const QString &a, const QString &b);

// The same text for full paths that SameFullPath takes as one path: a key for a hash.
QString FullPathKey(const QString &fullPath);

// Whether two file names, without folders, are the same name: letter case counts except on
// Windows.
bool SameFileName(const QString &a, const QString &b);

// Whether two paths (empty names none) name the same file, by their full paths.
bool SameFilePath(const QString &a, const QString &b);

// The last part of a path as its full path ends too, with separators of either kind where
// the system takes both; empty when cleaning the path may change it ("", "." or "..").
QStringView LastPathPart(QStringView path);

// The rules of the system the program was built for.
#ifdef Q_OS_WIN
namespace NativePaths = WindowsPaths;
#else
namespace NativePaths = PosixPaths;
#endif
