#pragma once

// How the windows meet screens of more than 96 pixels per inch. Call before the application
// object is made.
void ChooseScreenScaling();

// The option for Qt's windows platform plugin that this system needs, or nullptr for Qt's
// own choice. Given to the application object as "-platform <option>".
const char *WindowsPlatformOption();
