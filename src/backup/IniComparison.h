#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

class Backups;

// One key of two settings files: its value on each side, nothing where that side lacks it.
struct ComparisonRow {
    QString section;
    QString key;
    std::optional<QString> left;
    std::optional<QString> right;

    bool Differs() const { return left != right; }
    bool operator==(const ComparisonRow &) const = default;
};

// Every key of two settings files as the program reads them: names match whatever their
// letter case and outer blanks, the first section and key of a name count, values lose
// their quote pair, and each file is decoded by its own encoding, so the comparison is of
// text. Rows follow the left file; a key only the right one has comes after the left keys
// of its section, and sections only the right one has come last.
QList<ComparisonRow> CompareIni(const QByteArray &left, const QByteArray &right);

class IniComparison {
    Q_DECLARE_TR_FUNCTIONS(IniComparison)

public:
    // The bytes of a file to compare; throws an Exception naming the file and the reason.
    static QByteArray ReadFile(const QString &path);

    // Writes the right-hand values of rows into the aircraft configuration file, in one
    // write that changes one line per key, after a backup of the file. Refused, with nothing
    // written, when a row's key is missing on the right or the aircraft file is missing.
    static void TakeRightValues(const QString &aircraftFile, const QString &rightFile, const QList<ComparisonRow> &rows,
                                Backups &backups);
};
