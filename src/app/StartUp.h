#pragma once

#include "app/AdvancedSettingsDialog.h"
#include "app/MainWindow.h"

#include <QString>
#include <memory>

class Platform;

// The two windows made at start-up: the main window and the one hidden instance of the
// advanced settings dialog.
struct StartUpWindows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

// Makes the main window (which loads the saved state) and then the hidden dialog, which
// reads through the main window's CfgIni. Whatever fails on the way is reported once and
// start-up goes on with what was loaded; only a main window that cannot be made at all
// leaves form1 empty.
StartUpWindows CreateStartUpWindows(const QString &executablePath, Platform &platform);
