#pragma once

#include <QString>

class Platform;
class QWidget;

// The one file-open dialog of the main window, shared by the path choosers: every file is
// listed, nothing is checked, and the path accepted last is preset at the next opening.
class TFileOpenDialog {
public:
    TFileOpenDialog(Platform &platform, QWidget *owner) : platform_(platform), owner_(owner) {}

    // True when the user accepted a file; FileName() then holds its path.
    bool Execute();
    const QString &FileName() const { return fileName_; }

private:
    Platform &platform_;
    QWidget *owner_;
    QString fileName_;
};
