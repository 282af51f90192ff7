#pragma once

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

// The dialog in which the user picks a file for a path field, or the name of a copy to save.
enum class FileChoice { Open, Save };

// Shows the dialog, modal to parent's window, with preset selected, and returns the native
// path chosen, or nothing when the user cancels. On Windows it is the system's own dialog
// (Qt's, native or not, keeps its state in the registry); elsewhere Qt's, prepared below.
// Nothing of the dialog's state (folders visited, view, column widths) is written anywhere:
// see KeepQtDialogStateUnwritten().
std::optional<QString> ChooseFileInDialog(QWidget *parent, const QString &preset, FileChoice choice);

// Qt's file dialog keeps its state in the user's settings of the organisation "QtProject"
// when it closes (and reads it when made): ~/.config/QtProject.conf on Linux, the registry key
// HKCU\Software\QtProject on Windows, where it even makes the key when it reads. Those
// settings are always Qt's native format, whatever default format is set, and Windows' one
// cannot be moved. On Linux their place is set, for this run, under /dev/null, where no
// folder or file can be made: Qt then reads nothing and writes nothing, with no lock or
// temporary file. The program has no settings of Qt's own. Call it before any dialog of Qt's
// is made; calls after the first change nothing.
void KeepQtDialogStateUnwritten();

// Makes dialog the one in which the user picks a file for a path field: every file is
// listed, nothing is checked, and preset is selected. Qt draws it itself, also where the
// desktop offers a dialog of its own, which keeps its state in the desktop's settings; its
// dates and sizes follow the program's Russian locale (Qt's own model shows them in the
// system's).
void PrepareChooseFileDialog(QFileDialog &dialog, const QString &preset);

// The same dialog for saving a copy: a file that exists is replaced only after the user
// confirms it.
void PrepareSaveFileDialog(QFileDialog &dialog, const QString &preset);
