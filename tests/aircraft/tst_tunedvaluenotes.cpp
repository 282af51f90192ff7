/*
 * Feeds a table of section, key and stored value to NoteOnTunedValue and compares the note's text,
 * number and moment with the row. Where a note is expected, the same value is also written to a
 * temporary configuration and read back with TunedKeys::ReadAll, which ties the number in the note
 * to the program's own read. Rows that expect no note end before that file is made.
 */
#include "aircraft/TunedKeys.h"
#include "aircraft/TunedValueNotes.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QTemporaryDir>
#include <QTest>

class TestTunedValueNotes : public QObject {
    Q_OBJECT
private slots:
    // A value is noted when its field, and so what the program writes, would differ from it:
    // out of the key's range or no integer. The two keys of the main window are written by
    // every start, the other five by closing "Доп. настройки".
    void note_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // null: the key is missing
        QTest::addColumn<QString>("note");   // empty: none
        // Compared only when a note is expected; the 0 in the other rows is filler.
        QTest::addColumn<int>("written");

        // %1 takes the value after it is brought to the nearest bound. The words "при старте"
        // matter beyond the text: note() looks for them to decide what writtenAtStart must be, and
        // the dialog wording lacks them.
        const QString pan = U8("вне диапазона 0–999: при старте будет %1");
        const QString vertex = U8("вне диапазона 10–50: при старте будет %1");
        const QString dialog = U8("вне диапазона 0–999: в окне \"Доп. настройки\" будет %1");
        // clang-format off
        QTest::newRow("in range") << "CONTROLS" << "PAN_RATE" << "650" << "" << 0;
        QTest::newRow("lower bound") << "CONTROLS" << "PAN_RATE" << "0" << "" << 0;
        QTest::newRow("upper bound") << "CONTROLS" << "PAN_RATE" << "999" << "" << 0;
        QTest::newRow("above") << "CONTROLS" << "PAN_RATE" << "1200" << pan.arg(999) << 999;
        QTest::newRow("just above") << "CONTROLS" << "PAN_RATE" << "1000" << pan.arg(999) << 999;
        QTest::newRow("below") << "CONTROLS" << "PAN_RATE" << "-5" << pan.arg(0) << 0;
        QTest::newRow("vertex level, bounds") << "TERRAIN" << "TERRAIN_MAX_VERTEX_LEVEL" << "50" << "" << 0;
        QTest::newRow("vertex level, below") << "TERRAIN" << "TERRAIN_MAX_VERTEX_LEVEL" << "9" << vertex.arg(10) << 10;
        QTest::newRow("vertex level, above") << "TERRAIN" << "TERRAIN_MAX_VERTEX_LEVEL" << "60" << vertex.arg(50) << 50;
        // Both hexadecimal prefixes are read: 0x14 is 20 and stays in range, $400 is 1024 and
        // comes down to 999.
        QTest::newRow("hexadecimal in range") << "CONTROLS" << "PAN_RATE" << "0x14" << "" << 0;
        QTest::newRow("hexadecimal above") << "CONTROLS" << "PAN_RATE" << "$400" << pan.arg(999) << 999;
        QTest::newRow("leading blanks") << "CONTROLS" << "PAN_RATE" << "  650" << "" << 0;
        // A value that is no integer gets the key's replacement, not a bound: 99999999999 does not
        // fit in 32 bits, so it gives 400 like "fast" and not 999 like 1200.
        QTest::newRow("no number") << "CONTROLS" << "PAN_RATE" << "fast" << U8("не читается как число: при старте будет 400") << 400;
        QTest::newRow("empty") << "CONTROLS" << "PAN_RATE" << "" << U8("не читается как число: при старте будет 400") << 400;
        QTest::newRow("fraction") << "TERRAIN" << "TERRAIN_MAX_VERTEX_LEVEL" << "19.5" << U8("не читается как число: при старте будет 19") << 19;
        QTest::newRow("beyond 32 bits") << "CONTROLS" << "PAN_RATE" << "99999999999" << U8("не читается как число: при старте будет 400") << 400;
        QTest::newRow("names in another case, with blanks") << " controls " << "Pan_Rate " << "1200" << pan.arg(999) << 999;
        QTest::newRow("dialog key above") << "DISPLAY" << "TEXTURE_BANDWIDTH_MULT" << "1200" << dialog.arg(999) << 999;
        QTest::newRow("dialog key below") << "TERRAIN" << "TERRAIN_DEFAULT_RADIUS" << "-1" << dialog.arg(0) << 0;
        QTest::newRow("dialog key, no number") << "DISPLAY" << "TextureMaxLoad" << "many" << U8("не читается как число: в окне \"Доп. настройки\" будет 8") << 8;
        QTest::newRow("missing key") << "CONTROLS" << "PAN_RATE" << QString() << "" << 0;
        QTest::newRow("a key that is not tuned") << "CONTROLS" << "ZOOM" << "5000" << "" << 0;
        QTest::newRow("a tuned key's name in another section") << "DISPLAY" << "PAN_RATE" << "5000" << "" << 0;
        // clang-format on
    }

    void note()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, note);
        QFETCH(int, written);
        // Null and empty differ: null becomes nullopt, a missing key that gets no note, while an
        // empty string is a stored value that cannot be read and does get one.
        const std::optional<QString> stored = value.isNull() ? std::nullopt : std::optional<QString>(value);
        const std::optional<TunedValueNote> made = NoteOnTunedValue(section, key, stored);
        QCOMPARE(made.has_value(), !note.isEmpty());
        if (!made)
            return;
        QCOMPARE(made->text, note);
        QCOMPARE(made->written, written);
        QCOMPARE(made->writtenAtStart, note.contains(U8("при старте")));

        // What the note names is what the read that fills the key's field gives.
        QTemporaryDir dir;
        const QString path = dir.filePath("a.cfg");
        // Section and key go into the file as the row spells them, so for " controls " and
        // "Pan_Rate " the file read has to match names as loosely as the note does.
        WriteBytes(path, ("[" + section + "]\r\n" + key + "=" + value + "\r\n").toUtf8());
        const std::optional<TunedKey> tuned = TunedKeys::FindTunedKey(section, key);
        QVERIFY(tuned);
        QCOMPARE(TunedKeys::ReadAll({*tuned}, TIniFile(path)), QList<int>{written});
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestTunedValueNotes)
#include "tst_tunedvaluenotes.moc"
