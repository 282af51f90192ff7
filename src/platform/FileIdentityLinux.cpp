/*
 * Finds out which file a path leads to with stat, and which entries of a folder lead to one
 * target. The constructor asks for the target's identity first, because its pass over the folder
 * compares entries with it. The matches stay in the object, and Leads answers from them.
 */
#include "platform/FileIdentity.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::optional<FileIdentity> IdentityOfStatus(const struct stat &status)
{
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const QString &path, quint64 *links)
{
    if (path.isEmpty())
        return std::nullopt;
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (links)
        *links = status.st_nlink;
    return IdentityOfStatus(status);
}

FilesOfOneIdentity::FilesOfOneIdentity(const QString &target, const QString &folder) : folder_(folder)
{
    target_ = IdentityOf(target);
    if (!target_ || folder.isEmpty())
        return;
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    // listed_ stays false here, so Leads asks for the file's own identity instead of taking an
    // empty list as an answer.
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries)) {
        // A symbolic link may lead anywhere; any other entry is target's file only when it
        // has its inode (some file systems do not say what an entry is).
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN && entry->d_ino != target_->file)
            continue;
        struct stat status {};
        // Flags of 0 make fstatat follow links; a link that leads nowhere fails and is left out.
        if (fstatat(dirfd(entries), entry->d_name, &status, 0) == 0 && IdentityOfStatus(status) == target_)
            leading_.append(QFile::decodeName(entry->d_name));
    }
    closedir(entries);
    listed_ = true;
}

bool FilesOfOneIdentity::ListedAsItIs(const QString &fileName)
{
    return fileName != u"." && fileName != u".." && !fileName.contains(u'/');
}
