#pragma once

#include <QString>
#include <functional>

// The failure report: a modal message box captioned with the application title, with the
// error icon, one OK button and the failure's message.
namespace FailureReport {

inline const QString kTitle = QStringLiteral("Hangarset");

// The message as shown: a full stop is added when the message is not empty and its last
// character comes after "." (a letter, a digit, a backslash get one; "." and ")" do not).
QString Text(const QString &message);

void Show(const QString &message);

// The failure report that asks the user a question about the failure: the message, the
// question, and the buttons "Да" and "Нет" ("Нет", which changes nothing, is the default and
// what Escape answers). True when the answer is "Да". Always a message box: a question
// cannot be recorded in place of its answer.
bool Ask(const QString &message, const QString &question);

// The same box for a question that follows no failure (what a command would do, asked
// before it does it): the question icon in place of the error icon.
bool AskBefore(const QString &message, const QString &question);

// Tests replace the message box with a recorder of the texts shown; an empty function puts
// the message box back.
using Presenter = std::function<void(const QString &text)>;
void SetPresenter(Presenter presenter);

}  // namespace FailureReport
