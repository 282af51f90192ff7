#pragma once

#include <QString>
#include <QStringView>

// The rules by which the Windows profile functions read names and values, and by which a
// value is stored so that it reads back as it was given. Code that only compares or checks
// names needs these, not the settings file's byte editor.

// A blank that the profile functions trim: space or tab. Inline: a read asks it of every
// character around a name or value.
inline bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

// The text without the blanks around it, as the profile functions read names and values.
QStringView TrimBlanks(QStringView text);

// A value between two equal quotes, double or single, reads without them.
inline bool HasQuotePair(QStringView text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.front() == text.back();
}

// Decides what a value looks like in the file so that a read gives it back unchanged.
QString StoredValue(const QString &value);

// A line break or NUL character: what no name or value of a single line can hold.
bool HasLineBreakOrNul(QStringView text);

// Whether a name in the file and a name asked for name the same section or key: blanks
// around them do not count, nor does letter case, in any alphabet.
bool IniNamesMatch(QStringView inFile, QStringView asked);
