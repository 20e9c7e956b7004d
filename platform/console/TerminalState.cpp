#include "platform/console/TerminalState.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/system/SignalCleanup.h"

namespace {

// Which mode the terminal may be in besides the saved one.
enum ModeInUse : int { SavedMode, KeyMode, EditorMode };

// Plain data only: the signal handlers read it.
struct TerminalState {
  int Fd = -1;
  termios Saved{};
  volatile std::sig_atomic_t InUse = SavedMode;
  // The mode in use when it is not the saved one: key mode as set, the
  // editor's as found at a stop. Known only once one of the two has set it.
  termios Used{};
  volatile std::sig_atomic_t UsedKnown = 0;
  volatile std::sig_atomic_t Continued = 0;
};

TerminalState state;

void GiveBackForAStop() {
  if (state.Fd < 0 || state.InUse == SavedMode) return;
  if (state.InUse == EditorMode && tcgetattr(state.Fd, &state.Used) == 0) state.UsedKnown = 1;
  tcsetattr(state.Fd, TCSANOW, &state.Saved);
}

void TakeAgainAfterAStop() {
  if (state.Fd < 0) return;
  state.Continued = 1;
  if (state.InUse == SavedMode || !state.UsedKnown) return;
  tcsetattr(state.Fd, TCSANOW, &state.Used);
}

void InstallRestoringPaths() {
  std::atexit(RestoreTerminal);
  SetSignalRestore(RestoreTerminal);
  SetSignalStop(GiveBackForAStop, TakeAgainAfterAStop);
  InstallSignalCleanup();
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
  // Marked first, so that a signal arriving in between still restores, and
  // a stop in between takes key mode again.
  state.UsedKnown = 0;
  state.Used = mode;
  state.UsedKnown = 1;
  state.InUse = KeyMode;
  // TCSANOW keeps what was typed ahead.
  if (tcsetattr(state.Fd, TCSANOW, &mode) != 0) state.InUse = SavedMode;
}

void LeaveKeyMode() { RestoreTerminal(); }

void LendTerminal() {
  if (state.Fd < 0) return;
  // The editor's mode is its own until a stop finds it.
  state.UsedKnown = 0;
  state.InUse = EditorMode;
}

void RestoreTerminal() {
  if (state.Fd < 0 || state.InUse == SavedMode) return;
  tcsetattr(state.Fd, TCSANOW, &state.Saved);
  state.InUse = SavedMode;
}

bool TakeContinued() {
  if (!state.Continued) return false;
  state.Continued = 0;
  return true;
}

bool WaitForTypingOrContinue(int fd) {
  // The stop and the continue are held back from the look at the flag
  // until the sleep, which lets them through as it starts.
  sigset_t jobSignals;
  sigemptyset(&jobSignals);
  sigaddset(&jobSignals, SIGTSTP);
  sigaddset(&jobSignals, SIGCONT);
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &jobSignals, &old);
  bool continued = TakeContinued();
  if (!continued) {
    sigset_t during = old;
    sigdelset(&during, SIGTSTP);
    sigdelset(&during, SIGCONT);
    pollfd input{fd, POLLIN, 0};
    ppoll(&input, 1, nullptr, &during);
    continued = TakeContinued();
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return continued;
}

void DiscardTypedAhead() {
  if (state.Fd >= 0) tcflush(state.Fd, TCIFLUSH);
}
