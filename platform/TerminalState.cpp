#include "platform/TerminalState.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

// Which mode the terminal may be in besides the saved one.
enum ModeInUse : int { SavedMode, KeyMode, EditorMode };

// Plain data only: the signal handler reads it.
struct TerminalState {
  int Fd = -1;
  termios Saved{};
  volatile std::sig_atomic_t InUse = SavedMode;
};

TerminalState state;

// SIGQUIT too: Ctrl-\ reaches the program as a signal while keys are read.
constexpr int RestoringSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void RestoreAndReraise(int signal) {
  RestoreTerminal();
  // SA_RESETHAND has put the default action back; the signal is blocked
  // until this handler returns, and then ends the process as it would have.
  raise(signal);
}

void InstallRestoringPaths() {
  std::atexit(RestoreTerminal);
  for (const int signal : RestoringSignals) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    // A signal that the caller chose to ignore stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

bool SaveTerminalMode(int fd) {
  if (state.Fd >= 0) return state.Fd == fd;
  termios mode{};
  if (!isatty(fd) || tcgetattr(fd, &mode) != 0) return false;
  state.Saved = mode;
  state.Fd = fd;
  InstallRestoringPaths();
  return true;
}

void EnterKeyMode() {
  if (state.Fd < 0 || state.InUse == KeyMode) return;
  termios mode = state.Saved;
  // Signals stay on so that Ctrl-C still interrupts; Enter arrives as 13.
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  mode.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  // Marked first, so that a signal arriving in between still restores.
  state.InUse = KeyMode;
  // TCSANOW keeps what was typed ahead.
  if (tcsetattr(state.Fd, TCSANOW, &mode) != 0) state.InUse = SavedMode;
}

void LeaveKeyMode() { RestoreTerminal(); }

void LendTerminal() {
  if (state.Fd >= 0) state.InUse = EditorMode;
}

void RestoreTerminal() {
  if (state.Fd < 0 || state.InUse == SavedMode) return;
  tcsetattr(state.Fd, TCSANOW, &state.Saved);
  state.InUse = SavedMode;
}
