#include "app/ProgressWindow.h"

#include "app/FailureReport.h"

ProgressWindow::ProgressWindow(QWidget *parent) : dialog_(parent)
{
    dialog_.setObjectName(QStringLiteral("Progress"));
    dialog_.setWindowTitle(FailureReport::kTitle);
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setCancelButtonText(tr("Отмена"));
    dialog_.setMinimumDuration(500);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

ValuesProgress ProgressWindow::Callback()
{
    return [this](ValuesStep step, qsizetype done, qsizetype total) { return Show(step, done, total); };
}

bool ProgressWindow::Show(ValuesStep step, qsizetype done, qsizetype total)
{
    if (step == ValuesStep::Placing && stoppable_) {
        dialog_.setCancelButton(nullptr);
        stoppable_ = false;
    }
    switch (step) {
    case ValuesStep::Reading:
        dialog_.setLabelText(tr("Чтение конфигураций: %1 из %2").arg(done).arg(total));
        break;
    case ValuesStep::Writing:
        dialog_.setLabelText(tr("Запись новых файлов: %1 из %2").arg(done).arg(total));
        break;
    case ValuesStep::Placing:
        dialog_.setLabelText(tr("Замена файлов: %1 из %2").arg(done).arg(total));
        break;
    }
    dialog_.setMaximum(int(total));
    // A modal dialog takes the events of the window here: the button can be pressed.
    dialog_.setValue(int(done));
    return !stoppable_ || !dialog_.wasCanceled();
}
