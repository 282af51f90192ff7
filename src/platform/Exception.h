#pragma once

#include <QString>
#include <exception>

// Every failure of the program is an Exception: the application object shows its message
// in the failure report and the program goes on. Each operation of the Platform throws one
// when it cannot be carried out.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
