#include "app/FailureReport.h"

#include <QApplication>
#include <QMessageBox>

namespace FailureReport {

namespace {

Presenter &CurrentPresenter()
{
    static Presenter presenter;
    return presenter;
}

} // namespace

QString Text(const QString &message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void Show(const QString &message)
{
    const QString text = Text(message);
    if (CurrentPresenter()) {
        CurrentPresenter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void SetPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }

} // namespace FailureReport
