// Compares two arbitrary settings files. Every row gives, for each side, what ReadString
// reads for its section and key there (nothing where the key does not read), no key has
// two rows, and every key that ReadString reads differently in the two files has a row:
// the differences listed are exactly the keys that read differently.
#include "IniFuzzing.h"
#include "backup/IniComparison.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string leftText = provider.ConsumeRandomLengthString(size);
    const std::string rightText = provider.ConsumeRemainingBytesAsString();
    const QByteArray left(leftText.data(), qsizetype(leftText.size()));
    const QByteArray right(rightText.data(), qsizetype(rightText.size()));
    static const QString leftPath = ScratchPath("comparison_left");
    static const QString rightPath = ScratchPath("comparison_right");
    WriteFile(leftPath, left);
    WriteFile(rightPath, right);
    const TIniFile leftIni(leftPath), rightIni(rightPath);

    const QList<ComparisonRow> rows = CompareIni(left, right);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ComparisonRow &row = rows[i];
        if (!row.left && !row.right)
            Fail("a row with neither side", Describe(row.section, row.key));
        if (Read(leftIni, row.section, row.key) != row.left)
            Fail("the left value is not what a read gives", Describe(row.section, row.key));
        if (Read(rightIni, row.section, row.key) != row.right)
            Fail("the right value is not what a read gives", Describe(row.section, row.key));
        for (qsizetype j = 0; j < i; ++j) {
            if (IniNamesMatch(rows[j].section, row.section) && IniNamesMatch(rows[j].key, row.key))
                Fail("a key has two rows", Describe(row.section, row.key));
        }
    }

    // Every key either file lists, found without the comparison's own reading.
    const QSet<QString> sections = SectionCandidates(left) + SectionCandidates(right);
    for (const QString &section : sections) {
        QStringList keys, rightKeys;
        leftIni.ReadSection(section, keys);
        rightIni.ReadSection(section, rightKeys);
        keys += rightKeys;
        for (const QString &key : keys) {
            const auto leftValue = Read(leftIni, section, key);
            const auto rightValue = Read(rightIni, section, key);
            if (leftValue == rightValue)
                continue;
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const ComparisonRow &row) {
                return IniNamesMatch(row.section, section) && IniNamesMatch(row.key, key) && row.Differs();
            });
            if (!listed)
                Fail("a key that reads differently is not listed", Describe(section, key));
        }
    }
    return 0;
}
