#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "platform/RunTimeError.h"
#include "platform/TerminalConsole.h"

namespace {

// One child process on the slave side of a pseudo-terminal, so that the
// console meets a real terminal; the test types on the master side.
class TerminalChild {
 public:
  explicit TerminalChild(const std::function<int()>& body) {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(tcgetattr(slave_, &initial_), 0);
    int errors[2];
    EXPECT_EQ(pipe(errors), 0);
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

  // Reads the terminal's output until it holds the text (or 10 s pass).
  bool WaitFor(const std::string& text) {
    for (int round = 0; round < 1000 && output_.find(text) == std::string::npos; ++round) {
      ReadOutput(10);
    }
    return output_.find(text) != std::string::npos;
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    ReadOutput(0);
    return status;
  }
  const std::string& Output() const { return output_; }
  std::string Errors() const {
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
  termios initial_{};
  std::string output_;
};

TEST(TerminalConsole, KeysWithoutEchoLinesWithEchoAndTheModeRestoredAtTheEnd) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("key? ");
    const char key = console->ReadKey();
    console->Write(std::string("[") + key + "]\nline? ");
    const std::string line = console->ReadLine();
    console->Write("<" + line + ">\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("key? "));
  child.Type("x");
  ASSERT_TRUE(child.WaitFor("line? "));
  child.Type("hello\n");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(child.Output(), "key? [x]\r\nline? hello\r\n<hello>\r\n");
  child.ExpectModeRestored();
}

TEST(TerminalConsole, ReturnIs13AndKeyPressedLeavesTheKey) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("ready\n");
    while (!console->KeyPressed()) {
    }
    const char first = console->ReadKey();
    const char second = console->ReadKey();
    console->Write(std::to_string(first) + " " + std::to_string(second) + "\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("ready"));
  child.Type("\ra");
  child.Wait();
  EXPECT_NE(child.Output().find("13 97"), std::string::npos) << child.Output();
  child.ExpectModeRestored();
}

// In key mode the terminal hands RETURN over as typed, a carriage return,
// not translated into a line feed: the key read sees the terminal's bytes.
TEST(TerminalConsole, KeyModeTranslatesNothingSoReturnArrivesAs13) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->KeyPressed();
    console->Write("ready\n");
    console->KeyPressed();
    unsigned char raw = 0;
    if (read(STDIN_FILENO, &raw, 1) != 1) return 1;
    console->Write("raw " + std::to_string(raw) + "\n");
    const char key = console->ReadKey();
    console->Write("key " + std::to_string(key) + "\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("ready"));
  const termios keyMode = child.Mode();
  EXPECT_FALSE(keyMode.c_iflag & (ICRNL | INLCR | IGNCR));
  EXPECT_FALSE(keyMode.c_lflag & (ICANON | ECHO));
  EXPECT_TRUE(keyMode.c_lflag & ISIG);
  child.Type("\r");
  ASSERT_TRUE(child.WaitFor("raw 13"));
  child.Type("\r");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(child.Output().find("key 13"), std::string::npos) << child.Output();
  child.ExpectModeRestored();
}

TEST(TerminalConsole, ModeRestoredAfterARunTimeError) {
  TerminalChild child([] {
    auto console = OpenConsole();
    try {
      // Key mode is on while the program polls for a key.
      console->KeyPressed();
      console->Write("partial dialogue");
      RaiseRunTimeError(NotANumber, "NewGraph");
    } catch (const RunTimeError& error) {
      return ReportRunTimeError(error);
    }
    return 0;
  });
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 106);
  EXPECT_EQ(child.Errors(), "Runtime error 106 at NewGraph.\n");
  EXPECT_EQ(child.Output(), "partial dialogue");
  child.ExpectModeRestored();
}

TEST(TerminalConsole, ModeRestoredWhenTheProgramExitsInKeyMode) {
  TerminalChild child([] {
    // Left open on purpose: exit runs no destructor of it.
    static auto console = OpenConsole().release();
    console->KeyPressed();
    std::exit(0);
    return 0;
  });
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

// A program in key mode that waits for a key; no core file when a signal
// ends it.
int WaitForAKey() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  auto console = OpenConsole();
  // Key mode is on before the text that the test waits for is out.
  console->KeyPressed();
  console->Write("waiting\n");
  console->ReadKey();
  return 0;
}

TEST(TerminalConsole, ModeRestoredAfterSignals) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TerminalChild child(WaitForAKey);
    ASSERT_TRUE(child.WaitFor("waiting"));
    EXPECT_FALSE(child.Mode().c_lflag & ECHO);
    child.Kill(signal);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    child.ExpectModeRestored();
  }
}

// The interrupt and quit keys typed while a key is awaited.
TEST(TerminalConsole, ModeRestoredAfterTheSignalKeys) {
  for (const auto& [key, signal] : {std::pair{'\x03', SIGINT}, std::pair{'\x1c', SIGQUIT}}) {
    SCOPED_TRACE(signal);
    TerminalChild child(WaitForAKey);
    ASSERT_TRUE(child.WaitFor("waiting"));
    child.Type(std::string(1, key));
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    child.ExpectModeRestored();
  }
}

// What a program writes to a pipe, read as it comes.
class PipeReader {
 public:
  explicit PipeReader(int fd) : fd_(fd) {}
  ~PipeReader() { Close(); }

  // Reads until the text has come (or 10 s pass).
  bool WaitFor(const std::string& text) {
    for (int round = 0; round < 1000 && text_.find(text) == std::string::npos; ++round) {
      pollfd input{fd_, POLLIN, 0};
      if (poll(&input, 1, 10) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) break;
      text_.append(chunk, static_cast<std::size_t>(n));
    }
    return text_.find(text) != std::string::npos;
  }
  // The reader goes away, as a pager does when it is quit.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  std::string text_;
};

// treemap_relief at a terminal, its output piped to a reader that quits
// while the picture is shown: the closing line then meets a closed pipe in
// key mode.
TEST(TerminalProgram, OutputGoneInKeyModeEndsItByTheSignalWithTheTerminalRestored) {
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  TerminalChild child([output] {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    close(output[1]);
    signal(SIGPIPE, SIG_DFL);
    const std::string program = std::string(TREEMAP_BIN_DIR) + "/treemap_relief";
    const std::string dir = std::string(TREEMAP_EXAMPLES_DIR) + "/";
    execl(program.c_str(), program.c_str(), "--dir", dir.c_str(), "--headless", nullptr);
    return 127;
  });
  close(output[1]);
  PipeReader reader(output[0]);
  for (const auto& [prompt, keys] :
       {std::pair{"(C)ontinue\n", "m"}, std::pair{"load : ", "city_roads\n"},
        std::pair{"loaded.\n", " "}, std::pair{"modify nothing\n", "\r"},
        std::pair{"(C)ontinue\n", "c"}, std::pair{"origine : \n", "1"}}) {
    ASSERT_TRUE(reader.WaitFor(prompt)) << prompt;
    child.Type(keys);
  }
  ASSERT_TRUE(reader.WaitFor("No error\n"));
  // Key mode starts with the closing wait, a moment after the line.
  for (int i = 0; i < 500 && (child.Mode().c_lflag & ECHO); ++i) usleep(10000);
  EXPECT_FALSE(child.Mode().c_lflag & ECHO);
  reader.Close();
  child.Type("q");
  const int status = child.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  child.ExpectModeRestored();
}

}  // namespace
