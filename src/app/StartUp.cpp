#include "app/StartUp.h"

#include "app/Application.h"

std::unique_ptr<TForm1> CreateMainWindow(const QString &executablePath, Platform &platform)
{
    try {
        return std::make_unique<TForm1>(executablePath, platform);
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}
