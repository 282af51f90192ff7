/*
 * Turns an exception from the window's constructor into a report and a null pointer, which callers
 * must check for.
 */
#include "app/StartUp.h"

#include "app/Application.h"
#include "app/controls/FileDialogs.h"

std::unique_ptr<TForm1> CreateMainWindow(const QString &executablePath, Platform &platform, FileDialogs &fileDialogs)
{
    try {
        return std::make_unique<TForm1>(executablePath, platform, fileDialogs);
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}
