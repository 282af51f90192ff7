#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Which file a path leads to, links followed: on Linux its device and inode, on Windows its
// volume's serial number and its index on that volume. Every name of one file (another
// spelling of its path, a hard link, a symbolic link to it) gives the same identity, and two
// files that exist at the same time never share one.
struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file at path; nothing when there is no such file or the system does
// not tell. links, when given, takes the number of names (hard links) the file has.
std::optional<FileIdentity> IdentityOf(const QString &path, quint64 *links = nullptr);

// Whether a and b (empty names none) lead to the same file: by identity when both have one,
// else by their full paths (SameFilePath), so a file that does not exist is still known by
// its path.
bool SameFile(const QString &a, const QString &b);

// Which files of one folder lead to the file that target leads to, told from one listing of
// the folder: a file of the folder can be another name of target's file only when it is a
// symbolic link (on Windows any reparse point), when it is the file target's links lead to,
// or when target's file has several names: on Linux the listing gives each entry's inode, on
// Windows, where it gives none, every file of the folder is asked then. Only those entries
// are asked for their identity, so a folder of thousands of files costs one listing, not a
// question for each.
class FilesOfOneIdentity {
public:
    FilesOfOneIdentity(const QString &target, const QString &folder);

    // Whether the file named fileName in folder (a bare name, or a path from folder, which
    // is asked on its own) leads to target's file. Never when target leads to no file.
    bool Leads(const QString &fileName) const;

private:
    // Whether a listing of the folder gives fileName as it is: a bare name, no step to a
    // folder, nothing the system would drop.
    static bool ListedAsItIs(const QString &fileName);

    std::optional<FileIdentity> target_;
    QString folder_;
    bool listed_ = false;
    QStringList leading_;  // the entries of folder that lead to target's file: a few at most
};
