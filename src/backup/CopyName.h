#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The name the program gives a copy in the backup folder:
// "<file name>.<yyyy-MM-dd_HH-mm-ss-zzz>.bak", with "-2", "-3"... before ".bak" when
// another copy of that file name was made in the same millisecond. Only files of the
// folder with such names are ever taken for copies: a person names copies otherwise.
// The bytes that the last start put in place of the simulator's file are kept under the
// same form with the suffix ".старт": they are no copy of a replaced file.
struct CopyName {
    static inline const QString kCopySuffix = QStringLiteral(".bak");
    static inline const QString kPlacementSuffix = QString::fromUtf8(".старт");

    QString fileName;  // the copied file's name, without its folder
    QString stamp;     // when the copy was made, local time, "yyyy-MM-dd_HH-mm-ss-zzz"
    int number = 1;    // 1 when the name has no "-N"
    QString suffix = kCopySuffix;

    CopyName(QString copiedFileName, const QDateTime &made, int n = 1, QString nameSuffix = kCopySuffix);

    // Nothing unless name is exactly a name that Text() gives with nameSuffix: no folder, no
    // other form.
    static std::optional<CopyName> Parse(const QString &name, const QString &nameSuffix = kCopySuffix);

    QString Text() const;
    // The time of the copy as the backups window shows it, "yyyy-MM-dd HH:mm:ss".
    QString Made() const;
    // Older first: by the time in the name, then by the number.
    bool operator<(const CopyName &other) const;

private:
    CopyName() = default;
};
