/*
 * Gathers the program's arguments as Unicode strings, from the wide command line or from argv.
 */
#include "platform/ProgramArguments.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

QStringList ProgramArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        // CommandLineToArgvW allocates the array and its strings as one block, freed once.
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
#endif
    return arguments;
}
