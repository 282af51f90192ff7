/*
 * Turns the plan and the report of a write to many files into the text shown to the user. Question
 * and Done first sort the files into lists with one Line for each file, and Group puts each list
 * under a heading. A file can carry several names, so headings count names while the cut counts
 * lines. Done builds its text twice, cut and whole, to learn whether anything was left out. No
 * state is kept between calls.
 */
#include "app/ValuesMessages.h"

#include "aircraft/ConfigurationValues.h"

#include <QCoreApplication>
#include <QStringList>

namespace ValuesMessages {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ValuesMessages)
};

constexpr qsizetype kListedValues = 5;
constexpr qsizetype kListedLines = 20;

QString Quoted(const QStringList &names) { return u'"' + names.join(QStringLiteral("\", \"")) + u'"'; }

// One line for each file: its names and what is said of it.
struct Line {
    // Kept beside the finished text so that Group can count the names without reading them back
    // out of it.
    QStringList names;
    QString text;
};

// How many lines a group lists: a screenful, the names of the rest counted, or every one.
enum class Listing { Cut, Whole };

// The heading with the count of names, and the lines under it as listing says: all of them,
// or (cut) the first kListedLines and the names of the rest counted.
QString Group(const QString &heading, const QList<Line> &lines, Listing listing)
{
    qsizetype names = 0;
    for (const Line &line : lines)
        names += line.names.size();
    QStringList text{heading.arg(names)};
    // Names not yet listed. With 22 lines of two names each, the heading says 44, twenty lines are
    // shown and the last one counts the remaining 4.
    qsizetype left = names;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Tested before a line is added, so exactly kListedLines lines are shown whole, with no
        // count after them.
        if (listing == Listing::Cut && i == kListedLines) {
            text.append(Texts::tr("и ещё %1").arg(left));
            break;
        }
        text.append(lines[i].text);
        left -= lines[i].names.size();
    }
    return text.join(u'\n');
}

Line KeysLine(const QStringList &names, qsizetype keys)
{
    // The number of keys belongs to the file, so names that share it share one count.
    return {names, Texts::tr("%1 — ключей: %2").arg(Quoted(names)).arg(keys)};
}

Line NamesLine(const QStringList &names) { return {names, Quoted(names)}; }

Line ReasonLine(const QStringList &names, const QString &reason)
{
    // Both texts go in by one call of arg, which does not search inserted text again: a "%2"
    // within a name stays as it is.
    return {names, reason.isEmpty() ? Quoted(names) : Texts::tr("%1: %2").arg(Quoted(names), reason)};
}

// A file that refused, or could not be put back: named, as the reason may not say which.
Line FileLine(const QStringList &names, const QString &file, const QString &reason)
{
    // Without a file name this becomes a plain reason line, which in turn shrinks to the names if
    // the reason is empty too.
    if (file.isEmpty())
        return ReasonLine(names, reason);
    return {names, Texts::tr("%1, файл \"%2\": %3").arg(Quoted(names), file, reason)};
}

}  // namespace

QString Values(const QList<TIniFile::Change> &values)
{
    QStringList shown;
    // Seven values give five entries and "и ещё 2"; five or fewer give no count.
    for (qsizetype i = 0; i < values.size() && i < kListedValues; ++i)
        shown.append(QStringLiteral("[%1] %2=%3").arg(values[i].section, values[i].key, values[i].value));
    QString text = shown.join(QStringLiteral(", "));
    if (values.size() > kListedValues)
        text += Texts::tr(" и ещё %1").arg(values.size() - kListedValues);
    return text;
}

QString Question(const ValuesPlan &plan)
{
    QList<Line> changing, equal;
    for (const ConfigurationValues &file : plan.Files()) {
        if (file.HoldsAll())
            equal.append(NamesLine(file.names));
        else
            changing.append(KeysLine(file.names, file.changing));
    }
    // The group of changing files is put in even when empty, its heading then counting 0, while
    // the group of equal files is left out when empty. Both are cut, and unlike Done this gives no
    // whole version.
    QStringList text{Texts::tr("Значения: %1").arg(Values(plan.Values())),
                     Group(Texts::tr("Будут изменены конфигурации ЛА (%1):"), changing, Listing::Cut)};
    if (!equal.isEmpty())
        text.append(Group(Texts::tr("Уже так, не изменятся (%1):"), equal, Listing::Cut));
    text.append(Texts::tr("Прежний файл каждой из них сохранится в резервных копиях"));
    return text.join(u'\n');
}

// Each file lands in one list by its outcome. Reasons are carried only for files that were
// refused, not written or put back, or that could not be put back.
Report Done(const ValuesReport &report)
{
    QList<Line> changed, equal, refused, notWritten, putBack, notPutBack;
    for (const ValuesReport::File &file : report.files) {
        switch (file.outcome) {
        case ValuesReport::Outcome::Changed:
            changed.append(KeysLine(file.names, file.keys));
            break;
        case ValuesReport::Outcome::Equal:
            equal.append(NamesLine(file.names));
            break;
        case ValuesReport::Outcome::Refused:
            refused.append(FileLine(file.names, file.file, file.reason));
            break;
        case ValuesReport::Outcome::NotWritten:
            notWritten.append(ReasonLine(file.names, file.reason));
            break;
        case ValuesReport::Outcome::PutBack:
            putBack.append(ReasonLine(file.names, file.reason));
            break;
        case ValuesReport::Outcome::NotPutBack:
            notPutBack.append(FileLine(file.names, file.file, file.reason));
            break;
        }
    }
    // What went wrong first, then what was done.
    const auto text = [&](Listing listing) {
        QStringList groups;
        if (!report.failure.isEmpty())
            groups.append(Texts::tr("Запись остановлена: %1.").arg(report.failure));
        // Skips empty lists, so no heading with a count of 0 appears in the report.
        const auto add = [&](const QString &heading, const QList<Line> &lines) {
            if (!lines.isEmpty())
                groups.append(Group(heading, lines, listing));
        };
        add(Texts::tr("Записаны, но не возвращены как были (%1):"), notPutBack);
        add(Texts::tr("Нельзя записать (%1):"), refused);
        add(Texts::tr("Значения записаны в конфигурации ЛА (%1):"), changed);
        add(Texts::tr("Записаны и возвращены как были (%1):"), putBack);
        add(Texts::tr("Не записаны (%1):"), notWritten);
        add(Texts::tr("Уже так, не изменялись (%1):"), equal);
        // These names do not pass through Group: both versions list all of them, so they alone
        // never make the details differ from the text.
        if (!report.unknown.isEmpty())
            groups.append(Texts::tr("Нет в списке конфигураций: %1").arg(Quoted(report.unknown)));
        return groups.join(QStringLiteral("\n\n"));
    };
    Report done{report.AllWritten(), text(Listing::Cut), text(Listing::Whole)};
    // The cut applies to each group by itself. Twenty changed and twenty refused files fit, so
    // both versions match and details is emptied; with 21 changed files the text ends that group
    // with a count and details stays.
    if (done.details == done.text)
        done.details.clear();
    return done;
}

QString Progress(ValuesStep step, qsizetype done, qsizetype total)
{
    switch (step) {
    case ValuesStep::Reading:
        return Texts::tr("Чтение конфигураций: %1 из %2").arg(done).arg(total);
    case ValuesStep::Writing:
        return Texts::tr("Запись новых файлов: %1 из %2").arg(done).arg(total);
    // Leaves the switch for the return below, so the function returns a text on every path.
    case ValuesStep::Placing:
        break;
    }
    return Texts::tr("Замена файлов: %1 из %2").arg(done).arg(total);
}

}  // namespace ValuesMessages
