#pragma once

// The windows are Russian on every system, and so are Qt's own parts of them: the buttons of
// message boxes and dialogs, the editing menu of text fields, the file dialog. Loads Qt's
// Russian translations (qtbase_ru.qm) from translations/ beside the executable, where the
// Windows program ships them, or else from Qt's own folder (Debian's qt6-translations-l10n),
// and makes Russian the default locale. Call it once the application object exists.
// Returns whether the translations were found; without them Qt's texts stay English.
bool UseRussianForQt();
