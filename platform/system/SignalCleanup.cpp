#include "platform/system/SignalCleanup.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

// SIGQUIT too: Ctrl-\ reaches the program as a signal while keys are read.
// SIGPIPE: output to a reader that has gone ends the program, in key mode
// as well.
constexpr int CleanupSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};

// Plain data only: the signal handler reads it. The name is copied in
// before the file is marked held, so the handler never meets half a name.
struct HeldFile {
  char Name[PATH_MAX] = {};
  volatile std::sig_atomic_t Held = 0;
};

HeldFile heldFiles[MaxHeldFiles];
bool installed = false;
void (*volatile restoreTerminal)() = nullptr;

void CleanUpAndReraise(int signal) {
  if (restoreTerminal) restoreTerminal();
  for (const HeldFile& file : heldFiles) {
    if (file.Held) unlink(file.Name);
  }
  // SA_RESETHAND has put the default action back; the signal is blocked
  // until this handler returns, and then ends the process as it would have.
  raise(signal);
}

sigset_t CleanupSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : CleanupSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void InstallSignalCleanup() {
  if (installed) return;
  installed = true;
  for (const int signal : CleanupSignals) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    // A signal that the caller chose to ignore stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = CleanUpAndReraise;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

void SetSignalRestore(void (*restore)()) { restoreTerminal = restore; }

int CreateHeldTemporaryFile(std::string& nameTemplate, int& slot) {
  if (nameTemplate.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  InstallSignalCleanup();
  // The signals wait while the file is created and held, so that none
  // ends the program between the two and leaves the file behind.
  const sigset_t cleanup = CleanupSignalSet();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &cleanup, &old);
  HeldFile* const free = std::find_if(std::begin(heldFiles), std::end(heldFiles),
                                      [](const HeldFile& file) { return !file.Held; });
  int fd = -1;
  int error = EMFILE;
  if (free != std::end(heldFiles)) {
    fd = mkstemp(nameTemplate.data());
    error = errno;
  }
  if (fd >= 0) {
    std::copy(nameTemplate.begin(), nameTemplate.end(), free->Name);
    free->Name[nameTemplate.size()] = '\0';
    free->Held = 1;
    slot = static_cast<int>(free - heldFiles);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return fd;
}

void ReleaseTemporaryFile(int slot) {
  if (slot >= 0 && slot < MaxHeldFiles) heldFiles[slot].Held = 0;
}
