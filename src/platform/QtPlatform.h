#pragma once

#include "platform/Platform.h"

class QtPlatform : public Platform {
public:
    void CopyFile(const QString &source, const QString &destination) override;
    void LaunchProgram(const QString &executable, const QString &workingDirectory) override;
    void OpenDocument(const QString &file, const QString &workingDirectory) override;
    std::optional<QString> ChooseFile(QWidget *parent, const QString &preset) override;
};
