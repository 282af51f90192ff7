#pragma once

#include <QString>
#include <optional>

// Whether a window can be shown as far as the environment tells. On Linux Qt needs the
// display server it is set to use, named in the environment; without one it ends the program
// as soon as the GUI application object is made, so the program asks first.
bool CanShowWindows();

// Connects to the display servers named for the platform plugins that Qt would try, in turn
// and as Qt would, and disconnects at once: Qt ends the program as well when the server named
// does not answer (a DISPLAY left from a closed session, an X server that has ended), so a
// program about to show a window asks first. Nothing when Qt will have a display (one
// answers, or Qt needs none: Windows, offscreen); otherwise the variables that named servers,
// with their values ("DISPLAY=:99"), empty when none did.
std::optional<QString> UnansweredDisplays();
