#pragma once

#include <string>

// What a signal that ends the program undoes before it does: the terminal's
// mode (key mode or the line editor's), and the temporary files of the
// writes under way. SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGPIPE get a
// handler that restores the terminal, removes the held temporary files and
// raises the signal again, which then ends the program as it would have
// without the handler. SIGABRT, SIGSEGV, SIGBUS and SIGFPE restore the
// terminal and remove the held files too, then take the action they had
// before (the default's core dump, or a checker's report). A signal that is ignored when the
// handler is installed stays ignored.
//
// Job control: SIGTSTP (Ctrl-Z) gives the terminal back before the program
// stops, and takes it again when the program goes on; SIGCONT after any
// stop takes it again as well.

// Installs the handlers; later calls do nothing.
void InstallSignalCleanup();

// What the handler calls first to put the terminal back: a function that is
// safe in a signal handler, or nullptr for none. The console sets it when it
// saves the terminal's mode.
void SetSignalRestore(void (*restore)());

// What a stop and the continue after it call: the first gives the terminal
// back in its saved mode and remembers the mode in use, the second puts
// that mode back. Both must be safe in a signal handler; nullptr for none.
void SetSignalStop(void (*beforeStop)(), void (*afterContinue)());

// How many temporary files may be held at once: a graph being saved while
// the picture files wait for the end of the run.
inline constexpr int MaxHeldFiles = 8;

// Creates a file from the mkstemp template, whose trailing XXXXXX it
// replaces, and holds it for removal by the handler until
// ReleaseTemporaryFile(slot). The descriptor, or -1 with errno set (EMFILE
// when MaxHeldFiles are held already).
int CreateHeldTemporaryFile(std::string& nameTemplate, int& slot);

// The file held in slot is no longer the handler's to remove: it has been
// renamed or removed.
void ReleaseTemporaryFile(int slot);
