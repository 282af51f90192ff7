#pragma once

#include "platform/PathRules.h"
#include "support/Files.h"
#include "support/RecordingPlatform.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

// A temporary directory that stands for the executable's directory, with MgrConfig.ini and
// an aircraft configurations directory in it: what the operations work on, with or without a
// window. Every path is written as the system writes it (backslashes on Windows), as the
// program stores and shows paths.
struct ConfigurationsFixture {
    QTemporaryDir dir;
    RecordingPlatform platform;

    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QString ExecutablePath() const { return Path("hangarset"); }
    QString MgrPath() const { return Path("MgrConfig.ini"); }
    QString AircraftDir() const { return Path("aircraft"); }
    QString AircraftPath(const QString &fileName) const { return NativePaths::Join(AircraftDir(), fileName); }
    // What the program binds to when the name is no registered one: the directory and an
    // empty file name.
    QString NoAircraftPath() const { return NativePaths::Join(AircraftDir(), QString()); }

    // MgrConfig.ini registering names[i] with files[i], the aircraft directory and the
    // given text of "Номер ini" (not written when empty).
    void WriteMgr(const QStringList &names, const QStringList &files, const QString &index = "0",
                  const QString &extraPaths = QString()) const
    {
        QString text = U8("[Конфиги ЛА]\r\n");
        for (qsizetype i = 0; i < names.size(); ++i)
            text += names[i] + '=' + files[i] + "\r\n";
        if (!index.isEmpty())
            text += U8("[Настройки Манегера]\r\nНомер ini=") + index + "\r\n";
        text += U8("[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=") + AircraftDir() + "\r\n" + extraPaths;
        WriteBytes(MgrPath(), text.toUtf8());
    }

    // An aircraft configuration file with the two main values (a value left empty is absent).
    void WriteAircraft(const QString &fileName, const QString &vertexLevel, const QString &panRate) const
    {
        QDir().mkpath(AircraftDir());
        QByteArray text = "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\n";
        if (!vertexLevel.isEmpty())
            text += "TERRAIN_MAX_VERTEX_LEVEL=" + vertexLevel.toUtf8() + "\r\n";
        text += "[CONTROLS]\r\n";
        if (!panRate.isEmpty())
            text += "PAN_RATE=" + panRate.toUtf8() + "\r\n";
        WriteBytes(AircraftPath(fileName), text);
    }
};
