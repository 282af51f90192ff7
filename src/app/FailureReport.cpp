/*
 * Puts failures and yes-or-no questions to the user in modal message boxes. Show and AskWith both
 * pass the message through Text first. Show then prefers an installed presenter, while the
 * questions bypass it because they need a real answer.
 */
#include "app/FailureReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace FailureReport {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(FailureReport)
};

Presenter &CurrentPresenter()
{
    // Made on first use, so SetPresenter works however early it is called. It starts empty, which
    // tests as false.
    static Presenter presenter;
    return presenter;
}

}  // namespace

QString Text(const QString &message)
{
    // Compares character codes: ")" (U+0029) lies below "." (U+002E) and stays as it is, "я"
    // (U+044F) lies above and gets a full stop.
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

namespace {

bool AskWith(QMessageBox::Icon icon, const QString &message, const QString &question)
{
    QMessageBox box(icon, kTitle, Text(message) + u'\n' + question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Named here, so that they are Russian also where Qt's own translations are missing.
    QPushButton *yes = box.addButton(Texts::tr("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(Texts::tr("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Closing the box without a button counts as "Нет", through the escape button.
    return box.clickedButton() == yes;
}

}  // namespace

bool Ask(const QString &message, const QString &question) { return AskWith(QMessageBox::Critical, message, question); }

bool AskBefore(const QString &message, const QString &question)
{
    return AskWith(QMessageBox::Question, message, question);
}

void SetPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }

}  // namespace FailureReport
