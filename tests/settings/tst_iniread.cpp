/*
 * Writes small byte sequences to an ini file in a temporary directory and checks what TIniFile
 * reads from them: how lines become sections, keys and values, how names are matched, and which
 * encoding the bytes are taken for. Each _data function supplies the rows for the test of the same
 * name, and two of them pass on another test's rows. Tests that read test.ini write it first,
 * since what an earlier row left is still on disk. The UTF-8 check and IniText are tested in
 * memory, without a file.
 */
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/Utf8.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

// Reading follows the Windows profile functions, so files written by the simulator and by
// other Windows programs read the same here.
class TestIniRead : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString Path() const { return dir_.filePath("test.ini"); }

private slots:
    void readString_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");  // "<default>" when the read gives the default

        // No row stores this text as a value, so getting it back can only mean that the key was
        // not found.
        const QString none = "<default>";
        // clang-format off
        QTest::newRow("plain") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "v";
        QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\n") << "A" << "k" << "v";
        // Asks for the second key: if a lone CR did not end a line, k would swallow the rest and j
        // would not be found.
        QTest::newRow("CR line ends") << QByteArray("[A]\rk=v\rj=w") << "A" << "j" << "w";
        QTest::newRow("no final line end") << QByteArray("[A]\r\nk=v") << "A" << "k" << "v";
        // Blanks and tabs go from around the section name, the key and the value, but the blank
        // inside "v v" stays.
        QTest::newRow("blanks trimmed") << QByteArray("  [ A ] \r\n\t k \t=  v v \t\r\n") << "A" << "k" << "v v";
        QTest::newRow("caller's names trimmed") << QByteArray("[A]\r\nk=v\r\n") << " A\t" << " k " << "v";
        // The name ends at the last bracket of the line; stopping at the first would give "a" and
        // the lookup of "a]b" would fail.
        QTest::newRow("section up to last bracket") << QByteArray("[a]b]\r\nk=v\r\n") << "a]b" << "k" << "v";
        QTest::newRow("section without bracket") << QByteArray("[A\r\nk=v\r\n") << "A" << "k" << "v";
        QTest::newRow("value after first equals") << QByteArray("[A]\r\nk=a=b\r\n") << "A" << "k" << "a=b";
        // Blanks are trimmed outside the quotes before the pair is removed, so quoting is how a
        // value keeps blanks at its ends.
        QTest::newRow("double quotes stripped") << QByteArray("[A]\r\nk=\" v \"\r\n") << "A" << "k" << " v ";
        QTest::newRow("single quotes stripped") << QByteArray("[A]\r\nk='v'\r\n") << "A" << "k" << "v";
        QTest::newRow("only one pair stripped") << QByteArray("[A]\r\nk=\"\"v\"\"\r\n") << "A" << "k" << "\"v\"";
        QTest::newRow("mixed quotes kept") << QByteArray("[A]\r\nk=\"v'\r\n") << "A" << "k" << "\"v'";
        // One character cannot be both the opening and the closing quote, so stripping needs a
        // value of at least two.
        QTest::newRow("lone quote kept") << QByteArray("[A]\r\nk=\"\r\n") << "A" << "k" << "\"";
        // A key with nothing after the equals sign is found and reads as an empty string, which is
        // different from the default.
        QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "";
        QTest::newRow("case-insensitive Latin") << QByteArray("[terrain]\r\npan_rate=5\r\n") << "TERRAIN" << "PAN_RATE" << "5";
        QTest::newRow("case-insensitive Cyrillic") << U8("[Конфиги ЛА]\r\nБоинг=b.cfg\r\n").toUtf8() << U8("конфиги ла") << U8("БОИНГ") << "b.cfg";
        // The two letters look alike but are different characters, and case folding does not join
        // scripts, so the names do not match.
        QTest::newRow("Latin c differs from Cyrillic с") << U8("[П]\r\nДирректория с конфигами ЛА=x\r\n").toUtf8() << U8("П") << U8("Дирректория c конфигами ЛА") << none;
        // The first key starts with the whole name asked for. A comparison that stopped at the end
        // of the asked name would return "a".
        QTest::newRow("Cyrillic names that differ at the end") << U8("[Конфиги ЛА]\r\nКонфигурация 10=a\r\nКонфигурация 1=b\r\n").toUtf8() << U8("КОНФИГИ ЛА") << U8("конфигурация 1") << "b";
        QTest::newRow("case differs inside a name") << U8("[П]\r\nЯк-52 Л=a\r\n").toUtf8() << U8("п") << U8("Як-52 л") << "a";
        // U+212A folds to k, so an all-ASCII name in the file can still match a name that holds a
        // character outside ASCII. A shortcut that compares ASCII names bytewise has to allow for
        // this.
        QTest::newRow("ASCII name, Kelvin sign asked") << QByteArray("[A]\r\nKEY=v\r\n") << "A" << U8("\u212AEY") << "v";
        // The reverse of the row above: U+017F in the file folds to s, so an ASCII name asked for
        // can match a name that is longer in UTF-8 bytes.
        QTest::newRow("long s in the file, s asked") << U8("[A]\r\nſ=v\r\n").toUtf8() << "A" << "S" << "v";
        // Each of these letters takes two UTF-16 units in a QString, and folding one unit at a
        // time would leave them unequal to their lower case forms.
        QTest::newRow("letters beyond 16 bits") << U8("[A]\r\n𐐀𐐁=v\r\n").toUtf8() << "A" << U8("𐐨𐐩") << "v";
        QTest::newRow("a name is no longer name's start") << U8("[A]\r\nЯкЯ=v\r\n").toUtf8() << "A" << U8("як") << none;
        // A lone surrogate has no UTF-8 form. Asking for such a name is answered with the default
        // like any other name that is not there.
        QTest::newRow("asked name with a lone surrogate") << QByteArray("[A]\r\nk=v\r\n") << "A" << QString(QChar(0xD800)) << none;
        // The bytes DF EA are no UTF-8 sequence, so the file is taken for Windows-1251, where they
        // spell the name in mixed case. Folding therefore has to work on 8-bit names too.
        QTest::newRow("Windows-1251 name, other case") << QByteArray("[A]\r\n\xDF\xEA=v\r\n\xFF=\r\n") << "A" << U8("ЯК") << "v";
        QTest::newRow("first key wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "1";
        // The search stays in the first section that matches. The later [a] is the same name in
        // another case, so its k is out of reach even though the first [A] has no k.
        QTest::newRow("first section wins") << QByteArray("[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=2\r\n") << "A" << "k" << none;
        QTest::newRow("key in another section") << QByteArray("[A]\r\n[B]\r\nk=v\r\n") << "A" << "k" << none;
        QTest::newRow("key before any section") << QByteArray("k=v\r\n[A]\r\n") << "A" << "k" << none;
        QTest::newRow("comment line") << QByteArray("[A]\r\n;k=v\r\n") << "A" << "k" << none;
        QTest::newRow("indented comment") << QByteArray("[A]\r\n  ;k=v\r\n") << "A" << "k" << none;
        QTest::newRow("line without equals") << QByteArray("[A]\r\nk\r\n") << "A" << "k" << none;
        QTest::newRow("missing section") << QByteArray("[A]\r\nk=v\r\n") << "B" << "k" << none;
        QTest::newRow("empty file") << QByteArray() << "A" << "k" << none;
        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF[A]\r\nk=") + U8("Як").toUtf8() << "A" << "k" << U8("Як");
        // EF BB BF is a byte order mark only at the very start of a file. Anywhere else it is the
        // character U+FEFF and belongs to the value.
        QTest::newRow("U+FEFF opening a value") << QByteArray("[A]\r\nk=\xEF\xBB\xBFv") << "A" << "k" << QChar(0xFEFF) + QString("v");
        QTest::newRow("UTF-8 BOM, U+FEFF opening a value") << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xEF\xBB\xBF\xD0\xAF") << "A" << "k" << QChar(0xFEFF) + U8("Я");
        // The mark settles that the file is UTF-8, so bad bytes do not send it to Windows-1251.
        // Each byte that fits no sequence becomes one U+FFFD: D0 gives one, FF one, and the cut E2
        // 82 two.
        QTest::newRow("UTF-8 BOM, bytes that are no UTF-8") << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xD0x\xFF\xE2\x82") << "A" << "k" << U8("\uFFFDx\uFFFD\uFFFD\uFFFD");
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + Utf16LE(U8("[Б]\r\nk=Ж\r\n")) << U8("б") << "k" << U8("Ж");
        QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") + Utf16BE(U8("[Б]\nk=Ж\n")) << U8("Б") << "k" << U8("Ж");
        // The unpaired last byte is ignored when reading. A write to such a file is refused
        // instead, as the write tests check.
        QTest::newRow("UTF-16LE odd length") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nk=v") + 'x' << "A" << "k" << "v";
        QTest::newRow("Windows-1251") << QByteArray("[\xCA\xEE\xED\xF4\xE8\xE3\xE8 \xCB\xC0]\r\nk=\xFF\r\n") << U8("Конфиги ЛА") << "k" << U8("я");
        // Values have no length limit; reading through a buffer of fixed size would cut this one.
        QTest::newRow("long value whole") << QByteArray("[A]\r\nk=") + QByteArray(5000, 'x') << "A" << "k" << QString(5000, u'x');
        // clang-format on
    }

    void readString()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteBytes(Path(), file);
        QCOMPARE(TIniFile(Path()).ReadString(section, key, "<default>"), expected);
    }

    // Several keys read at once give what each read alone gives, whatever else is asked in
    // the same call: here each case's key between keys of other sections and names.
    void readStringsAtOnce_data() { readString_data(); }

    void readStringsAtOnce()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteBytes(Path(), file);
        // Positions 1 and 5 hold the row's own key. Around them are the same key in another
        // section, a key that is likely absent, a fixed key, and the section in upper case, so one
        // call mixes hits, misses and repeats.
        const QList<std::pair<QString, QString>> asked{{"B", key}, {section, key},           {section, "zz"},
                                                       {"A", "k"}, {section.toUpper(), key}, {section, key}};
        const auto values = TIniFile(Path()).ReadStrings(asked);
        // Answers come back one for each question, in the order asked, so repeated questions are
        // not merged and a missing key still takes its place.
        QCOMPARE(values.size(), asked.size());
        QCOMPARE(values[1].value_or("<default>"), expected);
        QCOMPARE(values[5].value_or("<default>"), expected);
        // The neighbours are compared as well, each with a separate read of the same file, so an
        // answer put in the wrong place shows up even when the row's own key is right.
        for (qsizetype i = 0; i < asked.size(); ++i)
            QCOMPARE(values[i].value_or("<default>"),
                     TIniFile(Path()).ReadString(asked[i].first, asked[i].second, "<default>"));
    }

    // In one file: each key is looked for in the first section of its name only, in any order
    // asked, sections asked in any letter case, the same key asked twice.
    void readStringsFollowTheFirstSectionOfEachName()
    {
        // The k stands before any section, and the second [a] repeats the name of the first, so
        // neither k=before nor d=4 can be reached by name.
        WriteBytes(Path(), "k=before\r\n[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n[a]\r\nd=4\r\n[C]\r\n a = 5\r\n");
        // Traced against the file: {"a", "d"} stops in the first [A] and misses, {"A", "c"} misses
        // because c is in [B], and {" a ", "B"} is trimmed and folded to b in [A], which gives 2.
        const QList<std::pair<QString, QString>> asked{{"B", "c"}, {"A", "b"}, {"A", "a"}, {"a", "d"},
                                                       {"C", "a"}, {"A", "c"}, {"D", "a"}, {" a ", "B"},
                                                       {"b", "C"}, {"", "k"},  {"A", "k"}};
        const QStringList expected{"3",         "2", "1", "<default>", "5",        "<default>",
                                   "<default>", "2", "3", "<default>", "<default>"};
        const auto values = TIniFile(Path()).ReadStrings(asked);
        QStringList read;
        for (const auto &value : values)
            read.append(value.value_or("<default>"));
        QCOMPARE(read, expected);
    }

    // The UTF-8 check that tells UTF-8 files from 8-bit ones, beside Qt's decoder, with each
    // sequence at every position of the 16-byte steps in which it checks ASCII.
    void utf8CheckAgreesWithTheDecoder_data()
    {
        // There is no column for the expected verdict, because Qt's decoder supplies it when the
        // test runs.
        QTest::addColumn<QByteArray>("sequence");
        QTest::newRow("two bytes") << QByteArray("\xD0\xAF");
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC");
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80");
        // F4 8F BF BF is U+10FFFF, the last code point. The next row raises the second byte by one
        // and passes the end of the range.
        QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("lowest two") << QByteArray("\xC2\x80");
        QTest::newRow("highest two") << QByteArray("\xDF\xBF");
        // C1 BF would spell U+007F in two bytes where one is enough. The rows with C0, E0 9F and
        // F0 8F are too long in the same way.
        QTest::newRow("overlong two") << QByteArray("\xC1\xBF");
        QTest::newRow("overlong two from C0") << QByteArray("\xC0\x80");
        QTest::newRow("two leads") << QByteArray("\xD0\xD0");
        QTest::newRow("overlong three") << QByteArray("\xE0\x9F\xBF");
        QTest::newRow("overlong four") << QByteArray("\xF0\x8F\xBF\xBF");
        // ED A0 80 follows the three-byte pattern but gives U+D800, a surrogate, which UTF-8
        // excludes.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("lone continuation") << QByteArray("\x80");
        QTest::newRow("cut two") << QByteArray("\xD0");
        QTest::newRow("cut three") << QByteArray("\xE2\x82");
        // The second byte is the letter A. It must not be swallowed as a continuation byte merely
        // because a lead byte comes before it.
        QTest::newRow("bad second of two") << QByteArray("\xD0\x41");
        QTest::newRow("bad third") << QByteArray("\xE2\x82\x41");
        QTest::newRow("Windows-1251 word") << QByteArray("\xCA\xEE\xED\xF4\xE8\xE3");
        QTest::newRow("FF") << QByteArray("\xFF");
    }

    void utf8CheckAgreesWithTheDecoder()
    {
        QFETCH(QByteArray, sequence);
        // Eighteen lengths put the sequence at every offset of a 16-byte step and just past a
        // whole one. With 15 bytes before it, a two-byte sequence lies across the boundary, at
        // offsets 15 and 16.
        for (int before = 0; before <= 17; ++before) {
            // The sequence ends the text, is followed by a single byte, or is followed by more
            // than a full step. A cut sequence is thus met both at the end and in front of ASCII.
            for (const QByteArray &after : {QByteArray(), QByteArray("x"), QByteArray(20, 'y')}) {
                const QByteArray bytes = QByteArray(before, 'a') + sequence + after;
                // Stateless makes the decoder count a sequence cut off at the end as an error.
                // Otherwise it would hold the bytes back for a next call and report none.
                QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
                // The decoder does its work when the result is converted to QString, so this line
                // has to come before hasError() is asked.
                const QString decoded = decoder(bytes);
                QVERIFY2(IsValidUtf8(bytes.constData(), bytes.size()) == !decoder.hasError(),
                         qPrintable(QString("%1 ASCII bytes before, %2 after").arg(before).arg(after.size())));
            }
        }
    }

    // The same inside and after runs of two-byte characters, which the check passes four at
    // a time: each sequence at every place of such a step.
    void utf8CheckAgreesWithTheDecoderAmongCyrillic_data() { utf8CheckAgreesWithTheDecoder_data(); }

    void utf8CheckAgreesWithTheDecoderAmongCyrillic()
    {
        QFETCH(QByteArray, sequence);
        const QByteArray letter("\xD0\xAF");  // Я
        // Ten lengths cover no letters, two full steps of four and one letter more, so the
        // sequence falls on each of the four places in a step.
        for (int before = 0; before <= 9; ++before) {
            for (int after = 0; after <= 5; ++after) {
                // The single ASCII letter in front moves the two-byte letters to odd offsets.
                const QByteArray bytes = "a" + letter.repeated(before) + sequence + letter.repeated(after);
                QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
                const QString decoded = decoder(bytes);
                QVERIFY2(IsValidUtf8(bytes.constData(), bytes.size()) == !decoder.hasError(),
                         qPrintable(QString("%1 letters before, %2 after").arg(before).arg(after)));
            }
        }
    }

    void missingOrUnreadableFileReadsEmpty()
    {
        TIniFile missing(dir_.filePath("nothing.ini"));
        QCOMPARE(missing.ReadString("A", "k", "d"), QString("d"));
        QCOMPARE(missing.ReadInteger("A", "k", 7), 7);
        // The entry put in beforehand shows that ReadSection empties the list it is given, even
        // when there is no file to read.
        QStringList keys{"stale"};
        missing.ReadSection("A", keys);
        QVERIFY(keys.isEmpty());

        // A directory exists but has no contents to read as a file, and it is answered with the
        // default as a missing file is.
        TIniFile directory(dir_.path());
        QCOMPARE(directory.ReadString("A", "k", "d"), QString("d"));
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "5" << 5;
        QTest::newRow("hex") << "0x1" << 1;
        // Besides 0x, a dollar sign is accepted as a number prefix.
        QTest::newRow("dollar") << "$1" << 1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("letters") << "abc" << 42;
        // Blanks outside quotes are trimmed before the number is parsed, but those inside survive:
        // the text parsed is "1 " with its blank, which is not an integer.
        QTest::newRow("number and blank inside quotes") << "\"1 \"" << 42;
        QTest::newRow("fraction") << "1.5" << 42;
        QTest::newRow("empty") << "" << 42;
    }

    void readInteger()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        WriteBytes(Path(), "[A]\r\nk=" + stored.toUtf8() + "\r\n");
        // 42 is the default passed here, so the rows that expect it are those whose text is not
        // taken for an integer.
        QCOMPARE(TIniFile(Path()).ReadInteger("A", "k", 42), expected);
    }

    void readSectionListsKeysInFileOrder()
    {
        // Names are listed as the file spells them, without the blanks before the equals sign. The
        // comment line is left out, and so is the key under the second section of the same name.
        WriteBytes(Path(), U8("[Конфиги ЛА]\r\nЯк=1\r\n; note\r\nboeing = 2\r\nAn=3\r\n[Other]\r\nx=1\r\n"
                              "[конфиги ла]\r\nlater=4\r\n")
                               .toUtf8());
        QStringList keys;
        TIniFile(Path()).ReadSection(U8("конфиги ла"), keys);
        QCOMPARE(keys, QStringList({U8("Як"), "boeing", "An"}));
    }

    void seesChangesMadeBetweenCalls()
    {
        TIniFile ini(Path());
        // The object was bound before this content was written, and the second write has the same
        // length as the first. Each call has to look at the file as it is now.
        WriteBytes(Path(), "[A]\r\nk=1\r\n");
        QCOMPARE(ini.ReadString("A", "k", ""), QString("1"));
        WriteBytes(Path(), "[A]\r\nk=2\r\n");
        QCOMPARE(ini.ReadString("A", "k", ""), QString("2"));
    }

    // A change that keeps the file's size and modification time, in a file large enough for
    // reads to remember how it was encoded, and that turns it from UTF-8 into Windows-1251.
    void seesChangesThatKeepSizeAndTime()
    {
        // One comment line of 8000 characters makes the file large while leaving just one key to
        // look up.
        const QByteArray padding = "[Pad]\r\n" + QByteArray(8000, ';') + "\r\n";
        TIniFile ini(Path());
        WriteBytes(Path(), padding + "[A]\r\nk=\xD0\xAF\r\n");
        const QDateTime modified = QFileInfo(Path()).lastModified();
        QCOMPARE(ini.ReadString("A", "k", ""), U8("Я"));
        // DF FF takes as many bytes as the D0 AF it replaces, so the size stays the same, but it
        // is no UTF-8 and reads as two Windows-1251 letters.
        WriteBytes(Path(), padding + "[A]\r\nk=\xDF\xFF\r\n");
        QFile file(Path());
        // ReadWrite opens the file without truncating it, and setFileTime needs an open file.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        // Confirms that the time really was put back; without that, a read could notice the change
        // by its time and the test would prove nothing.
        QCOMPARE(QFileInfo(Path()).lastModified(), modified);
        QCOMPARE(ini.ReadString("A", "k", ""), U8("Яя"));
        // Asks once more in other letter case, now that the read before may have remembered the
        // new encoding.
        QCOMPARE(ini.ReadString("a", "K", ""), U8("Яя"));
    }

    void bindingTouchesNothing()
    {
        const QString path = dir_.filePath("bound-only.ini");
        TIniFile ini(path);
        QCOMPARE(ini.FileName(), path);
        QVERIFY(!QFile::exists(path));
    }

    // Every entry read in one pass is what a read of that one key gives.
    void entriesAgreeWithReads()
    {
        // Three entries can be reached: k=1 and the q line in [A], and k=4 in [ b ]. K=2 repeats a
        // key, and the second [a] and [B] repeat section names, so what they hold is hidden.
        const QByteArray text = "x=0\n[A]\nk = 1\nK=2\n'q'=\"3\"\n[ b ]\nk=4\n[a]\nk=5\nnew=6\n[B]\n\n";
        const IniText ini(text);
        const QList<IniEntry> entries = ini.ReadableEntries();
        QCOMPARE(entries.size(), 3);
        for (const IniEntry &entry : entries)
            QCOMPARE(ini.ReadValue(entry.section, entry.key), std::optional<QString>(entry.value));
        // The converse check: a key left out of the entries is not found by name either.
        QVERIFY(!ini.ReadValue(u"a", u"new"));
    }
};

// QtTest finds the private slots through the meta-object. The class is declared in a .cpp, so the
// .moc made from it has to be included after the class.
HANGARSET_GUILESS_TEST_MAIN(TestIniRead)
#include "tst_iniread.moc"
