#pragma once

#include "aircraft/ConfigurationValues.h"

#include <QCoreApplication>
#include <QProgressDialog>

class QWidget;

// The modal progress window of a command on many files: shown once the command has taken
// half a second, with the count of files and "Отмена" while nothing has been renamed into
// place; from the renames on the command cannot be stopped, and the button goes.
class ProgressWindow {
    Q_DECLARE_TR_FUNCTIONS(ProgressWindow)

public:
    explicit ProgressWindow(QWidget *parent);

    // What the command tells of its progress: false once "Отмена" was pressed.
    ValuesProgress Callback();

    QProgressDialog &Dialog() { return dialog_; }

private:
    bool Show(ValuesStep step, qsizetype done, qsizetype total);

    QProgressDialog dialog_;
    bool stoppable_ = true;
};
