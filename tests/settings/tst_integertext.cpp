/*
 * Feeds texts to IntegerFromText and checks whether each one parses, and to which int. As the rows
 * lay it down, a valid text is leading spaces, at most one sign, an optional hex prefix and then
 * digits up to the very end. Decimal numbers must fit a signed 32-bit int, while hex digits are
 * taken as a 32-bit pattern, so the two have different limits.
 */
#include "settings/IntegerText.h"
#include "support/GuilessTestMain.h"

#include <QTest>

class TestIntegerText : public QObject {
    Q_OBJECT
private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");

        QTest::newRow("decimal") << "400" << true << 400;
        QTest::newRow("leading spaces") << "   19" << true << 19;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("minus sign") << "-1" << true << -1;
        QTest::newRow("leading zeros") << "0000000000012" << true << 12;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // 2147483648 does not fit an int, so writing the literal directly would give it another
        // type than the column has; -2147483647 - 1 stays an int.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("dollar hex") << "$1" << true << 1;
        QTest::newRow("0x hex") << "0x14" << true << 20;
        QTest::newRow("0X hex upper digits") << "0XFF" << true << 255;
        QTest::newRow("x hex") << "x1f" << true << 31;
        QTest::newRow("X hex") << "XA" << true << 10;
        QTest::newRow("eight F is -1") << "$FFFFFFFF" << true << -1;
        QTest::newRow("high bit pattern") << "0x80000000" << true << int(-2147483647 - 1);
        QTest::newRow("negated hex") << "-$10" << true << -16;
        // The sign acts on the finished pattern: 0xFFFFFFFF reads as -1, and negating that gives
        // 1.
        QTest::newRow("negated -1 pattern") << "-0xFFFFFFFF" << true << 1;
        QTest::newRow("hex leading zeros not significant") << "$000000000001" << true << 1;
        QTest::newRow("spaces then sign then hex") << "  -x2" << true << -2;

        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("spaces only") << "   " << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("decimal separator") << "1.5" << false << 0;
        QTest::newRow("comma") << "19,5" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("letters after digits") << "12a" << false << 0;
        QTest::newRow("one above largest") << "2147483648" << false << 0;
        QTest::newRow("one below smallest") << "-2147483649" << false << 0;
        QTest::newRow("huge") << "99999999999999999999" << false << 0;
        QTest::newRow("lone dollar") << "$" << false << 0;
        QTest::newRow("lone 0x") << "0x" << false << 0;
        // This value needs 33 bits. Leading zeros do not count towards the limit of eight digits,
        // so the longer $000000000001 above is still valid.
        QTest::newRow("nine significant hex digits") << "$100000000" << false << 0;
        QTest::newRow("bad hex digit") << "$1G" << false << 0;
        QTest::newRow("leading tab") << "\t5" << false << 0;
        QTest::newRow("space after sign") << "- 5" << false << 0;
        QTest::newRow("prefix twice") << "0x$1" << false << 0;
        // Unicode classes this character as a decimal digit, so a check built on QChar::isDigit
        // would let it through; only ASCII digits may count.
        QTest::newRow("full-width digit") << QString::fromUtf8("\xEF\xBC\x91") << false << 0;
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto parsed = IntegerFromText(text);
        QCOMPARE(parsed.has_value(), valid);
        // The value in an invalid row is just a filler. An empty optional must not be
        // dereferenced, and the QCOMPARE above has already left the function if parsed is empty in
        // a valid row.
        if (valid)
            QCOMPARE(*parsed, value);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestIntegerText)
#include "tst_integertext.moc"
