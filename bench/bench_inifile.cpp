// The profile layer reads and rewrites the whole file on every call. These benchmarks put
// each operation beside the cost of reading the same file once and of copying it once.
#include "FillerSections.h"
#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A file of about `lines` lines in sections of 20 keys; the key looked up is in the last section.
QString MakeFile(const QTemporaryDir &dir, int lines)
{
    const QString path = dir.filePath(QStringLiteral("bench-%1.ini").arg(lines));
    if (QFile::exists(path))
        return path;
    QByteArray text = FillerSections(lines, 20, "KEY_", "value ");
    text += "[TARGET]\r\nPAN_RATE=400\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_ReadFileOnce(benchmark::State &state)
{
    const QString path = MakeFile(Dir(), int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

void BM_CopyFileOnce(benchmark::State &state)
{
    const QString path = MakeFile(Dir(), int(state.range(0)));
    const QString copy = path + ".copy";
    for (auto _ : state) {
        QFile::remove(copy);
        benchmark::DoNotOptimize(QFile::copy(path, copy));
    }
}

void BM_ReadString(benchmark::State &state)
{
    const TIniFile ini(MakeFile(Dir(), int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadString("TARGET", "PAN_RATE", QString()));
}

// Seven keys of the last section from one read, as a window reads the values it shows
// together; beside BM_ReadString it shows what each further key costs.
void BM_ReadSevenStrings(benchmark::State &state)
{
    const TIniFile ini(MakeFile(Dir(), int(state.range(0))));
    QList<std::pair<QString, QString>> keys{{"TARGET", "PAN_RATE"}};
    for (int i = 0; i < 6; ++i)
        keys.append({"TARGET", QStringLiteral("MISSING_%1").arg(i)});
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadStrings(keys));
}

void BM_ReadSection(benchmark::State &state)
{
    const TIniFile ini(MakeFile(Dir(), int(state.range(0))));
    QStringList keys;
    for (auto _ : state) {
        ini.ReadSection("SECTION_0", keys);
        benchmark::DoNotOptimize(keys);
    }
}

void BM_WriteString(benchmark::State &state)
{
    TIniFile ini(MakeFile(Dir(), int(state.range(0))));
    int value = 0;
    for (auto _ : state)
        ini.WriteString("TARGET", "PAN_RATE", QString::number(value++ % 1000));
}

// The edit alone, without the disk: the values of a start's command (TIniFile::Edit) in the
// file's bytes. Present: the seven keys are in the last section and take new numbers in
// place. Added: one of them is missing and goes in at the end of its section, one more
// with Cyrillic text, and a section that the file lacks is appended.
QByteArray FileBytes(int lines)
{
    QByteArray text = FillerSections(lines, 20, "KEY_", "value ");
    text += "[TARGET]\r\n";
    for (int i = 0; i < 7; ++i)
        text += "KEY_" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    return text;
}

void BM_EditPresent(benchmark::State &state)
{
    const QByteArray bytes = FileBytes(int(state.range(0)));
    int value = 0;
    QString problem;
    for (auto _ : state) {
        QList<TIniFile::Change> changes;
        for (int i = 0; i < 7; ++i)
            changes.append({"TARGET", QStringLiteral("KEY_%1").arg(i), QString::number(value++ % 1000)});
        if (!TIniFile::Edit(bytes, changes, problem))
            state.SkipWithError("the edit is refused");
    }
}

void BM_EditAdded(benchmark::State &state)
{
    const QByteArray bytes = FileBytes(int(state.range(0)));
    int value = 0;
    QString problem;
    for (auto _ : state) {
        const QString number = QString::number(value++ % 1000);
        const QList<TIniFile::Change> changes{{"TARGET", "KEY_0", number},
                                              {"TARGET", "NEW_KEY", number},
                                              {"TARGET", "TITLE", QStringLiteral("Самолёт ") + number},
                                              {"NEW_SECTION", "KEY", number}};
        if (!TIniFile::Edit(bytes, changes, problem))
            state.SkipWithError("the edit is refused");
    }
}

}  // namespace

BENCHMARK(BM_ReadFileOnce)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CopyFileOnce)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ReadString)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ReadSevenStrings)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ReadSection)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_WriteString)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_EditPresent)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_EditAdded)->Arg(100)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
