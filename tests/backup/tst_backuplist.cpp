#include "backup/BackupList.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QDir>
#include <QTest>

Q_DECLARE_METATYPE(BackupList)

namespace {

// A full path on every system (a drive's path under Wine).
QString FullPathOf(const QString &name) { return QDir::toNativeSeparators(QDir::tempPath() + u'/' + name); }

const QString kCopy = QStringLiteral("mfs.cfg.2024-05-01_10-00-00-000.bak");
const QString kPlacement = QString::fromUtf8("mfs.cfg.2024-05-01_10-00-00-000.старт");
const QByteArray kFingerprint("d18d760eda110591b5f1a1d9bafc543a");

BackupRecord Record(const QString &name, const QString &reason, const QByteArray &fingerprint)
{
    BackupRecord record;
    record.name = name;
    record.original = FullPathOf("mfs.cfg");
    record.reason = reason;
    record.fingerprint = fingerprint;
    return record;
}

BackupList WithRecord(const BackupRecord &record)
{
    BackupList list;
    list.records.append(record);
    return list;
}

BackupList WithLastStart(const QString &configuration, const QString &placedBytes)
{
    BackupList list;
    list.lastStart = {FullPathOf("mfs.cfg"), kFingerprint, configuration, FullPathOf(U8("як.cfg")), placedBytes};
    return list;
}

// What the list says, one line for each record and one for the last start.
QStringList Said(const BackupList &list)
{
    QStringList lines;
    for (const BackupRecord &record : list.records) {
        lines.append(QStringList{record.name, record.original, record.reason,
                                 record.changedSinceStart ? "changed" : "-", record.keptForGood ? "kept" : "-",
                                 QString::fromLatin1(record.fingerprint)}
                         .join(u'|'));
    }
    const LastStartRecord &last = list.lastStart;
    lines.append(QStringList{"last start", last.simulatorConfig, QString::fromLatin1(last.fingerprint),
                             last.configuration, last.aircraftFile, last.placedBytes}
                     .join(u'|'));
    return lines;
}

}  // namespace

// The list of copies is written by one version and read by this one and later ones: what it
// says must read back, and its bytes must stay those that earlier versions read.
class TestBackupList : public QObject {
    Q_OBJECT
private slots:
    void readsBackWhatItSays_data()
    {
        QTest::addColumn<BackupList>("written");
        QTest::addColumn<BackupList>("expected");  // what a read of the written list gives

        BackupRecord marked = Record(kCopy, U8("перед стартом конфигурации \"Як-52\""), kFingerprint);
        marked.changedSinceStart = true;
        marked.keptForGood = true;
        // clang-format off
        QTest::newRow("copy with both marks") << WithRecord(marked) << WithRecord(marked);

        // A line of the list holds no line break: each becomes a space.
        QTest::newRow("reason with a line break") << WithRecord(Record(kCopy, "first\r\nsecond\nthird\rfourth", kFingerprint)) << WithRecord(Record(kCopy, "first  second third fourth", kFingerprint));
        // Blanks and a quote pair would be lost to the profile functions' reading, unquoted.
        for (const QString reason : {" blanks around ", "\"quoted\"", "'quoted'", "\"", ""})
            QTest::addRow("reason [%s]", qPrintable(reason))
                << WithRecord(Record(kCopy, reason, kFingerprint)) << WithRecord(Record(kCopy, reason, kFingerprint));
        // Lists written before fingerprints were recorded have none, and keep none.
        QTest::newRow("empty fingerprint") << WithRecord(Record(kCopy, "r", {})) << WithRecord(Record(kCopy, "r", {}));
        QTest::newRow("earlier fingerprint") << WithRecord(Record(kCopy, "r", "5c5fdeefdc5b22be")) << WithRecord(Record(kCopy, "r", "5c5fdeefdc5b22be"));

        BackupList two = WithRecord(Record(kCopy, "older", kFingerprint));
        two.records.append(Record("mfs.cfg.2024-05-01_10-00-00-000-2.bak", "newer", {}));
        QTest::newRow("two copies in their order") << two << two;
        BackupList unlisted = two;
        unlisted.records.first().listed = false;
        QTest::newRow("a copy the list did not name stays unnamed") << unlisted << WithRecord(Record("mfs.cfg.2024-05-01_10-00-00-000-2.bak", "newer", {}));

        QTest::newRow("last start") << WithLastStart(U8("Як-52"), kPlacement) << WithLastStart(U8("Як-52"), kPlacement);
        QTest::newRow("last start with a quoted name") << WithLastStart(U8(" \"Як\" "), kPlacement) << WithLastStart(U8(" \"Як\" "), kPlacement);
        // Without the placed bytes kept (a restore was the last placement) only the file and
        // the fingerprint are recorded.
        BackupList restored = WithLastStart({}, {});
        restored.lastStart.aircraftFile.clear();
        QTest::newRow("last start of a restore") << WithLastStart(U8("Як-52"), {}) << restored;
        QTest::newRow("nothing started") << BackupList() << BackupList();

        BackupList both = WithLastStart(U8("Як-52"), kPlacement);
        both.records = two.records;
        QTest::newRow("copies and the last start") << both << both;
        // clang-format on
    }

    void readsBackWhatItSays()
    {
        QFETCH(BackupList, written);
        QFETCH(BackupList, expected);
        QCOMPARE(Said(BackupList::Parse(written.Text())), Said(expected));
    }

    // The bytes of a list, as every version since fingerprints were recorded has written it.
    void writesItsKnownBytes()
    {
        BackupRecord record;
        record.name = "mfs.cfg.2024-05-01_10-00-00-000.bak";
        record.original = "C:\\MFS\\mfs.cfg";
        record.reason = U8("перед стартом конфигурации \"Як-52\"");
        record.keptForGood = true;
        record.fingerprint = kFingerprint;
        BackupRecord unlisted = record;
        unlisted.name = "mfs.cfg.2024-05-01_09-00-00-000.bak";
        unlisted.listed = false;
        BackupRecord older;  // of a list written before fingerprints were recorded
        older.name = "mfs.cfg.2024-05-01_10-00-00-000-2.bak";
        older.original = "C:\\MFS\\mfs.cfg";
        older.reason = U8(" вручную");
        older.changedSinceStart = true;
        BackupList list;
        list.records = {record, unlisted, older};
        list.lastStart = {"C:\\MFS\\mfs.cfg", "ec8fabc8c26f8cf8349f42d585b8e0a4", U8(" Як "), "C:\\MFS\\yak.cfg",
                          "mfs.cfg.2024-05-01_10-00-01-000.старт"};
        QCOMPARE(list.Text(),
                 QByteArray("; Резервные копии, которые Hangarset сделал перед заменой файлов. Новые — внизу.\r\n"
                            "[mfs.cfg.2024-05-01_10-00-00-000.bak]\r\n"
                            "Файл=C:\\MFS\\mfs.cfg\r\n"
                            "Причина=перед стартом конфигурации \"Як-52\"\r\n"
                            "Изменён после старта=нет\r\n"
                            "Хранится всегда=да\r\n"
                            "Контрольная сумма=d18d760eda110591b5f1a1d9bafc543a\r\n"
                            "\r\n"
                            "[mfs.cfg.2024-05-01_10-00-00-000-2.bak]\r\n"
                            "Файл=C:\\MFS\\mfs.cfg\r\n"
                            "Причина=\" вручную\"\r\n"
                            "Изменён после старта=да\r\n"
                            "Хранится всегда=нет\r\n"
                            "\r\n"
                            "[Последний старт]\r\n"
                            "Файл=C:\\MFS\\mfs.cfg\r\n"
                            "Конфигурация=\" Як \"\r\n"
                            "Файл конфигурации ЛА=C:\\MFS\\yak.cfg\r\n"
                            "Что поставлено=mfs.cfg.2024-05-01_10-00-01-000.старт\r\n"
                            "Контрольная сумма=ec8fabc8c26f8cf8349f42d585b8e0a4\r\n"));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestBackupList)
#include "tst_backuplist.moc"
