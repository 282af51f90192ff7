#pragma once

#include "settings/IniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Backups;
class ConfigurationList;

// Values set in many aircraft configurations by one command: a setting of the machine (the
// screen, the sound device, a joystick's axes) that every configuration must carry, since
// each is a whole copy of the simulator's file. Each file is read once, and written once with
// the chosen keys only, everything else byte for byte.

// "[SECTION]KEY=VALUE": the section between the brackets, the key up to the first "=", the
// value the rest as it is; nothing when the text is not of that form.
std::optional<TIniFile::Change> ParseSettingValue(const QString &text);

// How far a command on many files has come, for a person who waits: the step, and files done
// of total. Returning false asks the command to stop, which it does only while no file has
// been renamed into place; once the renames begin it goes on to the end.
enum class ValuesStep { Reading, Writing, Placing };
using ValuesProgress = std::function<bool(ValuesStep step, qsizetype done, qsizetype total)>;

// One file of the register, as a command that sets values in it finds it.
struct ConfigurationValues {
    QStringList names;  // the registered names whose file it is, in list order
    QString file;
    // The keys whose value the command changes (a missing key counts): none when the file
    // holds every value already.
    qsizetype changing = 0;
    QString refusal;  // why the file cannot be written; empty when it can

    QByteArray original;  // the bytes read
    QByteArray edited;    // with the values in

    bool Refused() const { return !refusal.isEmpty(); }
    bool HoldsAll() const { return !Refused() && changing == 0; }
};

// What one command would set where: every file of the names chosen, each once, however many
// names share it, in the order of the first of its names in the register.
class ValuesPlan {
    Q_DECLARE_TR_FUNCTIONS(ConfigurationValues)

public:
    // Reads the files of names, which must be registered (a name that is not is refused);
    // progress is told of each file read (what it returns does not stop the reading).
    ValuesPlan(const ConfigurationList &list, const QStringList &names, QList<TIniFile::Change> values,
               const ValuesProgress &progress = {});

    const QList<TIniFile::Change> &Values() const { return values_; }
    const QList<ConfigurationValues> &Files() const { return files_; }
    // The names that are not registered, as given.
    const QStringList &Unknown() const { return unknown_; }

    qsizetype Changing() const;  // files the command changes
    // An unknown name or a file that cannot be written: the command writes nothing.
    bool AnyRefused() const;

private:
    QList<TIniFile::Change> values_;
    QList<ConfigurationValues> files_;
    QStringList unknown_;
};

// What the command did with each file of its plan.
struct ValuesReport {
    enum class Outcome {
        Changed,     // written
        Equal,       // held every value already: not written
        Refused,     // could not be written: reason says why
        NotWritten,  // another file stopped the command before this one was written
        PutBack,     // written, then put back as it was when another file stopped the command
        NotPutBack,  // written, and could not be put back: reason says why and where its copy is
    };
    struct File {
        QStringList names;
        QString file;
        Outcome outcome;
        qsizetype keys = 0;  // changed keys
        QString reason;
    };
    QList<File> files;
    QStringList unknown;  // names that are not registered
    QString failure;      // what stopped the command once it had begun; empty when nothing did

    // Every file of the command holds the values now.
    bool AllWritten() const;
};

// How one command writes a plan, beside the plan itself.
struct ValuesWrite {
    QString reason;  // why the copies are kept
    // The plan's file that is the simulator's, if any: its first copy is kept for good.
    QString simulatorFile;
    // Runs after each file written or put back, with its path (the record of the last start
    // learns the simulator's file's bytes).
    std::function<void(const QString &file)> written;
    // Told of each file written and renamed; stopped by it before the renames, the command
    // reports that no file was written.
    ValuesProgress progress;
};

// Writes the plan's files, all or none. A plan with a refusal writes nothing. Otherwise each
// file's new bytes are written beside it, a copy of every file to change is kept (one write
// of the backups' list), and the new files are renamed into place; when one cannot be, those
// renamed are put back from the bytes their copies hold and the report names the file and
// the reason.
ValuesReport WriteValues(const ValuesPlan &plan, Backups &backups, const ValuesWrite &write);
