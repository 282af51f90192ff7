#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ConfigurationList;
class Platform;
class TIniFile;

// Renaming, duplicating and deleting registered configurations. Each checks what it can
// before it writes, and refuses with an Exception that names the configuration, the file
// and the reason; MgrConfig.ini changes by one line at a time, every other byte kept. A
// step that fails after others were done undoes them (see UndoSteps.h), so the files are
// as they were, and the message says what was undone.

struct RenameRequest {
    QString name;  // a registered name
    QString newName;
    std::optional<QString> newFileName;  // none: the file keeps its name
};

// The register line is renamed in place, so it keeps its position and "Номер ini" still
// names it. A file to be renamed is renamed first (refused when the new name is taken, or
// when other registered names use the file: they would name a missing file) and renamed
// back when the register cannot be written.
void RenameConfiguration(TIniFile &mgrIni, Platform &platform, const RenameRequest &request);

struct DuplicateRequest {
    QString name;  // a registered name
    QString newName;
    QString newFileName;  // in the aircraft configurations directory; must not exist
};

// Copies the file, then registers the new name after the others.
void DuplicateConfiguration(TIniFile &mgrIni, Platform &platform, const DuplicateRequest &request);

// What deleting a configuration does with its file: the question before it says what the
// deletion then does, both decided here.
struct DeletionPlan {
    enum class FileFate {
        Kept,   // removed from its folder, kept for good among the backups
        Stays,  // other registered names use it: it stays where it is
        None,   // no file is registered, or there is none: only the name goes
    };
    QString name;      // as registered
    QString fileName;  // as registered
    QString file;      // its full path
    FileFate fate = FileFate::None;
    QStringList sharing;  // Stays: the other names that use the file, in list order
};
// Throws an Exception "<refusal>: конфигурации "<name>" нет в списке" for an unregistered name.
DeletionPlan PlanDeletion(const TIniFile &mgrIni, const QString &name, const QString &refusal);
DeletionPlan PlanDeletion(const ConfigurationList &list, const QString &name, const QString &refusal);

// Keeps the file in the backups folder for good, removes the register line, corrects
// "Номер ini" so that it names the same configuration (-1 when that was this one) and
// then removes the file, unless another registered name uses it too. When the file cannot
// be removed, the line goes back to its place and "Номер ini" to its value.
void DeleteConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name);
