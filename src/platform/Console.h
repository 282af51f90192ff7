#pragma once

#include <QString>

// Standard output and error of the command line. A Windows GUI program has no console of its
// own and is not given its parent's: its texts would reach no one.
namespace Console {

// Connects standard output and error that lead nowhere to the console the program was started
// from. Returns whether standard output reaches a console or a file: false on Windows when
// the program was started without a console (from a shortcut, by "Open with").
bool AttachToParent();

// Lets go of the console attached to: a window attached to one would end with it when the
// user closes it.
void DetachFromParent();

enum class Stream { Output, Error };

// Writes the text and a line break, in Unicode, and flushes it at once.
void WriteLine(Stream stream, const QString &text);

// Whether standard error is a terminal (on Windows a console) that a person watches, not a
// file or a pipe: only there does a line of progress belong.
bool ErrorIsTerminal();

// Writes text over the line of standard error that the last status wrote, without a line
// break; an empty text clears that line. For a terminal only (see ErrorIsTerminal).
void WriteStatus(const QString &text);

}  // namespace Console
