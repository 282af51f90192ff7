#include "platform/FolderFiles.h"

#ifdef Q_OS_WIN
#include <QDirIterator>
#else
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

QStringList FileNamesIn(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_WIN
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks); it.hasNext();) {
        it.next();
        names.append(it.fileName());
    }
#else
    // The system's own calls: Qt makes a file information of the whole path for each entry,
    // and every start lists the backup folder.
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return names;
    while (const dirent *entry = readdir(entries)) {
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {  // some file systems do not say
            struct stat status {};
            file = fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
        }
        if (file)
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(entries);
#endif
    return names;
}
