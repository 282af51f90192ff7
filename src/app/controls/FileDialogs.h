#pragma once

#include <QString>
#include <optional>

class QWidget;

// The file dialogs of the windows: the file-open dialog of the path choosers and the import,
// and the save dialog of the export. The program shows the system's (SystemFileDialogs);
// tests answer from a script, so that no dialog waits for a user.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Shows the modal file-open dialog with preset in its file-name box; nothing when the
    // user cancels.
    virtual std::optional<QString> ChooseFile(QWidget *parent, const QString &preset) = 0;

    // Shows the modal save dialog with preset in its file-name box; it asks before a file
    // that exists is replaced. Nothing when the user cancels.
    virtual std::optional<QString> ChooseFileToSave(QWidget *parent, const QString &preset) = 0;
};

// The dialogs of ChooseFileDialog.h, modal to parent's window. The path chosen is native:
// Qt hands it over with "/" on every system.
class SystemFileDialogs : public FileDialogs {
public:
    std::optional<QString> ChooseFile(QWidget *parent, const QString &preset) override;
    std::optional<QString> ChooseFileToSave(QWidget *parent, const QString &preset) override;
};
