#include "platform/Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#endif

namespace Console {

namespace {

FILE *File(Stream stream) { return stream == Stream::Output ? stdout : stderr; }

#ifdef Q_OS_WIN
bool gAttached = false;

bool IsRedirected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A console takes UTF-16 as it is; bytes would be read in its code page, which the program
// must not change for the console it shares with its parent.
bool WrittenToConsole(FILE *file, const QString &line)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    std::fflush(file);
    const std::wstring wide = line.toStdWString();
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    return true;
}
#endif

}  // namespace

bool AttachToParent()
{
#ifdef Q_OS_WIN
    // A stream redirected to a file or a pipe is kept as it is.
    const bool output = IsRedirected(STD_OUTPUT_HANDLE);
    const bool error = IsRedirected(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return output;
    gAttached = true;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!error)
        std::freopen("CONOUT$", "w", stderr);
#endif
    return true;
}

void DetachFromParent()
{
#ifdef Q_OS_WIN
    if (gAttached)
        FreeConsole();
    gAttached = false;
#endif
}

void WriteLine(Stream stream, const QString &text)
{
    FILE *file = File(stream);
    const QString line = text + u'\n';
#ifdef Q_OS_WIN
    if (WrittenToConsole(file, line))
        return;
#endif
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fflush(file);
}

}  // namespace Console
