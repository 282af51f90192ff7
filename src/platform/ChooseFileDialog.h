#pragma once

#include <QString>

class QFileDialog;

// Makes dialog the one in which the user picks a file for a path field: every file is
// listed, nothing is checked, and preset is selected. Where Qt draws the dialog itself
// (Linux), the dates and sizes of its files follow the program's Russian locale: Qt's own
// model shows them in the system's.
void PrepareChooseFileDialog(QFileDialog &dialog, const QString &preset);

// The same dialog for saving a copy: a file that exists is replaced only after the user
// confirms it.
void PrepareSaveFileDialog(QFileDialog &dialog, const QString &preset);
