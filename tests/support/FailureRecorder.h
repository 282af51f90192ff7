#pragma once

#include "app/FailureReport.h"

#include <QStringList>

// Records the failure reports shown while it lives, in place of the message box.
class FailureRecorder {
public:
    FailureRecorder()
    {
        FailureReport::SetPresenter([this](const QString &text) { reports.append(text); });
    }
    ~FailureRecorder() { FailureReport::SetPresenter({}); }
    FailureRecorder(const FailureRecorder &) = delete;
    FailureRecorder &operator=(const FailureRecorder &) = delete;

    QStringList reports;
};
