#pragma once

// The terminal's mode, kept in one place. The mode found when the console
// opened is saved once; the console switches to key mode (no line editing,
// no echo) while it waits for keys and back for lines. RestoreTerminal puts
// the saved mode back; it is idempotent and safe in a signal handler, and
// runs at exit and on the signals of the signal cleanup (SignalCleanup.h).
// A stop (Ctrl-Z) gives the terminal back in the saved mode, and the
// continue takes the mode in use again, the line editor's as well.

// Saves the mode of the terminal on fd and installs the restoring paths;
// false when fd is no terminal. Later calls keep the first saved mode.
bool SaveTerminalMode(int fd);
// Keys without echo, one at a time; output is processed as before.
void EnterKeyMode();
// The saved mode again: lines with echo.
void LeaveKeyMode();
// Marks the terminal as lent to the line editor, which sets a mode of its
// own while it reads, so that a signal meanwhile still restores the saved
// mode. The editor hands it back with RestoreTerminal.
void LendTerminal();
void RestoreTerminal();
// True once after the program was continued from a stop: what was on the
// screen may be gone, and the question under way is best shown again.
bool TakeContinued();
// Sleeps until fd has input to read; true, at once, when the program was
// continued from a stop since the last look, even one that came just
// before the sleep, so that no continue goes unnoticed.
bool WaitForTypingOrContinue(int fd);
// Drops what was typed and not read yet, so that it never reaches the
// shell after the program.
void DiscardTypedAhead();
