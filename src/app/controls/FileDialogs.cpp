/*
 * Answers both requests through the one function ChooseFileInDialog, passing parent and preset on
 * unchanged; only the FileChoice tells opening from saving.
 */
#include "app/controls/FileDialogs.h"

#include "app/controls/ChooseFileDialog.h"

std::optional<QString> SystemFileDialogs::ChooseFile(QWidget *parent, const QString &preset)
{
    return ChooseFileInDialog(parent, preset, FileChoice::Open);
}

std::optional<QString> SystemFileDialogs::ChooseFileToSave(QWidget *parent, const QString &preset)
{
    return ChooseFileInDialog(parent, preset, FileChoice::Save);
}
