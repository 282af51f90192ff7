#pragma once

// The windows are laid out for 8-point Tahoma. Windows has it; elsewhere the copy that
// Wine's fonts package ships is loaded, since a wider stand-in cuts the captions.
void LoadTahomaWhereMissing();
