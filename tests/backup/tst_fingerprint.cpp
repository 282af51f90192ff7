#include "backup/Fingerprint.h"
#include "support/GuilessTestMain.h"

#include <QTest>

namespace {

// size bytes counting up from 0 in steps of stride (mod 256): every word of them differs.
QByteArray Counting(int size, int stride = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * stride % 256);
    return bytes;
}

}  // namespace

// The fingerprints are written in the backup folder's list and compared with fingerprints
// of later runs and earlier versions: their values are a file format, fixed here. Each
// expected value was computed by an independent implementation of the definition in Python
// (64-bit words little-endian, the tail zero-padded to a word), which also gives the earlier
// fingerprints that tst_backups holds for its own texts.
class TestFingerprint : public QObject {
    Q_OBJECT
private slots:
    void knownAnswers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("current");  // 128 bits, 32 hex digits
        QTest::addColumn<QByteArray>("earlier");  // 64 bits, 16 hex digits

        // The sizes lead through each path: the tail alone, whole words into the first lanes,
        // rounds of four words, and a tail after each of them.
        // clang-format off
        QTest::newRow("empty") << QByteArray() << QByteArray("ff653d7c86d67958265b3bc97e08ffdb") << QByteArray("6d5e786db1872c19");
        QTest::newRow("one byte") << QByteArray("a") << QByteArray("166db907b04dadeca219065233e2a5af") << QByteArray("7b1224801501b89a");
        QTest::newRow("one word") << QByteArray("12345678") << QByteArray("44bc049ba5b49db039314502f5cf0a5a") << QByteArray("b3253d2e9ad16cf1");
        QTest::newRow("word and a byte") << QByteArray("123456789") << QByteArray("17d7459affbd54fee99da6925b181c6c") << QByteArray("5dfbcb34beb3fbeb");
        QTest::newRow("short of a round") << Counting(31) << QByteArray("b8d2a5e82b537cc1bdefbcb6af862184") << QByteArray("56689785648cf770");
        QTest::newRow("one round") << Counting(32) << QByteArray("d18d760eda110591b5f1a1d9bafc543a") << QByteArray("5c5fdeefdc5b22be");
        QTest::newRow("round and a byte") << Counting(33) << QByteArray("ec8fabc8c26f8cf8349f42d585b8e0a4") << QByteArray("988c1c4d70f5c50a");
        QTest::newRow("round and three words") << Counting(56) << QByteArray("b11b66f417fa60ee17b31b4912c5c0b9") << QByteArray("c9436459f062455c");
        QTest::newRow("high bytes") << QByteArray(40, '\xFF') << QByteArray("8cb800d4d4e7b5e7cfa0ae38791808dd") << QByteArray("e7821e77dc446d3b");
        QTest::newRow("settings text") << QString::fromUtf8("[Основные]\r\nВес=1200\r\n").toUtf8() << QByteArray("27d012cc2e09ab9698e28d16f4c8d3c1") << QByteArray("2cc49da67baecfa4");
        QTest::newRow("two rounds and a tail") << Counting(100, 37) << QByteArray("b90fecef41ec3ff0c51f6138808d61c7") << QByteArray("1462a1385e60be1d");
        // clang-format on
    }

    void knownAnswers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, earlier);
        QCOMPARE(Fingerprint(bytes), current);

        // The earlier kind is only ever compared: the bytes may be those it was recorded for,
        // and not those of a fingerprint one digit apart.
        const FingerprintedBytes fingerprinted(bytes);
        QCOMPARE(fingerprinted.Value(), current);
        QVERIFY(fingerprinted.MayBe(current));
        QVERIFY(fingerprinted.MayBe(earlier));
        for (QByteArray recorded : {current, earlier}) {
            recorded[recorded.size() - 1] = recorded.back() == '0' ? '1' : '0';
            QVERIFY2(!fingerprinted.MayBe(recorded), recorded.constData());
        }
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestFingerprint)
#include "tst_fingerprint.moc"
