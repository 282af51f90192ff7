/*
 * Tests the execute permission; on Windows every file passes.
 */
#include "platform/ProgramFile.h"

#include <QFileInfo>

bool MayStartAsProgram(const QFileInfo &file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return file.isExecutable();
#endif
}
