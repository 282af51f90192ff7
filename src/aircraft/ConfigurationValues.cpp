#include "aircraft/ConfigurationValues.h"

#include "aircraft/ConfigurationNames.h"
#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/FileIdentity.h"
#include "platform/PathRules.h"
#include "settings/IniText.h"
#include "settings/ProfileRules.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

using Outcome = ValuesReport::Outcome;

// The same text for every name of one file: its identity, or while it has none, its path.
// links takes the number of names the file has.
QString FileKey(const QString &path, quint64 &links)
{
    if (const auto identity = IdentityOf(path, &links))
        return QStringLiteral("%1:%2").arg(identity->device).arg(identity->file);
    return u'/' + FullPathKey(FullPath(path));
}

// Reads the file, which has links names, and plans its edit.
void Plan(ConfigurationValues &file, const QList<TIniFile::Change> &values, quint64 links)
{
    const QFileInfo info(file.file);
    if (info.isDir()) {
        file.refusal = ValuesPlan::tr("на месте файла папка");
        return;
    }
    // A configuration is made only as a whole copy, never from the values set in it.
    if (!info.exists()) {
        file.refusal = ValuesPlan::tr("файла нет");
        return;
    }
    QString reason;
    const auto bytes = ReadFileBytes(file.file, reason);
    if (!bytes) {
        file.refusal = ValuesPlan::tr("файл не читается (%1)").arg(reason);
        return;
    }
    file.original = *bytes;
    const auto edited = TIniFile::Edit(file.original, values, file.refusal);
    if (!edited)
        return;
    file.edited = *edited;
    if (file.edited == file.original)
        return;
    // A value is stored so that a read gives it back as it was given.
    QList<std::pair<QString, QString>> keys;
    for (const TIniFile::Change &value : values)
        keys.append({value.section, value.key});
    const auto before = IniText(file.original).ReadValues(keys);
    for (qsizetype i = 0; i < keys.size(); ++i)
        file.changing += before[i] != values[i].value;
    // A file that reads as asked already (a value in quotes, other blanks) is left as it is.
    if (file.changing == 0)
        return;
    if (const auto refusal = ReplaceRefusal(file.file))
        file.refusal = *refusal;
    // The new file replaces one name only: the others would keep the old bytes.
    else if (links > 1)
        file.refusal = ValuesPlan::tr("у файла есть и другие имена (жёсткие ссылки), а новые байты получило бы "
                                      "только это имя");
}

QString Stopped() { return ValuesPlan::tr("запись остановлена: ни один файл не изменён"); }

// The file that stopped the command, and why.
void FailFile(ValuesReport &report, qsizetype index, const QString &why)
{
    ValuesReport::File &reported = report.files[index];
    reported.outcome = Outcome::Refused;
    reported.reason = why;
    report.failure = ValuesPlan::tr("не удалось записать \"%1\": %2").arg(reported.file, why);
}

}  // namespace

std::optional<TIniFile::Change> ParseSettingValue(const QString &text)
{
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    const qsizetype equals = close < 0 ? -1 : text.indexOf(u'=', close + 1);
    if (equals < 0)
        return std::nullopt;
    TIniFile::Change change{text.mid(1, close - 1), text.mid(close + 1, equals - close - 1), text.mid(equals + 1)};
    if (TrimBlanks(change.section).isEmpty() || TrimBlanks(change.key).isEmpty())
        return std::nullopt;
    return change;
}

ValuesPlan::ValuesPlan(const ConfigurationList &list, const QStringList &names, QList<TIniFile::Change> values,
                       const ValuesProgress &progress)
    : values_(std::move(values))
{
    const QList<int> positions = list.PositionsOf(names);
    QList<int> chosen;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (positions[i] < 0)
            unknown_.append(names[i]);
        else
            chosen.append(positions[i]);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    QHash<QString, qsizetype> byFile;
    qsizetype read = 0;
    for (const int position : std::as_const(chosen)) {
        if (progress)
            progress(ValuesStep::Reading, read++, chosen.size());
        const QString name = list.Names()[position];
        const QString fileName = list.FileNameAt(position);
        QString listRefusal = fileName.isEmpty() ? tr("в списке у конфигурации нет файла") : QString();
        if (listRefusal.isEmpty())
            listRefusal = FolderInFileNameProblem(fileName);
        if (!listRefusal.isEmpty()) {
            ConfigurationValues &file = files_.emplace_back();
            file.names = {name};
            file.refusal = listRefusal;
            continue;
        }
        const QString path = list.AircraftPathAt(position);
        quint64 links = 1;
        const QString key = FileKey(path, links);
        const auto known = byFile.constFind(key);
        if (known != byFile.cend()) {
            files_[*known].names.append(name);
            continue;
        }
        byFile.insert(key, files_.size());
        ConfigurationValues &file = files_.emplace_back();
        file.names = {name};
        file.file = path;
        Plan(file, values_, links);
    }
}

qsizetype ValuesPlan::Changing() const
{
    return std::count_if(files_.begin(), files_.end(),
                         [](const ConfigurationValues &file) { return !file.Refused() && file.changing > 0; });
}

bool ValuesPlan::AnyRefused() const
{
    return !unknown_.isEmpty() ||
           std::any_of(files_.begin(), files_.end(), [](const ConfigurationValues &file) { return file.Refused(); });
}

bool ValuesReport::AllWritten() const
{
    return failure.isEmpty() && unknown.isEmpty() && std::all_of(files.begin(), files.end(), [](const File &file) {
               return file.outcome == Outcome::Changed || file.outcome == Outcome::Equal;
           });
}

ValuesReport WriteValues(const ValuesPlan &plan, Backups &backups, const ValuesWrite &write)
{
    const auto goOn = [&](ValuesStep step, qsizetype done, qsizetype total) {
        return !write.progress || write.progress(step, done, total);
    };
    const auto written = [&](const QString &file) {
        if (write.written)
            write.written(file);
    };
    ValuesReport report;
    report.unknown = plan.Unknown();
    QList<qsizetype> changing;
    for (const ConfigurationValues &file : plan.Files()) {
        Outcome outcome = Outcome::NotWritten;
        if (file.Refused())
            outcome = Outcome::Refused;
        else if (file.HoldsAll())
            outcome = Outcome::Equal;
        else
            changing.append(report.files.size());
        report.files.append({file.names, file.file, outcome, file.changing, file.refusal});
    }
    if (plan.AnyRefused()) {
        report.failure = ValuesPlan::tr("ни один файл не записан: записать можно только все сразу");
        return report;
    }
    if (changing.isEmpty())
        return report;

    // What killed writes left beside the files is looked for once for all of them: a look at
    // each write would list the folder again for every file.
    QStringList toWrite;
    for (const qsizetype i : std::as_const(changing))
        toWrite.append(plan.Files()[i].file);
    RemoveWriteLeftoversOf(toWrite);

    // Each file's new bytes beside it first, so that a file that cannot take them stops the
    // command before anything is kept or replaced. Each is written as it was read: bytes it
    // holds since then are somebody's, and the copy would not hold them.
    FileGroup group;
    for (const qsizetype i : std::as_const(changing)) {
        if (!goOn(ValuesStep::Writing, group.Size(), changing.size())) {
            report.failure = Stopped();
            return report;
        }
        const ConfigurationValues &file = plan.Files()[i];
        QString why;
        const auto now = ReadFileBytes(file.file, why);
        if (!now)
            why = ValuesPlan::tr("файл не читается (%1)").arg(why);
        else if (*now != file.original)
            why = ValuesPlan::tr("файл изменился после того, как его прочитали");
        else if (const auto error = group.Stage(file.file, file.edited))
            why = *error;
        if (!why.isEmpty()) {
            FailFile(report, i, why);
            return report;
        }
    }

    QList<Backups::ReadFile> kept;
    for (const qsizetype i : std::as_const(changing)) {
        const ConfigurationValues &file = plan.Files()[i];
        kept.append({.file = file.file, .bytes = file.original, .simulatorFile = file.file == write.simulatorFile});
    }
    QStringList copies;
    try {
        copies = backups.KeepAll(kept, write.reason);
    } catch (const Exception &e) {
        report.failure = e.Message();
        return report;
    }
    // The copies and their list are on the disk: now the new bytes, all with one flush.
    if (const auto failure = group.Flush()) {
        FailFile(report, changing[failure->index], failure->reason);
        return report;
    }
    if (!goOn(ValuesStep::Writing, changing.size(), changing.size())) {
        report.failure = Stopped();
        return report;
    }

    qsizetype done = 0;
    for (; done < changing.size(); ++done) {
        goOn(ValuesStep::Placing, done, changing.size());
        if (const auto error = group.Place(done)) {
            FailFile(report, changing[done], *error);
            break;
        }
        report.files[changing[done]].outcome = Outcome::Changed;
        written(plan.Files()[changing[done]].file);
    }
    group.FlushFolders();
    if (report.failure.isEmpty())
        return report;

    // All or nothing: what this command wrote goes back to the bytes its copies hold.
    for (qsizetype i = done - 1; i >= 0; --i) {
        const ConfigurationValues &file = plan.Files()[changing[i]];
        ValuesReport::File &reported = report.files[changing[i]];
        if (const auto error = WriteFileAtomically(file.file, file.original, Leftovers::RemovedAlready)) {
            reported.outcome = Outcome::NotPutBack;
            reported.reason =
                ValuesPlan::tr("не удалось вернуть как был (%1); его копия: \"%2\"").arg(*error, copies[i]);
            continue;
        }
        reported.outcome = Outcome::PutBack;
        written(file.file);
    }
    return report;
}
