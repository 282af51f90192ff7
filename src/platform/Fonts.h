#pragma once

class QWidget;

// The windows are laid out for 8-point Tahoma. Windows has it; elsewhere the copy that
// Wine's fonts package ships is loaded, since a wider stand-in cuts the captions.
void LoadTahomaWhereMissing();

// Each label of window keeps its place and grows to the right when its text is wider, in
// the font as this system draws it, than the width it was laid out with; none shrinks.
// Labels have no frame, so only a cut text would show the difference.
void WidenLabelsToTheirText(QWidget &window);
