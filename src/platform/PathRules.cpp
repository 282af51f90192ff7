#include "platform/PathRules.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The directory part: everything up to and including the last separator, except that the
// last separator goes when it is not the first character and does not follow another
// separator, so that only a root keeps its trailing separator.
template <typename IsSeparator>
QString DirectoryPartOf(const QString &path, IsSeparator isSeparator)
{
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path[last]))
        --last;
    if (last < 0)
        return {};
    const bool dropSeparator = last > 0 && !isSeparator(path[last - 1]) && path[last] != u':';
    return path.left(dropSeparator ? last : last + 1);
}

template <typename IsSeparator>
QString FileNamePartOf(const QString &path, IsSeparator isSeparator)
{
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path[last]))
        --last;
    return path.mid(last + 1);
}

bool IsWindowsSeparator(QChar c) { return c == u'\\' || c == u':'; }

bool IsPosixSeparator(QChar c) { return c == u'/'; }

}  // namespace

namespace WindowsPaths {

QString DirectoryPart(const QString &path) { return DirectoryPartOf(path, IsWindowsSeparator); }

QString FileNamePart(const QString &path) { return FileNamePartOf(path, IsWindowsSeparator); }

QString Join(const QString &directory, const QString &fileName) { return directory + u'\\' + fileName; }

}  // namespace WindowsPaths

namespace PosixPaths {

QString DirectoryPart(const QString &path) { return DirectoryPartOf(path, IsPosixSeparator); }

QString FileNamePart(const QString &path) { return FileNamePartOf(path, IsPosixSeparator); }

QString Join(const QString &directory, const QString &fileName) { return directory + u'/' + fileName; }

}  // namespace PosixPaths

QString FullPath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

bool SameFullPath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

QString FullPathKey(const QString &fullPath)
{
#ifdef Q_OS_WIN
    return fullPath.toCaseFolded();
#else
    return fullPath;
#endif
}

bool SameFileName(const QString &a, const QString &b)
{
    return SameFullPath(a, b);  // one rule of letter case for whole paths and their names
}

bool SameFilePath(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && SameFullPath(FullPath(a), FullPath(b));
}

QStringView LastPathPart(QStringView path)
{
    qsizetype last = path.size();
    while (last > 0 && path[last - 1] != u'/'
#ifdef Q_OS_WIN
           && path[last - 1] != u'\\' && path[last - 1] != u':'
#endif
    )
        --last;
    const QStringView part = path.mid(last);
    return part == u"." || part == u".." ? QStringView() : part;
}
