/*
 * Builds the names of kept copies and reads them back. Parse() takes a name apart from its end:
 * suffix, optional number, stamp, dot, file name. It then rebuilds the name through Text() and
 * accepts only an exact match, so a change to the form has to be made in both.
 */
#include "backup/CopyName.h"

#include "platform/PathRules.h"
#include "settings/ProfileRules.h"

namespace {

constexpr qsizetype kStampSize = 23;  // yyyy-MM-dd_HH-mm-ss-zzz

// Checks the form only, not the calendar: a month of 99 passes.
bool IsStamp(QStringView text)
{
    static const QString pattern = QStringLiteral("0000-00-00_00-00-00-000");
    if (text.size() != kStampSize)
        return false;
    for (qsizetype i = 0; i < kStampSize; ++i) {
        // isDigit() also accepts digits of other scripts, so the second test keeps to ASCII.
        if (pattern[i] == u'0' ? !text[i].isDigit() || text[i].unicode() > 0x7F : text[i] != pattern[i])
            return false;
    }
    return true;
}

// A name of one file in one folder: nothing a path could climb or descend through.
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !HasLineBreakOrNul(name) && NativePaths::FileNamePart(name) == name;
}

}  // namespace

CopyName::CopyName(QString copiedFileName, const QDateTime &made, int n, QString nameSuffix)
    : fileName(std::move(copiedFileName)), stamp(made.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz"))), number(n),
      suffix(std::move(nameSuffix))
{}

std::optional<CopyName> CopyName::Parse(const QString &name, const QString &nameSuffix)
{
    if (!name.endsWith(nameSuffix))
        return std::nullopt;
    QStringView rest = QStringView(name).chopped(nameSuffix.size());
    CopyName parsed;
    parsed.suffix = nameSuffix;
    // The stamp has a fixed length and ends in digits, so a name without "-N" is told apart first.
    if (!(rest.size() > kStampSize && IsStamp(rest.last(kStampSize)))) {
        const qsizetype dash = rest.lastIndexOf(u'-');
        bool ok = false;
        // At most five characters may follow the dash. In "a.ini.2024-01-02_03-04-05-678-2" the
        // last dash is followed by "2", so number becomes 2. Without a usable dash ok stays false
        // and the name is refused.
        parsed.number = dash < 0 || rest.size() - dash > 6 ? 0 : rest.sliced(dash + 1).toInt(&ok);
        if (!ok || parsed.number < 2)
            return std::nullopt;
        rest = rest.first(dash);
        if (!(rest.size() > kStampSize && IsStamp(rest.last(kStampSize))))
            return std::nullopt;
    }
    parsed.stamp = rest.last(kStampSize).toString();
    rest.chop(kStampSize);
    if (!rest.endsWith(u'.'))
        return std::nullopt;
    parsed.fileName = rest.chopped(1).toString();
    // Only the one spelling the program writes ("-2", never "-02" or "-+2").
    if (!IsPlainFileName(parsed.fileName) || parsed.Text() != name)
        return std::nullopt;
    return parsed;
}

QString CopyName::Text() const
{
    return fileName + u'.' + stamp + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + suffix;
}

QString CopyName::Made() const
{
    // Needs a full stamp, as fixed positions are overwritten: "2024-01-02_03-04-05-678" becomes
    // "2024-01-02 03:04:05".
    QString made = stamp.left(19);  // without the milliseconds
    made[10] = u' ';
    made[13] = u':';
    made[16] = u':';
    return made;
}

bool CopyName::operator<(const CopyName &other) const
{
    // Fixed-width fields with the largest unit first make text order the order of time. The file
    // name takes no part.
    const int byStamp = stamp.compare(other.stamp);
    return byStamp != 0 ? byStamp < 0 : number < other.number;
}
