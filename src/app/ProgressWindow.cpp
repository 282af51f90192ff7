/*
 * Shows the steps of a long command in a modal dialog and answers whether the command may go on.
 * The callback holds a pointer to this object, so it must not be called after the window is gone.
 */
#include "app/ProgressWindow.h"

#include "app/FailureReport.h"
#include "app/ValuesMessages.h"

ProgressWindow::ProgressWindow(QWidget *parent) : dialog_(parent)
{
    dialog_.setObjectName(QStringLiteral("Progress"));
    dialog_.setWindowTitle(FailureReport::kTitle);
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setCancelButtonText(tr("Отмена"));
    dialog_.setMinimumDuration(500);
    // Each step may count up to its own total; closing or resetting at a full count would end the
    // window between steps.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

ValuesProgress ProgressWindow::Callback()
{
    return [this](ValuesStep step, qsizetype done, qsizetype total) { return Show(step, done, total); };
}

bool ProgressWindow::Show(ValuesStep step, qsizetype done, qsizetype total)
{
    // The button goes before setValue handles events, so a late press cannot arrive during the
    // renames.
    if (step == ValuesStep::Placing && stoppable_) {
        dialog_.setCancelButton(nullptr);
        stoppable_ = false;
    }
    dialog_.setLabelText(ValuesMessages::Progress(step, done, total));
    dialog_.setMaximum(int(total));
    // A modal dialog takes the events of the window here: the button can be pressed.
    dialog_.setValue(int(done));
    return !stoppable_ || !dialog_.wasCanceled();
}
