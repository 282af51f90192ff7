#pragma once

#include "BenchFiles.h"
#include "FillerSections.h"
#include "aircraft/Selection.h"
#include "launch/StartPrograms.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>

// What bench_start and bench_start_once start: a 1 MB aircraft configuration registered in
// a folder of its own, with the simulator's file and program.

// About 1 MB: 28,000 lines in sections of 25 keys, the tuned keys at the end.
inline const QByteArray &AircraftBytes()
{
    static const QByteArray text = FillerSections(28000, 25, "SOME_KEY_", "a value ") +
                                   "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=21\r\n[CONTROLS]\r\nPAN_RATE=300\r\n";
    return text;
}

// A folder of its own for each benchmark: MgrConfig.ini, the aircraft file, the simulator's
// file and its program.
struct Setup {
    QString folder;
    QString aircraft, simulator, exe;
    TIniFile mgrIni;

    explicit Setup(const QString &name)
        : folder(BenchFolder().filePath(name)), aircraft(folder + "/aircraft/big.cfg"), simulator(folder + "/mfs.cfg"),
          exe(folder + "/mfs.exe"), mgrIni(folder + "/MgrConfig.ini")
    {
        QDir().mkpath(folder + "/aircraft");
        Write(aircraft, AircraftBytes());
        Write(simulator, AircraftBytes());
        Write(exe, QByteArray());
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Write(mgrIni.FileName(),
              QStringLiteral("[Конфиги ЛА]\r\nБольшой=big.cfg\r\n[Настройки Манегера]\r\nНомер ini=0\r\n"
                             "[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=%1\r\n")
                  .arg(folder + "/aircraft")
                  .toUtf8());
    }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    // The simulator saves its settings: its file differs from every copy kept so far.
    void SimulatorSaves(int n) const
    {
        Write(simulator, AircraftBytes() + "; saved " + QByteArray::number(n) + "\r\n");
    }

    StartRequest Request(MainValues values) const
    {
        return {QStringLiteral("Большой"), aircraft, simulator, exe, values};
    }
};
