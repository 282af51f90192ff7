#pragma once

#include <QByteArray>

// About `lines` lines of settings text in sections of `keysPerSection` keys, named
// SECTION_<n> and <keyPrefix><k>=<valuePrefix><line>: the bulk of a large file around the
// keys a benchmark reads or writes.
inline QByteArray FillerSections(int lines, int keysPerSection, const QByteArray &keyPrefix,
                                 const QByteArray &valuePrefix)
{
    QByteArray text;
    for (int line = 0, section = 0; line < lines; ++section) {
        text += "[SECTION_" + QByteArray::number(section) + "]\r\n";
        ++line;
        for (int key = 0; key < keysPerSection && line < lines; ++key, ++line)
            text += keyPrefix + QByteArray::number(key) + "=" + valuePrefix + QByteArray::number(line) + "\r\n";
    }
    return text;
}
