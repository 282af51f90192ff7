#include "platform/Console.h"

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#else
#include <unistd.h>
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

qsizetype gStatusLength = 0;  // the characters the last status left on its line

void Write(FILE *file, const QString &text)
{
#ifdef Q_OS_WIN
    if (WrittenToConsole(file, text))
        return;
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fflush(file);
}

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

void WriteLine(Stream stream, const QString &text) { Write(File(stream), text + u'\n'); }

bool ErrorIsTerminal()
{
#ifdef Q_OS_WIN
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))), &mode);
#else
    return isatty(fileno(stderr));
#endif
}

void WriteStatus(const QString &text)
{
    // Blanks over what a longer status before it left.
    const QString blanks(std::max<qsizetype>(gStatusLength - text.size(), 0), u' ');
    Write(stderr, u'\r' + text + blanks + (text.isEmpty() ? QStringLiteral("\r") : QString()));
    gStatusLength = text.size();
}

}  // namespace Console
