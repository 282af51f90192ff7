/*
 * Passes a list of changes and the bytes of a file to TIniFile::Edit and compares the bytes it
 * returns, all in memory. Each change works on what the ones before it made, so the order can
 * decide where a line goes and even which encoding is used. One refused change refuses the whole
 * list, and the reason comes back as text.
 */
#include "settings/IniFile.h"
#include "support/GuilessTestMain.h"

#include <QTest>

// Several values set in one edit of a file's bytes (TIniFile::Edit): the bytes are those the
// changes make one by one in their order, where lines are added, in what encoding, and
// which change is refused.
class TestIniValues : public QObject {
    Q_OBJECT
private slots:
    void severalChanges_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<TIniFile::Change>>("changes");
        QTest::addColumn<QByteArray>("expected");  // empty when refused
        QTest::addColumn<QString>("problem");

        using Changes = QList<TIniFile::Change>;
        const QString readsAsUtf8 = "после изменения 8-битный текст файла читался бы как UTF-8";
        // clang-format off
        QTest::newRow("last line without line end, section added after the key added") << QByteArray("[A]\r\nk=1") << Changes{{"B", "x", "1"}, {"A", "j", "2"}} << QByteArray("[A]\r\nk=1\r\nj=2\r\n[B]\r\nx=1\r\n") << QString();
        // Both changes insert at the same offset, the end of the file. The value 5 has to go in
        // before the new line, although the line was asked for first.
        QTest::newRow("empty value at the end, LF line ends") << QByteArray("[A]\nk=") << Changes{{"A", "j", "6"}, {"A", "k", "5"}} << QByteArray("[A]\nk=5\nj=6\n") << QString();
        QTest::newRow("key added, then set in other letter case") << QByteArray("[A]\r\n; note\r\n") << Changes{{"A", "new", "1"}, {"a", "NEW", "2"}} << QByteArray("[A]\r\nnew=2\r\n; note\r\n") << QString();
        // The third change finds the [B] that the first one added, so z goes into it, ahead of the
        // [C] that was added in between.
        QTest::newRow("section added takes the later keys") << QByteArray() << Changes{{"B", "x", "1"}, {"C", "y", "2"}, {"b", "z", "3"}} << QByteArray("[B]\r\nx=1\r\nz=3\r\n[C]\r\ny=2\r\n") << QString();
        QTest::newRow("keys added after the last key, before comments") << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nm=1\r\n") << Changes{{"B", "n", "2"}, {"A", "j", "2"}, {"A", "k", "3"}} << QByteArray("[A]\r\nk=3\r\nj=2\r\n\r\n[B]\r\nm=1\r\nn=2\r\n") << QString();
        // The first change removes the one byte outside ASCII. What is left reads as UTF-8, so the
        // letter is stored as D0 96.
        QTest::newRow("8-bit file left with ASCII takes UTF-8 after") << QByteArray("[A]\r\nk=\xC0\r\nj=x\r\n") << Changes{{"A", "k", "1"}, {"A", "j", "Ж"}} << QByteArray("[A]\r\nk=1\r\nj=\xD0\x96\r\n") << QString();
        // The same changes in the other order: C0 is still there when the letter is written, so it
        // is stored as the Windows-1251 byte C6.
        QTest::newRow("8-bit file keeps its code page") << QByteArray("[A]\r\nk=\xC0\r\nj=x\r\n") << Changes{{"A", "j", "Ж"}, {"A", "k", "1"}} << QByteArray("[A]\r\nk=1\r\nj=\xC6\r\n") << QString();
        // In Windows-1251 the two letters are D0 B8, which is also a valid UTF-8 sequence. The
        // file would change its meaning after the first change, so the list is refused there.
        QTest::newRow("8-bit file reading as UTF-8 after the first change") << QByteArray("[A]\r\nk=\xC0\r\nj=x\r\n") << Changes{{"A", "k", "Рё"}, {"A", "j", "Ж"}} << QByteArray() << readsAsUtf8;
        QTest::newRow("character the code page lacks") << QByteArray("[A]\r\nk=\xC0\r\n") << Changes{{"A", "x", "1"}, {"A", "j", "a☃"}} << QByteArray() << "в значении \"a☃\" есть знак \"☃\", которого нет в кодировке файла";
        QTest::newRow("section name the code page lacks") << QByteArray("[A]\r\nk=\xC0\r\n") << Changes{{"☃", "j", "1"}} << QByteArray() << "в имени секции \"☃\" есть знак \"☃\", которого нет в кодировке файла";
        // Setting k to x directly would keep the blank at the end of the line. Once the value is
        // empty, that blank no longer follows a value and is replaced along with it.
        QTest::newRow("value made empty, then set: the blanks after it go with it") << QByteArray("[A]\r\nk = a b \r\n") << Changes{{"A", "k", ""}, {"A", "k", "x"}} << QByteArray("[A]\r\nk = x\r\n") << QString();
        // The lengths are given because the bytes contain zeros, and the literals are split so
        // that a digit after \0 is not read as part of an octal escape.
        QTest::newRow("UTF-16 file") << QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0" "1\0", 16) << Changes{{"A", "k", "Ж"}, {"B", "x", "2"}} << QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0\x16\x04\n\0[\0B\0]\0\n\0x\0=\0" "2\0\n\0", 34) << QString();
        // clang-format on
    }

    void severalChanges()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<TIniFile::Change>, changes);
        QFETCH(QByteArray, expected);
        QFETCH(QString, problem);

        QString reason;
        const std::optional<QByteArray> edited = TIniFile::Edit(file, changes, reason);
        QCOMPARE(reason, problem);
        // A refusal returns no bytes, which is compared as an empty array; no accepted row expects
        // an empty result.
        QCOMPARE(edited.value_or(QByteArray()), expected);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestIniValues)
#include "tst_inivalues.moc"
