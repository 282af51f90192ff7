#pragma once

#include <QString>

class FileDialogs;
class QWidget;

// The one file-open dialog of the main window, shared by the path choosers: every file is
// listed, nothing is checked, and the path accepted last is preset at the next opening.
class TFileOpenDialog {
public:
    TFileOpenDialog(FileDialogs &dialogs, QWidget *owner) : dialogs_(dialogs), owner_(owner) {}

    // True when the user accepted a file; FileName() then holds its path.
    bool Execute();
    const QString &FileName() const { return fileName_; }

private:
    FileDialogs &dialogs_;
    QWidget *owner_;
    QString fileName_;
};
