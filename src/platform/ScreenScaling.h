#pragma once

// How the windows meet screens of more than 96 pixels per inch. Call before the application
// object is made.
void ChooseScreenScaling();
