/*
 * Asks the given dialogs for a file and keeps its path; a cancel leaves the earlier path.
 */
#include "app/controls/FileOpenDialog.h"

#include "app/controls/FileDialogs.h"

bool TFileOpenDialog::Execute()
{
    const auto chosen = dialogs_.ChooseFile(owner_, fileName_);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}
