/*
 * Puts the text of a tuned value through the StoredValue and ShownValue steps its field uses, and
 * words any difference as a note: what is wrong with the value, then what will be written in its
 * place and when.
 */
#include "aircraft/TunedValueNotes.h"

#include "aircraft/TunedKeys.h"
#include "settings/IntegerText.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TunedValueNotes)
};

}  // namespace

std::optional<TunedValueNote> NoteOnTunedValue(const QString &section, const QString &key,
                                               const std::optional<QString> &value)
{
    const std::optional<TunedKey> tuned = TunedKeys::FindTunedKey(section, key);
    if (!tuned || !value)
        return std::nullopt;
    // The same two steps as the read that fills the key's field.
    const int stored = TunedKeys::StoredValue(*tuned, value);
    const int shown = TunedKeys::ShownValue(*tuned, stored);
    const bool isNumber = IntegerFromText(*value).has_value();
    // A number passes without a note only if ShownValue leaves it alone: with stored 1200 and
    // shown 999 the note says 999. Text that holds no integer gets a note whatever the two values
    // are.
    if (isNumber && shown == stored)
        return std::nullopt;

    TunedValueNote note;
    note.written = shown;
    note.writtenAtStart = tuned->key == TunedKeys::kVertexLevel.key || tuned->key == TunedKeys::kPanRate.key;
    const QString what = isNumber ? Texts::tr("вне диапазона %1–%2").arg(tuned->minValue).arg(tuned->maxValue)
                                  : Texts::tr("не читается как число");
    const QString effect = note.writtenAtStart ? Texts::tr("при старте будет %1").arg(shown)
                                               : Texts::tr("в окне \"Доп. настройки\" будет %1").arg(shown);
    note.text = what + QStringLiteral(": ") + effect;
    return note;
}
