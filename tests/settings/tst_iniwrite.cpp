/*
 * Writes, renames and deletes keys through TIniFile and compares the whole file byte by byte with
 * what is expected, so a change anywhere else in it shows. Each row starts without test.ini,
 * because init() removes it. Accepted writes are often read back with the caller's own names and
 * value. For refusals the tests check the message, that the old bytes are still there, and in
 * several places that no extra file or new modification time was left behind.
 */
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {
// Dereferences the result without testing it, so the text must have a form in the code page. It is
// used here for fixtures written in letters that Windows-1251 has.
QByteArray Ansi(const QString &text) { return *AnsiCodePage::Encode(text); }
}  // namespace

// A write changes the one line it concerns and keeps every other byte of the file.
class TestIniWrite : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString Path() const { return dir_.filePath("test.ini"); }

private slots:
    // QtTest calls this before every test function and every data row. Rows that expect a new
    // file, and tests that list the directory, depend on it.
    void init() { QFile::remove(Path()); }

    void layout_data()
    {
        QTest::addColumn<QByteArray>("before");  // "<missing>" for no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // clang-format off
        QTest::newRow("new file is UTF-8 with CRLF") << QByteArray("<missing>") << U8("Пути к папкам и файлам") << U8("Конфиг MFS") << "C:\\a.cfg" << U8("[Пути к папкам и файлам]\r\nКонфиг MFS=C:\\a.cfg\r\n").toUtf8();
        // Only the text of the value is replaced. The spelling of the key in the file, the blanks
        // around the equals sign and those at the end of the line stay, although the caller wrote
        // the names in another case.
        QTest::newRow("existing key, CRLF") << QByteArray("; top\r\n[A]\r\n  Key = old value  \r\nx=1\r\n") << "a" << "KEY" << "new" << QByteArray("; top\r\n[A]\r\n  Key = new  \r\nx=1\r\n");
        QTest::newRow("existing key, LF") << QByteArray("[A]\nk=1\n\n[B]\nk=2\n") << "B" << "k" << "3" << QByteArray("[A]\nk=1\n\n[B]\nk=3\n");
        QTest::newRow("existing empty value") << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n");
        QTest::newRow("empty value keeps key") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "" << QByteArray("[A]\r\nk=\r\n");
        QTest::newRow("same value rewritten") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n");
        // The key that is written is the one a read would find: the first match in the first
        // section of the name. Later duplicates keep their values.
        QTest::newRow("first duplicate only") << QByteArray("[A]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n") << "A" << "k" << "9" << QByteArray("[A]\r\nk=9\r\nk=2\r\n[A]\r\nk=3\r\n");
        // A new key goes right after the last key line, not at the end of the section, so the
        // comment and the blank line stay in front of the next header.
        QTest::newRow("new key after last key line") << QByteArray("[A]\r\nx=1\r\n; comment\r\n\r\n[B]\r\n") << "A" << "y" << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n; comment\r\n\r\n[B]\r\n");
        QTest::newRow("new key after header of empty section") << QByteArray("[A]\r\n\r\n[B]\r\n") << "A" << "y" << "2" << QByteArray("[A]\r\ny=2\r\n\r\n[B]\r\n");
        // The last line first gets the line end it lacks, or the new key would run on from x=1.
        // Both line ends are LF because the file uses LF.
        QTest::newRow("new key at end without final line end") << QByteArray("[A]\nx=1") << "A" << "y" << "2" << QByteArray("[A]\nx=1\ny=2\n");
        // A new section takes the file's own line end as well, here a lone CR for the header and
        // for the key.
        QTest::newRow("new section at end, CR file") << QByteArray("[A]\rx=1\r") << "B" << "y" << "2" << QByteArray("[A]\rx=1\r[B]\ry=2\r");
        QTest::newRow("new section after missing final line end") << QByteArray("[A]\r\nx=1") << "B" << "y" << "2" << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        // Here the file exists but is empty, unlike in the "<missing>" row. It is filled in the
        // same way, with CRLF, and the names are trimmed before they are stored.
        QTest::newRow("names trimmed") << QByteArray() << " B " << "\ty " << "2" << QByteArray("[B]\r\ny=2\r\n");
        // Reading trims blanks that stand outside quotes, so the value is wrapped in a pair to
        // come back whole.
        QTest::newRow("blanks around value quoted") << QByteArray() << "A" << "k" << " v " << QByteArray("[A]\r\nk=\" v \"\r\n");
        // Reading strips one pair of quotes. Without the outer pair, 'v' would come back as v.
        QTest::newRow("quote pair quoted") << QByteArray() << "A" << "k" << "'v'" << QByteArray("[A]\r\nk=\"'v'\"\r\n");
        QTest::newRow("long value whole") << QByteArray() << "A" << "k" << QString(3000, u'z') << "[A]\r\nk=" + QByteArray(3000, 'z') + "\r\n";
        QTest::newRow("UTF-8 with BOM kept") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << U8("Ж") << QByteArray("\xEF\xBB\xBF[A]\r\nk=") + U8("Ж").toUtf8() + "\r\n";
        QTest::newRow("UTF-8 without BOM, Cyrillic") << U8("[Конфиги ЛА]\r\nЯк=yak.cfg\r\n").toUtf8() << U8("конфиги ла") << U8("Су") << "su.cfg" << U8("[Конфиги ЛА]\r\nЯк=yak.cfg\r\nСу=su.cfg\r\n").toUtf8();
        // The new character is stored as two bytes in the file's own byte order, after the mark
        // that is already there.
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nk=1\r\n") << "A" << "k" << U8("Ж") << QByteArray("\xFF\xFE") + Utf16LE(U8("[A]\r\nk=Ж\r\n"));
        QTest::newRow("UTF-16LE new section") << QByteArray("\xFF\xFE") + Utf16LE("[A]\nk=1") << "B" << "j" << "2" << QByteArray("\xFF\xFE") + Utf16LE("[A]\nk=1\n[B]\nj=2\n");
        QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") + Utf16BE("[A]\r\nk=1\r\n") << "A" << "n" << "2" << QByteArray("\xFE\xFF") + Utf16BE("[A]\r\nk=1\r\nn=2\r\n");
        // FF cannot occur in UTF-8, so the file is taken for Windows-1251 and the new letters are
        // stored as C6 and E6, one byte each.
        QTest::newRow("Windows-1251 stays 8-bit") << QByteArray("[\xC0]\r\nk=\xFF\r\n") << U8("А") << "k" << U8("Жж") << QByteArray("[\xC0]\r\nk=\xC6\xE6\r\n");
        QTest::newRow("Windows-1251 new key") << QByteArray("[\xC0]\r\nk=\xFF\r\n") << U8("а") << U8("Ключ") << "1" << QByteArray("[\xC0]\r\nk=\xFF\r\n\xCA\xEB\xFE\xF7=1\r\n");
        // Lines that are not concerned are copied as bytes. Passing the whole file through a
        // decoder and back could change 98 and 81.
        QTest::newRow("invalid bytes elsewhere kept") << QByteArray("[A]\r\nk=1\r\nz=\x98\x81\r\n") << "A" << "k" << "2" << QByteArray("[A]\r\nk=2\r\nz=\x98\x81\r\n");
        // clang-format on
    }

    void layout()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // For "<missing>" nothing is written, so the file is absent as init() left it.
        if (before != "<missing>")
            WriteBytes(Path(), before);

        TIniFile ini(Path());
        ini.WriteString(section, key, value);
        QCOMPARE(ReadBytes(Path()), after);
        // The read uses the section and key exactly as the caller gave them, with their blanks and
        // letter case, and must return the value without the quotes the write may have added.
        QCOMPARE(ini.ReadString(section, key, "<default>"), value);
    }

    void writeInteger_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("positive") << 400 << QByteArray("400");
        QTest::newRow("zero") << 0 << QByteArray("0");
        QTest::newRow("negative") << -1 << QByteArray("-1");
        // Written as a subtraction because 2147483648 does not fit an int, so the minus sign
        // cannot simply be put in front of it.
        QTest::newRow("smallest") << int(-2147483647 - 1) << QByteArray("-2147483648");
    }

    void writeInteger()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, text);
        TIniFile ini(Path());
        ini.WriteInteger("A", "k", value);
        QCOMPARE(ReadBytes(Path()), "[A]\r\nk=" + text + "\r\n");
        // The default is a number that no row uses, so a failed read cannot pass for a good one.
        QCOMPARE(ini.ReadInteger("A", "k", 12345), value);
    }

    void keepsPermissions()
    {
#ifdef Q_OS_WIN
        QSKIP("permission bits are a POSIX fact; the read-only attribute is checked by the refusals");
#endif
        WriteBytes(Path(), "[A]\r\nk=1\r\n");
        // Reading for the group and nothing for others is an unusual mode. A file put in place of
        // the old one would hardly get it unless it was copied over.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(Path(), permissions));
        TIniFile(Path()).WriteString("A", "k", "2");
        // The "user" flags say what the running user may do, not what the file's mode is.
        const auto userFlags = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        QCOMPARE(QFile::permissions(Path()) & ~userFlags, permissions);
    }

    void refusedOrFailedWritesLeaveTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");  // part of the message that says what is wrong

        const QByteArray file("[A]\r\nk=1\r\n");
        // clang-format off
        QTest::newRow("line break in value") << file << "A" << "k" << "a\r\n[B]" << U8("перевод строки");
        // A line break would split the line, and the rest would be read as a line of its own. The
        // row above shows how a value could otherwise open a section.
        QTest::newRow("LF in key") << file << "A" << "k\nx" << "1" << U8("перевод строки");
        // The NUL is appended as a QChar because a string literal would end at it.
        QTest::newRow("NUL in value") << file << "A" << "k" << QString("a") + QChar(0) << "NUL";
        // A line is split at its first equals sign, so a=b with the value 1 would be read as the
        // key a with the value "b=1".
        QTest::newRow("equals in key") << file << "A" << "a=b" << "1" << "\"=\"";
        QTest::newRow("key starts with bracket") << file << "A" << "[B]" << "1" << U8("начинается со знака \"[\"");
        // The blank in front is trimmed before the check. Stored, the name would begin the line
        // with a semicolon and make it a comment.
        QTest::newRow("key starts with semicolon") << file << "A" << " ;k" << "1" << U8("начинается со знака \";\"");
        // Writing is stricter than reading: a header such as [a]b] can be read by name, but a
        // section name with a closing bracket is not written.
        QTest::newRow("bracket in section") << file << "A]" << "k" << "1" << "\"]\"";
        QTest::newRow("empty key") << file << "A" << "  " << "1" << U8("имя ключа пустое");
        QTest::newRow("empty section") << file << "" << "k" << "1" << U8("имя секции пустое");
        // Named by the part that holds it: a value is mostly what the user typed (a path).
        QTest::newRow("value outside Windows-1251") << QByteArray("[A]\r\nk=\xFF\r\n") << "A" << "k" << U8("D:\\漢") << U8("в значении \"D:\\漢\" есть знак \"漢\", которого нет в кодировке файла");
        // The message names the part at fault and the first character that has no byte. The letter
        // before it is in Windows-1251 and is not blamed.
        QTest::newRow("new key outside Windows-1251") << QByteArray("[A]\r\nk=\xFF\r\n") << "A" << U8("ж漢") << "1" << U8("в имени ключа \"ж漢\" есть знак \"漢\"");
        QTest::newRow("new section outside Windows-1251") << QByteArray("[A]\r\nk=\xFF\r\n") << U8("Б漢") << "k" << "1" << U8("в имени секции \"Б漢\" есть знак \"漢\"");
        // This file is plain ASCII and counts as UTF-8, yet a surrogate without its partner cannot
        // be encoded there either.
        QTest::newRow("lone surrogate") << file << "A" << "k" << QString(QChar(0xD800)) << U8("нет в кодировке файла");
        // FF is the one byte that marks the file as 8-bit. With it gone, the D0 AF of the key j
        // would be read as a single UTF-8 letter instead of two Windows-1251 ones.
        QTest::newRow("8-bit file would turn into UTF-8") << QByteArray("[A]\r\nk=\xFF\r\nj=\xD0\xAF\r\n") << "A" << "k" << "x" << U8("читался бы как UTF-8");
        // Reading ignores the odd last byte, but a write would have to decide what becomes of it,
        // so it is refused.
        QTest::newRow("odd-length UTF-16") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nk=1") + 'x' << "A" << "k" << "2" << U8("нечётное число байт");
        // clang-format on
    }

    void refusedOrFailedWritesLeaveTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        WriteBytes(Path(), before);

        const auto thrown =
            ThrownMessage<EIniFileException>([&] { TIniFile(Path()).WriteString(section, key, value); });
        QVERIFY2(thrown, "the write was not refused");
        // The message starts with the path of the file, and the reason follows it. Both parts are
        // checked, so a refusal for another cause does not pass.
        QVERIFY2(thrown->startsWith("Unable to write to " + Path()), qPrintable(*thrown));
        QVERIFY2(thrown->contains(reason), qPrintable(*thrown));
        QCOMPARE(ReadBytes(Path()), before);
    }

    // Characters that decoders or trimming may take for something else: each is either
    // stored and read back exactly wherever a name or value holds it, or refused with the
    // file unchanged. Files in Unicode take every valid character; an 8-bit file takes what
    // Windows-1251 has; a lone or reversed surrogate has no encoded form anywhere.
    void specialCharacters_data()
    {
        QTest::addColumn<QByteArray>("before");  // holds [A] with Имя=я
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("stored");

        // In Windows-1251 the letter я is FF, which makes the 8-bit fixture impossible to take for
        // UTF-8.
        const QString fixture = U8("[A]\r\nИмя=я\r\n");
        // The last member picks which of a character's two expectations applies: the one for
        // Unicode files or the one for the 8-bit file.
        const struct {
            const char *name;
            QByteArray bytes;
            bool unicode;
        } files[] = {
            {"UTF-8", fixture.toUtf8(), true},
            {"UTF-8 with BOM", "\xEF\xBB\xBF" + fixture.toUtf8(), true},
            {"UTF-16LE", "\xFF\xFE" + Utf16LE(fixture), true},
            {"UTF-16BE", "\xFE\xFF" + Utf16BE(fixture), true},
            {"Windows-1251", Ansi(fixture), false},
        };
        // U+FEFF and U+FFFE resemble byte order marks, and U+00A0 and U+3000 are spaces that
        // Unicode trimming would remove. Windows-1251 uses the bytes 85 and 9F for other
        // characters, so U+0085 and U+009F have no byte there, while U+0098 is kept as 98.
        const struct {
            const char *name;
            QString text;
            bool inUnicode, inAnsi;
        } characters[] = {
            {"U+FEFF", QString(QChar(0xFEFF)), true, false},
            {"U+FFFE", QString(QChar(0xFFFE)), true, false},
            {"U+200B", QString(QChar(0x200B)), true, false},
            {"U+00A0", QString(QChar(0x00A0)), true, true},
            {"U+3000", QString(QChar(0x3000)), true, false},
            {"C1 U+0085", QString(QChar(0x0085)), true, false},
            {"C1 U+0098", QString(QChar(0x0098)), true, true},
            {"C1 U+009F", QString(QChar(0x009F)), true, false},
            {"surrogate pair", U8("\U0001F600"), true, false},
            {"lone high surrogate", QString(QChar(0xD800)), false, false},
            {"lone low surrogate", QString(QChar(0xDC00)), false, false},
            {"reversed pair", QString(QChar(0xDC00)) + QChar(0xD800), false, false},
        };
        // Every file is paired with every character: five files and twelve characters make sixty
        // rows.
        for (const auto &file : files) {
            for (const auto &c : characters) {
                QTest::addRow("%s, %s", file.name, c.name)
                    << file.bytes << c.text << (file.unicode ? c.inUnicode : c.inAnsi);
            }
        }
    }

    void specialCharacters()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, character);
        QFETCH(bool, stored);
        const QString c = character;
        // The character stands alone, first and last in a name or value, because trimming and mark
        // detection act at the ends. The last write adds a blank, so that the value also has to be
        // quoted.
        const struct {
            QString section, key, value;
        } writes[] = {
            {c + "S", "k", "v"}, {"S" + c, "k", "v"}, {"A", c, "v"},       {"A", c + "k", "v"}, {"A", "k" + c, "v"},
            {"A", "k", c},       {"A", "k", c + "v"}, {"A", "k", "v" + c}, {"A", "k", c + " "},
        };
        for (const auto &write : writes) {
            const QString where = write.section + '/' + write.key + '=' + write.value;
            // The fixture is written anew for each of the nine writes, so none depends on what the
            // one before it left.
            WriteBytes(Path(), before);
            TIniFile ini(Path());
            // Both outcomes are checked: a write that returns must have been expected to, and one
            // that throws must have been expected to be refused.
            try {
                ini.WriteString(write.section, write.key, write.value);
                QVERIFY2(stored, qPrintable("stored: " + where));
            } catch (const EIniFileException &e) {
                QVERIFY2(!stored, qPrintable(e.Message()));
                QCOMPARE(ReadBytes(Path()), before);
                // The steps after the catch need the key to be there, so a refused write ends its
                // turn here.
                continue;
            }
            QCOMPARE(ini.ReadString(write.section, write.key, "<missing>"), write.value);
            QStringList keys;
            ini.ReadSection(write.section, keys);
            // A lookup folds letter case and trims, but this list shows the name itself, so a
            // character lost or altered in storing would be noticed.
            QVERIFY2(keys.contains(write.key), qPrintable(where + " lists " + keys.join('|')));
            // The key that was there before must still decode to the same letter. A new character
            // that changed how the file's encoding is detected would break it.
            QCOMPARE(ini.ReadString("A", U8("имя"), "<missing>"), U8("я"));

            // Renaming and deleting have to find the line again by a name holding the same
            // character, and they must leave the older key readable.
            ini.RenameKey(write.section, write.key, c + "r");
            QCOMPARE(ini.ReadString(write.section, c + "r", "<missing>"), write.value);
            ini.DeleteKey(write.section, c + "r");
            QCOMPARE(ini.ReadString(write.section, c + "r", "<missing>"), "<missing>");
            QCOMPARE(ini.ReadString("A", U8("имя"), "<missing>"), U8("я"));
        }
    }

    void readOnlyFileIsNotReplaced()
    {
        WriteBytes(Path(), "[A]\r\nk=1\r\n");
        // On POSIX systems, replacing a file by renaming another over it needs rights to the
        // directory and not to the file, so read-only has to be respected on purpose.
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QVERIFY_THROWS_EXCEPTION(EIniFileException, TIniFile(Path()).WriteString("A", "k", "2"));
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\r\nk=1\r\n"));
        // Windows does not delete a read-only file. Making it writable again lets init() and the
        // temporary directory remove it.
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A file that cannot be read is not written from nothing: its other keys would be lost.
    void unreadableFileIsNotReplaced()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no unreadable files for their owner");
#else
        // Permission bits do not stop the superuser from reading, so the failure the test needs
        // would not happen.
        if (geteuid() == 0)
            QSKIP("the superuser reads every file");
        WriteBytes(Path(), "[A]\r\nk=1\r\nj=2\r\n");
        // The file may be written but not read, so the mode alone would not keep an overwrite from
        // happening.
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
        const auto thrown = ThrownMessage<EIniFileException>([&] { TIniFile(Path()).WriteString("A", "k", "3"); });
        // Rights come back before the checks, because a failing check leaves the function at once
        // and ReadBytes needs them too.
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY2(thrown, "the write was not refused");
        QVERIFY2(thrown->contains(U8("файл не читается (доступ запрещён)")), qPrintable(*thrown));
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\r\nk=1\r\nj=2\r\n"));
#endif
    }

    // A write to a read-only file (MgrConfig.ini or an aircraft file the user protected) that
    // would change nothing in it is no write: it succeeds and leaves the file untouched. Any
    // write that changes a byte is refused, naming the reason, and the file stays as it was.
    void readOnlyFileRefusesOnlyChanges_data()
    {
        QTest::addColumn<QString>("write");  // string, integer, strings (and j="2 "), rename, swap, delete
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // the new name for a rename
        QTest::addColumn<bool>("changes");

        // clang-format off
        QTest::newRow("same value") << "string" << "A" << "k" << "1" << false;
        // Names are matched after trimming and folding, so this write finds the key with its value
        // already there and has no byte to change.
        QTest::newRow("same value, names in other letter case and blanks") << "string" << " a" << "K " << "1" << false;
        QTest::newRow("same integer") << "integer" << "A" << "k" << "1" << false;
        QTest::newRow("several, all held") << "strings" << "a" << "k" << "1" << false;
        // A rename to the same spelling changes nothing, while the row further down that turns k
        // into K changes one byte and is refused.
        QTest::newRow("same name") << "rename" << "A" << "k" << "k" << false;
        QTest::newRow("no such key to delete") << "delete" << "A" << "x" << "" << false;
        QTest::newRow("other value") << "string" << "A" << "k" << "2" << true;
        QTest::newRow("other integer") << "integer" << "A" << "k" << "-1" << true;
        QTest::newRow("several, one other") << "strings" << "A" << "k" << "3" << true;
        // The file holds "2 " with its blank inside quotes. Writing 2 would remove the blank and
        // the quotes.
        QTest::newRow("value without the blanks the file has") << "string" << "A" << "j" << "2" << true;
        QTest::newRow("new key") << "string" << "A" << "n" << "1" << true;
        QTest::newRow("new section") << "string" << "B" << "k" << "1" << true;
        QTest::newRow("other name") << "rename" << "A" << "k" << "m" << true;
        QTest::newRow("name in other letter case") << "rename" << "A" << "k" << "K" << true;
        // SwapKeys takes positions in the section, here 0 and 1, so the key and value columns are
        // not used.
        QTest::newRow("swap") << "swap" << "A" << "" << "" << true;
        QTest::newRow("delete") << "delete" << "A" << "k" << "" << true;
        // clang-format on
    }

    void readOnlyFileRefusesOnlyChanges()
    {
        QFETCH(QString, write);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, changes);
        // The blanks around the first equals sign and the quotes on the second line show that "no
        // change" is judged by the value as it would be stored in its line, not by one fixed
        // layout.
        const QByteArray before = "[A]\r\nk = 1\r\nj=\"2 \"\r\n";
        WriteBytes(Path(), before);
        // A date long past: any rewrite of the file would give it a current time and be noticed.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            // The file is in its own block so that it is closed before its permissions and
            // contents are used.
            QFile file(Path());
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        TIniFile ini(Path());
        // QFAIL returns from the function it stands in, which is this lambda. It still records the
        // failure, so an unknown name in the table does not go unnoticed.
        const auto thrown = ThrownMessage<EIniFileException>([&] {
            if (write == "string")
                ini.WriteString(section, key, value);
            else if (write == "integer")
                ini.WriteInteger(section, key, value.toInt());
            else if (write == "strings")
                ini.WriteStrings({{section, key, value}, {"A", "j", "2 "}});
            else if (write == "rename")
                ini.RenameKey(section, key, value);
            else if (write == "swap")
                ini.SwapKeys(section, 0, 1);
            else if (write == "delete")
                ini.DeleteKey(section, key);
            else
                QFAIL(qPrintable("no such write: " + write));
        });
        // Changing permissions does not touch the modification time, so the comparison with the
        // old time still holds afterwards.
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadBytes(Path()), before);
        QCOMPARE(QFileInfo(Path()).lastModified().toUTC(), old);
        // Hidden and system files are listed as well, since a temporary file may carry such
        // attributes.
        QVERIFY2(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System) == QStringList{"test.ini"},
                 "a temporary file was left");
        if (!changes) {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            // The file and its time were compared above for both cases, so a write without changes
            // has nothing more to prove.
            return;
        }
        QVERIFY2(thrown, "the write was not refused");
        QVERIFY2(thrown->startsWith("Unable to write to " + Path() + ": ") && thrown->contains(U8("только для чтения")),
                 qPrintable(*thrown));
    }

    // A file holds a value only as the write would store it, where a read finds the key:
    // a value a reader sees as the same, or a key in a later section of the name, is
    // written. A file that holds them all keeps its modification time.
    void valuesHeldOnlyAsStored_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The length is given because the text contains zero bytes, and the digits are hex escapes
        // because a plain digit after \0 would join it as an octal escape. There are 13
        // characters, hence 26 bytes, and the last line has no line end.
        const QByteArray utf16 =
            QByteArray("\xFF\xFE") + QByteArray("[\0A\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n\0j\0=\0\x32\0", 26);
        // clang-format off
        QTest::newRow("held") << QByteArray("[A]\r\nk = 1\r\nj=2\r\n") << QByteArray();
        QTest::newRow("held in UTF-16") << utf16 << QByteArray();
        // A reader gets 1 either way, but the write stores 1 without quotes, so the line is
        // rewritten.
        QTest::newRow("quoted") << QByteArray("[A]\r\nk=\"1\"\r\nj=2\r\n") << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
        // A read of k stops in the first [A] and does not see the one below. The key is therefore
        // added there, after j, and the later section keeps its own.
        QTest::newRow("in a later section of the name") << QByteArray("[A]\r\nj=2\r\n[a]\r\nk=1\r\n") << QByteArray("[A]\r\nj=2\r\nk=1\r\n[a]\r\nk=1\r\n");
        // The same within one section: K=1 is hidden by k=2 above it, so the first line is changed
        // although the value wanted is already in the file.
        QTest::newRow("a later key of the name") << QByteArray("[A]\r\nk=2\r\nK=1\r\nj=2\r\n") << QByteArray("[A]\r\nk=1\r\nK=1\r\nj=2\r\n");
        QTest::newRow("one of the two") << QByteArray("[A]\r\nk=1\r\nj=3\r\n") << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
        // clang-format on
    }

    void valuesHeldOnlyAsStored()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        WriteBytes(Path(), before);
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            QFile file(Path());
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // The second change names its section and key in other letter case than the file. That
        // alone must not count as a difference.
        TIniFile(Path()).WriteStrings({{"A", "k", "1"}, {"a", "J", "2"}});
        // An empty expectation means that nothing was written, and only then must the old time
        // still be there.
        if (after.isEmpty()) {
            QCOMPARE(QFileInfo(Path()).lastModified().toUTC(), old);
            QCOMPARE(ReadBytes(Path()), before);
        } else {
            QCOMPARE(ReadBytes(Path()), after);
        }
    }

    void missingDirectoryIsNotCreated()
    {
        const QString path = dir_.filePath("no-such-dir/x.ini");
        const auto thrown = ThrownMessage<EIniFileException>([&] { TIniFile(path).WriteString("A", "k", "1"); });
        QVERIFY2(thrown, "the write did not fail");
        QVERIFY2(thrown->startsWith("Unable to write to " + path + ": "), qPrintable(*thrown));
        // The failure is reported and the parent directory stays absent; a write does not make
        // directories on the way.
        QVERIFY(!QDir(dir_.filePath("no-such-dir")).exists());
    }

    void directoryInPlaceOfFileIsRefused()
    {
        const QString path = dir_.filePath("a-directory");
        QVERIFY(QDir().mkpath(path));
        QVERIFY_THROWS_EXCEPTION(EIniFileException, TIniFile(path).WriteString("A", "k", "1"));
        // The directory is not replaced by a file. It stays in the temporary directory for later
        // tests, whose listings ask for files and so do not show it.
        QVERIFY(QFileInfo(path).isDir());
    }

    void writeThatRunsOutOfRoomLeavesTheOldFile()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no file size limit that makes a write fail part-way");
#else
        // The comment line brings the file to 212 bytes. With the longer value it would take 225,
        // which is over the limit set below.
        const QByteArray before = "[A]\r\nk=1\r\n" + QByteArray(200, ';') + "\r\n";
        WriteBytes(Path(), before);
        {
            // The limit equals the size of the old file, so the new contents fit almost whole and
            // the write fails near its end. The object lives in this block alone, which keeps the
            // limit away from the checks after it.
            FileSizeLimit limit(rlim_t(before.size()));
            const auto thrown =
                ThrownMessage<EIniFileException>([&] { TIniFile(Path()).WriteString("A", "k", "a longer value"); });
            QVERIFY2(thrown, "the write did not fail");
            QVERIFY2(thrown->contains(U8("диск заполнен")), qPrintable(*thrown));
        }
        QCOMPARE(ReadBytes(Path()), before);
        // The part that was written before the failure must be gone as well, leaving the old file
        // by itself.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
#endif
    }

    void leavesNoTemporaryFile()
    {
        TIniFile ini(Path());
        ini.WriteString("A", "k", "1");
        // The first write creates the file and this one replaces it; neither way may leave
        // anything beside it.
        ini.WriteString("A", "k", "2");
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
    }

    // Several keys in one write: each changes as its own write would, in order; a refusal of
    // any of them leaves the file as it was.
    void severalKeysInOneWrite()
    {
        const QByteArray before = "[A]\r\n; note\r\nk = 1\r\n[B]\r\nj=2\r\n";
        WriteBytes(Path(), before);
        // The four changes touch two sections that exist and add a third. The key k is set twice,
        // and the quotes that " 10 " would have needed do not appear because 11 replaces it.
        TIniFile(Path()).WriteStrings({{"b", "J", "20"}, {"A", "k", " 10 "}, {"C", "new", "3"}, {"A", "k", "11"}});
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\r\n; note\r\nk = 11\r\n[B]\r\nj=20\r\n[C]\r\nnew=3\r\n"));
        // A key set twice takes the last value, though the file holds that one already.
        const QByteArray held = ReadBytes(Path());
        // The first change alone would alter the file and the second undoes it, so what counts is
        // the result of the whole list.
        TIniFile(Path()).WriteStrings({{"b", "j", "7"}, {"B", "J", "20"}});
        QCOMPARE(ReadBytes(Path()), held);
        // Keys that are all there, asked for in another order than the file's.
        TIniFile(Path()).WriteStrings({{"C", "new", "four"}, {"b", "J", "2"}, {"A", "k", "\"q\""}});
        // The value contains its own pair of quotes, so another pair goes around it. Reading
        // strips one pair and gives back "q" with quotes.
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\r\n; note\r\nk = \"\"q\"\"\r\n[B]\r\nj=2\r\n[C]\r\nnew=four\r\n"));

        WriteBytes(Path(), before);
        const auto thrown = ThrownMessage<EIniFileException>([&] {
            // The first change is valid by itself. It must not reach the file when the second is
            // refused.
            TIniFile(Path()).WriteStrings({{"A", "k", "5"}, {"A", "bad=key", "6"}});
        });
        QVERIFY2(thrown, "the write was not refused");
        QVERIFY2(thrown->contains("bad=key"), qPrintable(*thrown));
        QCOMPARE(ReadBytes(Path()), before);
    }

    // A key renamed in place: only its name changes, on its own line.
    void renameKey_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<QByteArray>("after");  // empty: refused, the file unchanged
        QTest::addColumn<QString>("refusal");

        // The same key stands in two sections, so a rename that ignored the section would show in
        // the second one.
        const QByteArray register_ =
            U8("[Конфиги ЛА]\r\nЯк-52 = yak.cfg\r\nCessna=c.cfg\r\n[Пути]\r\nЯк-52=x\r\n").toUtf8();
        // clang-format off
        QTest::newRow("keeps place, value and blanks") << register_ << U8("конфиги ла") << U8("як-52") << U8("Як-18Т") << U8("[Конфиги ЛА]\r\nЯк-18Т = yak.cfg\r\nCessna=c.cfg\r\n[Пути]\r\nЯк-52=x\r\n").toUtf8() << "";
        // The new name matches an existing key, but that is the key being renamed, so it does not
        // count as taken.
        QTest::newRow("letter case only") << QByteArray("[A]\nyak=1\nb=2\n") << "A" << "YAK" << "Yak" << QByteArray("[A]\nYak=1\nb=2\n") << "";
        QTest::newRow("Windows-1251 file") << Ansi(U8("[A]\r\nСтарый=1\r\n")) << "A" << U8("старый") << U8("Новый") << Ansi(U8("[A]\r\nНовый=1\r\n")) << "";
        QTest::newRow("UTF-16 file") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nold=1\r\n") << "A" << "old" << "new" << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nnew=1\r\n") << "";
        // The new name is trimmed and compared without regard to case, so " b " collides with B.
        // Two keys of one name would leave the second hidden from reads.
        QTest::newRow("new name taken") << QByteArray("[A]\r\na=1\r\nB=2\r\n") << "A" << "a" << " b " << QByteArray() << U8("уже есть ключ");
        // The key exists, but in another section, which is not searched.
        QTest::newRow("no such key") << QByteArray("[A]\r\na=1\r\n[B]\r\nz=2\r\n") << "A" << "z" << "y" << QByteArray() << U8("нет ключа");
        QTest::newRow("no such section") << QByteArray("[A]\r\na=1\r\n") << "B" << "a" << "y" << QByteArray() << U8("нет ключа");
        QTest::newRow("name a line cannot hold") << QByteArray("[A]\r\na=1\r\n") << "A" << "a" << "b=c" << QByteArray() << "\"=\"";
        QTest::newRow("empty name") << QByteArray("[A]\r\na=1\r\n") << "A" << "a" << " " << QByteArray() << U8("имя ключа пустое");
        QTest::newRow("character outside Windows-1251") << Ansi(U8("[A]\r\nк=1\r\n")) << "A" << U8("к") << U8("漢") << QByteArray() << U8("нет в кодировке файла");
        // clang-format on
    }

    void renameKey()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, newKey);
        QFETCH(QByteArray, after);
        QFETCH(QString, refusal);
        WriteBytes(Path(), before);
        // Taken before the rename so that it can be compared with what the new name gives. For
        // rows whose key is missing it is just the default.
        const QString value = TIniFile(Path()).ReadString(section, key, "<none>");
        try {
            TIniFile(Path()).RenameKey(section, key, newKey);
            // Reached when no exception came, so a row that names a refusal fails here.
            QVERIFY2(refusal.isEmpty(), "the rename was not refused");
            QCOMPARE(ReadBytes(Path()), after);
            QCOMPARE(TIniFile(Path()).ReadString(section, newKey, "<none>"), value);
        } catch (const EIniFileException &e) {
            QVERIFY2(!refusal.isEmpty() && e.Message().startsWith("Unable to write to " + Path() + ": ") &&
                         e.Message().contains(refusal),
                     qPrintable(e.Message()));
            QCOMPARE(ReadBytes(Path()), before);
        }
    }

    // A key's line removed, and nothing else.
    void deleteKey_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // clang-format off
        QTest::newRow("middle line") << QByteArray("[A]\r\na=1\r\nb = 2 \r\nc=3\r\n") << "B" << QByteArray("[A]\r\na=1\r\nc=3\r\n");
        // The line is removed together with what ends it, and the line end of a=1 before it stays.
        QTest::newRow("last line without line end") << QByteArray("[A]\na=1\nb=2") << "b" << QByteArray("[A]\na=1\n");
        // One call removes one line. The second b then becomes the first, and a read would find
        // its value 2.
        QTest::newRow("first of two only") << QByteArray("[A]\rb=1\rb=2\r") << "b" << QByteArray("[A]\rb=2\r");
        QTest::newRow("comments and blank lines stay") << QByteArray("; c\r\n[A]\r\n\r\n; b\r\nb=1\r\n\r\n[B]\r\nb=2\r\n") << "b" << QByteArray("; c\r\n[A]\r\n\r\n; b\r\n\r\n[B]\r\nb=2\r\n");
        QTest::newRow("UTF-16 file") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\na=1\r\nb=2\r\n") << "a" << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nb=2\r\n");
        // Deleting a key that the section lacks raises no error, and the key of that name in [B]
        // is left alone.
        QTest::newRow("no such key") << QByteArray("[A]\r\na=1\r\n[B]\r\nz=1\r\n") << "z" << QByteArray("[A]\r\na=1\r\n[B]\r\nz=1\r\n");
        // clang-format on
    }

    void deleteKey()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        WriteBytes(Path(), before);
        TIniFile(Path()).DeleteKey("A", key);
        QCOMPARE(ReadBytes(Path()), after);
    }

    // Deleting a key that is not there writes nothing: a read-only file stays as it is,
    // without a refusal; a file that cannot be read whole is refused.
    void deleteWritesOnlyWhatChanges()
    {
        WriteBytes(Path(), "[A]\r\nk=1\r\n");
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        // There is no catch around this call, so an exception here would fail the test.
        TIniFile(Path()).DeleteKey("A", "missing");
        QVERIFY_THROWS_EXCEPTION(EIniFileException, TIniFile(Path()).DeleteKey("A", "k"));
        QCOMPARE(ReadBytes(Path()), QByteArray("[A]\r\nk=1\r\n"));
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The key is there, but the odd last byte means the text cannot be read whole, so nothing
        // is deleted.
        WriteBytes(Path(), QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nk=1") + 'x');
        QVERIFY_THROWS_EXCEPTION(EIniFileException, TIniFile(Path()).DeleteKey("A", "k"));
        // Without its one line that is not UTF-8, an 8-bit file would read as UTF-8.
        const QByteArray ansi = "[A]\r\nk=\xFF\r\nj=\xD0\xAF\r\n";
        WriteBytes(Path(), ansi);
        const auto thrown = ThrownMessage<EIniFileException>([&] { TIniFile(Path()).DeleteKey("A", "k"); });
        QVERIFY2(thrown, "the delete was not refused");
        QVERIFY2(thrown->contains(U8("читался бы как UTF-8")), qPrintable(*thrown));
        QCOMPARE(ReadBytes(Path()), ansi);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestIniWrite)
#include "tst_iniwrite.moc"
