/*
 * Holds StoredValue, HasQuotePair and IniNamesMatch to what IniText makes of the same text. Each
 * row is first compared with the direct result of these functions, then built into a small ini
 * file in memory, once per encoding, and looked up through ReadValue. A change to quoting or name
 * matching on one side only therefore makes a row fail.
 */
#include "settings/AnsiCodePage.h"
#include "settings/IniText.h"
#include "settings/ProfileRules.h"
#include "support/GuilessTestMain.h"

#include <QTest>

// The rules for names and values, each checked against the reader of the file: a value
// stored by StoredValue reads back as given, and names match as IniNamesMatch says, in a
// UTF-8 file and in an 8-bit (Windows-1251) one.
class TestProfileRules : public QObject {
    Q_OBJECT

    static QByteArray InEncoding(const QString &text, bool ansi)
    {
        // Rows may use only characters that the code page has, because value() is taken with no
        // fallback for text that cannot be encoded.
        return ansi ? AnsiCodePage::Encode(text).value() : text.toUtf8();
    }

private slots:
    void storedValueReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("quotePair");

        // clang-format off
        QTest::newRow("plain") << "400" << "400" << false;
        QTest::newRow("blank inside") << "a b" << "a b" << false;
        // Outer blanks would be lost when the line is read, so such a value is wrapped in double
        // quotes, which the reader takes off again.
        QTest::newRow("leading space") << " 400" << "\" 400\"" << false;
        QTest::newRow("trailing tab") << "400\t" << "\"400\t\"" << false;
        QTest::newRow("only blanks") << " \t " << "\" \t \"" << false;
        // Nothing is wrapped here, yet the key must still read back as an empty string, not as a
        // missing value.
        QTest::newRow("empty") << "" << "" << false;
        // The reader strips one outer pair, so a value with its own pair needs a second: \"q\" is
        // stored as \"\"q\"\" and comes back as \"q\".
        QTest::newRow("double quote pair") << "\"q\"" << "\"\"q\"\"" << true;
        // Single quotes count as a pair too, but the added wrapping is double quotes in either
        // case.
        QTest::newRow("single quote pair") << "'q'" << "\"'q'\"" << true;
        QTest::newRow("empty quote pair") << "\"\"" << "\"\"\"\"" << true;
        // A pair takes two characters, so a lone quote is not both its start and its end.
        QTest::newRow("one quote") << "\"" << "\"" << false;
        QTest::newRow("quote at one end") << "\"q" << "\"q" << false;
        QTest::newRow("different quotes") << "\"q'" << "\"q'" << false;
        QTest::newRow("quotes inside") << "a\"b\"c" << "a\"b\"c" << false;
        // The outermost characters are blanks, so this is no quote pair; the wrapping comes from
        // the blanks alone.
        QTest::newRow("quote pair and blanks") << " \"q\" " << "\" \"q\" \"" << false;
        QTest::newRow("Cyrillic with blanks") << " Самолёт Ту-154 " << "\" Самолёт Ту-154 \"" << false;
        QTest::newRow("Cyrillic in quotes") << "«Ёж»" << "«Ёж»" << false;
        // clang-format on
    }

    void storedValueReadsBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(bool, quotePair);

        QCOMPARE(HasQuotePair(value), quotePair);
        QCOMPARE(StoredValue(value), stored);
        for (const bool ansi : {false, true}) {
            // IniText gets bare bytes with no hint of the encoding, so it has to tell UTF-8 from
            // 8-bit text itself. The next key shows that the value stops at its own line end.
            const QByteArray file = "[S]\r\nk=" + InEncoding(stored, ansi) + "\r\nnext=1\r\n";
            QCOMPARE(IniText(file).ReadValue(u"S", u"k"), value);
        }
    }

    void namesMatch_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("match");

        // clang-format off
        QTest::newRow("same") << "Key" << "Key" << true;
        QTest::newRow("letter case") << "PAN_RATE" << "pan_Rate" << true;
        QTest::newRow("outer blanks in file") << " \tKey " << "key" << true;
        QTest::newRow("outer blanks asked") << "KEY" << "\t key  " << true;
        QTest::newRow("blank inside differs") << "ke y" << "key" << false;
        QTest::newRow("longer") << "Key" << "Keys" << false;
        QTest::newRow("Cyrillic letter case") << "Самолёт" << "САМОЛЁТ" << true;
        QTest::newRow("Cyrillic with blanks") << "  Ёлка\t" << "ёЛКА" << true;
        // Ignoring letter case must not merge different letters: Ё matches ё, but never Е.
        QTest::newRow("Cyrillic Е is not Ё") << "Ёлка" << "Елка" << false;
        QTest::newRow("Cyrillic longer") << "Ключ" << "Ключи" << false;
        // The two names look alike but share no character codes.
        QTest::newRow("Latin is not Cyrillic") << "KEY" << "КЕУ" << false;
        // clang-format on
    }

    void namesMatch()
    {
        QFETCH(QString, inFile);
        QFETCH(QString, asked);
        QFETCH(bool, match);

        QCOMPARE(IniNamesMatch(inFile, asked), match);
        // Matching has to be symmetric, so that it makes no difference which name came from the
        // file.
        QCOMPARE(IniNamesMatch(asked, inFile), match);
        for (const bool ansi : {false, true}) {
            // The same name is tried as a section and as a key, since either could be trimmed or
            // compared differently. Blanks from the row end up inside the brackets.
            const QByteArray asSection = "[" + InEncoding(inFile, ansi) + "]\r\nk=v\r\n";
            const QByteArray asKey = "[S]\r\n" + InEncoding(inFile, ansi) + "=v\r\n";
            QCOMPARE(IniText(asSection).ReadValue(asked, u"k").has_value(), match);
            QCOMPARE(IniText(asKey).ReadValue(u"S", asked).has_value(), match);
        }
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestProfileRules)
#include "tst_profilerules.moc"
