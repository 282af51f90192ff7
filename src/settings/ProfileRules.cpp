/*
 * Trims, checks and compares names and values, and quotes a value whose outer blanks or quotes a
 * read would strip.
 */
#include "settings/ProfileRules.h"

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlankChar(text[begin].unicode()))
        ++begin;
    while (end > begin && IsBlankChar(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

bool HasLineBreakOrNul(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

QString StoredValue(const QString &value)
{
    const bool losesBlanks =
        !value.isEmpty() && (IsBlankChar(value.front().unicode()) || IsBlankChar(value.back().unicode()));
    // A value already in quotes gets a second pair, because a read takes one pair off: 'a' is
    // stored as "'a'".
    if (losesBlanks || HasQuotePair(value))
        return u'"' + value + u'"';
    return value;
}

bool IniNamesMatch(QStringView inFile, QStringView asked)
{
    return TrimBlanks(inFile).compare(TrimBlanks(asked), Qt::CaseInsensitive) == 0;
}
