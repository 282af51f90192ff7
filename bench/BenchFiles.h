#pragma once

#include "platform/QtPlatform.h"

#include <QTemporaryDir>

// The real platform, except that it starts no program: a start is measured up to the launch.
class NoLaunchPlatform : public QtPlatform {
public:
    void LaunchProgram(const QString &, const QString &) override {}
};

// One temporary folder for the whole run, removed at its end.
inline QTemporaryDir &BenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}
