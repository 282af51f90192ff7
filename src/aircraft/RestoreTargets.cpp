/*
 * Decides whether a restore may write into a given file. The constructor sorts the registered
 * files into a set of plain names and a list of full paths; Contains tries the simulator's file
 * first and then both collections, and Require turns a miss into an exception. The register is not
 * read again, so an object knows only the configurations listed when it was built.
 */
#include "aircraft/RestoreTargets.h"

#include "aircraft/Register.h"
#include "platform/Exception.h"
#include "platform/PathRules.h"

RestoreTargets::RestoreTargets(const TIniFile &mgrIni, const QString &simulatorConfig)
    : simulatorConfig_(simulatorConfig)
{
    const ConfigurationList list(mgrIni);
    // With no directory set, the simulator's file is the sole target left.
    if (list.Directory().isEmpty())
        return;
    directory_ = FullPath(list.Directory());
    // Most file names are plain names in the directory: a thousand are told apart by name.
    for (const QString &name : list.Names()) {
        const QString fileName = list.FileName(name);
        if (fileName.isEmpty())
            continue;
        if (NativePaths::FileNamePart(fileName) == fileName && fileName != u"." && fileName != u"..")
            fileNames_.insert(FullPathKey(fileName));
        else
            otherFiles_.append(FullPath(NativePaths::Join(list.Directory(), fileName)));
    }
}

bool RestoreTargets::Contains(const QString &file) const
{
    if (file.isEmpty())
        return false;
    if (SameFilePath(file, simulatorConfig_))
        return true;
    if (directory_.isEmpty())
        return false;
    const QString fullPath = FullPath(file);
    // Folder and name must both match: a registered name in another folder does not pass here.
    if (SameFullPath(FullPath(NativePaths::DirectoryPart(fullPath)), directory_) &&
        fileNames_.contains(FullPathKey(NativePaths::FileNamePart(fullPath))))
        return true;
    return std::any_of(otherFiles_.cbegin(), otherFiles_.cend(),
                       [&](const QString &other) { return SameFullPath(other, fullPath); });
}

void RestoreTargets::Require(const QString &file) const
{
    if (!Contains(file)) {
        throw Exception(tr("Не удалось восстановить \"%1\": это не cfg MFS и не файл конфигурации из списка, а "
                           "запись о копии можно изменить вручную, поэтому в этот файл ничего не записано")
                            .arg(file));
    }
}
