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
// A crash: the terminal is put back, then the action found at installation
// runs (a sanitizer's report, or the default core dump).
constexpr int CrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE};

// Plain data only: the signal handler reads it. The name is copied in
// before the file is marked held, so the handler never meets half a name.
struct HeldFile {
  char Name[PATH_MAX] = {};
  volatile std::sig_atomic_t Held = 0;
};

HeldFile heldFiles[MaxHeldFiles];
bool installed = false;
void (*volatile restoreTerminal)() = nullptr;
void (*volatile stopTerminal)() = nullptr;
void (*volatile continueTerminal)() = nullptr;
// The crash signals' actions before ours, by signal number.
struct sigaction crashActions[NSIG];

void RemoveHeldFiles() {
  for (const HeldFile& file : heldFiles) {
    if (file.Held) unlink(file.Name);
  }
}

void CleanUpAndReraise(int signal) {
  if (restoreTerminal) restoreTerminal();
  RemoveHeldFiles();
  // SA_RESETHAND has put the default action back; the signal is blocked
  // until this handler returns, and then ends the process as it would have.
  raise(signal);
}

void RestoreAndCrash(int signal, siginfo_t* info, void*) {
  if (restoreTerminal) restoreTerminal();
  // A crash leaves no temporary file beside the file it was to replace.
  RemoveHeldFiles();
  sigaction(signal, &crashActions[signal], nullptr);
  // A fault comes again when the handler returns, now to the action before
  // ours; a signal that was sent must be sent again.
  if (info->si_code <= 0) raise(signal);
}

// Stops as the default action would, with the terminal given back meanwhile.
void StopWithTheTerminalBack(int signal) {
  const int savedErrno = errno;
  if (stopTerminal) stopTerminal();
  struct sigaction ours {};
  sigaction(signal, nullptr, &ours);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal, &stop, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  raise(signal);
  // The stop comes as soon as the signal is let through, and this goes on
  // after the continue. A program whose process group has no shell to
  // continue it is not stopped at all, and gets no SIGCONT: the terminal is
  // taken again here for it.
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  sigaction(signal, &ours, nullptr);
  if (continueTerminal) continueTerminal();
  errno = savedErrno;
}

// After any stop, SIGSTOP included, the shell may have set the terminal's
// mode back to its own.
void TakeTheTerminalAgain(int) {
  const int savedErrno = errno;
  if (continueTerminal) continueTerminal();
  errno = savedErrno;
}

void InstallHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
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
    InstallHandler(signal, CleanUpAndReraise, SA_RESETHAND);
  }
  for (const int signal : CrashSignals) {
    sigaction(signal, nullptr, &crashActions[signal]);
    if (crashActions[signal].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_sigaction = RestoreAndCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  // A shell without job control starts its children with SIGTSTP ignored.
  struct sigaction oldStop {};
  sigaction(SIGTSTP, nullptr, &oldStop);
  if (oldStop.sa_handler != SIG_IGN) {
    // Without SA_RESTART: a read waiting for a key returns after the
    // continue, so that the console can show its question again.
    InstallHandler(SIGTSTP, StopWithTheTerminalBack, 0);
  }
  InstallHandler(SIGCONT, TakeTheTerminalAgain, SA_RESTART);
}

void SetSignalRestore(void (*restore)()) { restoreTerminal = restore; }

void SetSignalStop(void (*beforeStop)(), void (*afterContinue)()) {
  stopTerminal = beforeStop;
  continueTerminal = afterContinue;
}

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
