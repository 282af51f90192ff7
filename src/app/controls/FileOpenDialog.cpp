#include "app/controls/FileOpenDialog.h"

#include "platform/Platform.h"

bool TFileOpenDialog::Execute()
{
    const auto chosen = platform_.ChooseFile(owner_, fileName_);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}
