#pragma once

#include "aircraft/ConfigurationValues.h"
#include "settings/IniFile.h"

#include <QList>
#include <QString>

class ValuesPlan;
struct ValuesReport;

// What the windows say about values set in many configurations: the values, the question
// before they are written and the report after. A list of names is cut at a screenful and the
// rest counted.
namespace ValuesMessages {

// The values, as "[SECTION] KEY=VALUE", a few of them and the rest counted.
QString Values(const QList<TIniFile::Change> &values);

// Before the write: the configurations that change, with the keys changing in each, and
// those that hold the values already.
QString Question(const ValuesPlan &plan);

// How far the command has come, as its progress window and its line on a terminal say it.
QString Progress(ValuesStep step, qsizetype done, qsizetype total);

struct Report {
    bool complete = false;  // every file holds the values now
    QString text;
    QString details;  // every name, when the text had to leave some out; empty otherwise
};

// After the write: what stopped it, if anything; the configurations changed, those that held
// the values already, and those not written or put back, each with its reason.
Report Done(const ValuesReport &report);

}  // namespace ValuesMessages
