#pragma once

struct TunedKey;
class TCSpinEdit;

// Gives the field the key's range, step and initial value.
void SetUpTunedField(TCSpinEdit &field, const TunedKey &key);
