#pragma once

#include "app/MainWindow.h"

#include <QString>
#include <memory>

class FileDialogs;
class Platform;

// Makes the main window, which loads the saved state. The advanced settings dialog is not
// made here: each opening makes its own, which reads the file as it is then. Whatever fails
// while the state is loaded is reported once and start-up goes on with what was loaded; only
// a main window that cannot be made at all gives none.
std::unique_ptr<TForm1> CreateMainWindow(const QString &executablePath, Platform &platform, FileDialogs &fileDialogs);
