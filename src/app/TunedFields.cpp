/*
 * Sets the limits before the initial value, which thus meets the key's own range.
 */
#include "app/TunedFields.h"

#include "aircraft/TunedKeys.h"
#include "app/controls/SpinEdit.h"

void SetUpTunedField(TCSpinEdit &field, const TunedKey &key)
{
    field.SetMinValue(key.minValue);
    field.SetMaxValue(key.maxValue);
    field.SetIncrement(key.increment);
    field.SetValue(key.initialValue);
}
