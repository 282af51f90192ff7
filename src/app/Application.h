#pragma once

#include <QApplication>

// The application object. A failure that escapes an event handler ends that handler, is
// shown in the failure report, and the program goes on with the next event: no exception
// ever crosses Qt's event loop.
class THangarsetApplication : public QApplication {
public:
    // Qt is given the program name only: the program reads no command line, so options such
    // as -reverse or -qwindowtitle change nothing.
    THangarsetApplication(int argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The message of the exception being handled; call it from a catch block.
QString CurrentExceptionMessage();

// Shows the exception being handled in the failure report; call it from a catch block.
void ReportCurrentException();

// Wraps an event handler so that a failure escaping it is reported before control returns
// into Qt: Qt's own code is not built to be unwound through. notify() above is the last
// net for the rest.
template <typename Handler>
auto Reporting(Handler handler)
{
    return [handler]() {
        try {
            handler();
        } catch (...) {
            ReportCurrentException();
        }
    };
}
