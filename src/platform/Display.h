#pragma once

// Whether a window can be shown. On Linux Qt needs the display server it is set to use,
// named in the environment; without one it ends the program as soon as the GUI application
// object is made, so the program asks first.
bool CanShowWindows();
