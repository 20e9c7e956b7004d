#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

// One child process on the slave side of a pseudo-terminal, so that the
// console meets a real terminal; the test types on the master side.
class TerminalChild {
 public:
  explicit TerminalChild(const std::function<int()>& body) {
    // A terminal of the usual size, so that a line editor lays out lines
    // as it would for a person.
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    EXPECT_EQ(tcgetattr(slave_, &initial_), 0);
    int errors[2];
    EXPECT_EQ(pipe(errors), 0);
    // What the test program wrote to a buffered standard output so far
    // would otherwise be written a second time by the child, onto the
    // terminal, when its console first flushes.
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(errors[1], STDERR_FILENO);
      close(master_);
      _exit(body());
    }
    close(errors[1]);
    errors_ = errors[0];
  }
  ~TerminalChild() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
    close(errors_);
  }

  // Reads the terminal's output until the text comes after what an earlier
  // wait found (or 10 s pass), so that a prompt asked twice is waited for
  // twice.
  bool WaitFor(const std::string& text) {
    std::size_t at = std::string::npos;
    for (int round = 0; round < 1000; ++round) {
      at = output_.find(text, seen_);
      if (at != std::string::npos) break;
      ReadOutput(10);
    }
    if (at == std::string::npos) return false;
    seen_ = at + text.size();
    return true;
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Waits for the child to end, reading its output meanwhile so that it
  // never blocks on a full terminal; one that has not ended after 10 s is
  // killed and the test fails.
  int Wait() {
    int status = 0;
    for (int round = 0; round < 1000; ++round) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        waited_ = true;
        ReadOutput(0);
        return status;
      }
      ReadOutput(10);
    }
    ADD_FAILURE() << "the program did not end; its output:\n" << output_;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    waited_ = true;
    ReadOutput(0);
    return status;
  }
  const std::string& Output() const { return output_; }
  // What the program wrote on stderr so far, without waiting for more.
  std::string Errors() const {
    fcntl(errors_, F_SETFL, O_NONBLOCK);
    std::string text;
    char chunk[256];
    ssize_t n;
    while ((n = read(errors_, chunk, sizeof chunk)) > 0)
      text.append(chunk, static_cast<std::size_t>(n));
    return text;
  }
  void Kill(int signal) const { kill(pid_, signal); }
  termios Mode() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }
  // Puts the terminal back in the mode it had at the start, as a shell
  // does when one of its jobs stops.
  void ResetMode() const { tcsetattr(slave_, TCSANOW, &initial_); }
  // Waits until the terminal's mode is as wanted (or 10 s pass), reading
  // the output meanwhile.
  bool WaitForMode(const std::function<bool(const termios&)>& wanted) {
    for (int round = 0; round < 1000; ++round) {
      if (wanted(Mode())) return true;
      ReadOutput(10);
    }
    return wanted(Mode());
  }
  // How many typed bytes wait in the terminal for a reader: what a shell
  // would read after the program.
  // Counted with line mode off, so that a part line counts as well.
  int PendingInput() const {
    termios now = Mode();
    termios bytes = now;
    bytes.c_lflag &= static_cast<tcflag_t>(~ICANON);
    tcsetattr(slave_, TCSANOW, &bytes);
    int pending = 0;
    ioctl(slave_, FIONREAD, &pending);
    tcsetattr(slave_, TCSANOW, &now);
    return pending;
  }
  // The mode the terminal is left in equals the one it had.
  void ExpectModeRestored() const {
    termios now{};
    ASSERT_EQ(tcgetattr(slave_, &now), 0);
    EXPECT_EQ(now.c_lflag, initial_.c_lflag);
    EXPECT_EQ(now.c_iflag, initial_.c_iflag);
    EXPECT_TRUE(now.c_lflag & ICANON);
    EXPECT_TRUE(now.c_lflag & ECHO);
  }

 private:
  void ReadOutput(int milliseconds) {
    pollfd master{master_, POLLIN, 0};
    while (poll(&master, 1, milliseconds) > 0 && (master.revents & POLLIN)) {
      char chunk[256];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) break;
      output_.append(chunk, static_cast<std::size_t>(n));
      milliseconds = 0;
    }
  }

  int master_ = -1;
  int slave_ = -1;
  int errors_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
  std::size_t seen_ = 0;
  termios initial_{};
  std::string output_;
};
