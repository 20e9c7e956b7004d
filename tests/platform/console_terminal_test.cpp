#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/TerminalConsole.h"
#include "platform/system/RunTimeError.h"
#include "support/TerminalChild.h"

namespace {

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

namespace {

// Reads lines after the prompt "line? " and writes each back as <line>,
// until an empty line; ends with 0 when the console took itself to be
// interactive.
int EchoLines(std::vector<std::string> completions = {}) {
  auto console = OpenConsole();
  for (;;) {
    console->Write("line? ");
    console->SetCompletions(completions);
    const std::string line = console->ReadLine();
    if (line.empty()) break;
    console->Write("<" + line + ">\n");
  }
  return console->Interactive() ? 0 : 3;
}

// Types each line's keys once its prompt is out; the lines must arrive as
// expected.
void ExpectLinesArrive(TerminalChild& child,
                       const std::vector<std::pair<std::string, std::string>>& typed) {
  for (const auto& [keys, line] : typed) {
    ASSERT_TRUE(child.WaitFor("line? ")) << child.Output();
    child.Type(keys);
    ASSERT_TRUE(child.WaitFor("<" + line + ">")) << keys << "\n" << child.Output();
  }
  ASSERT_TRUE(child.WaitFor("line? "));
  child.Type("\r");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

TEST(TerminalConsole, LinesAreEditedWithTheCursorAndControlKeysAndComeBackWithUp) {
  TerminalChild child([] { return EchoLines(); });
  ExpectLinesArrive(child, {
                               {"helo\x1b[Dl\r", "hello"},                  // cursor left
                               {"ab\x1b[D\x1b[Dx\x1b[Cy\r", "xayb"},        // left and right
                               {"b\x1b[Ha\x1b[Fc\r", "abc"},                // Home and End
                               {"world\x01hello \x05!\r", "hello world!"},  // Ctrl-A, Ctrl-E
                               {"abcdef\x1b[D\x1b[D\x0b\r", "abcd"},        // Ctrl-K
                               // UTF-8 as the terminal sends it, one character to the editor.
                               {"Orl\xc3\xa9"
                                "ans\x1b[D\x1b[D\x1b[D\x7f\r",
                                "Orlans"},
                               {"Orl\xc3\xa9"
                                "ans\r",
                                "Orl\xc3\xa9"
                                "ans"},
                               {"one two\x15three\r", "three"},      // Ctrl-U
                               {"one two\x17three\r", "one three"},  // Ctrl-W
                               {"\x1b[A\x1b[A\r", "three"},          // Up, twice
                               {"\x1b[A\x1b[A\x1b[B!\r", "three!"},  // and Down
                           });
}

TEST(TerminalConsole, TabCompletesTheWholeLineToTheCandidatesOfThatLine) {
  TerminalChild child([] {
    return EchoLines({"city_roads", "company_email", "food_web", "New York"});
  });
  ExpectLinesArrive(child, {
                               {"fo\t\r", "food_web"},
                               {"New\t\r", "New York"},
                               // Two candidates begin so: Tab gives what they share.
                               {"ci\t\r", "city_roads"},
                               {"c\t\r", "c"},
                               {"zz\t\r", "zz"},
                           });
}

// Typed at a terminal while the output goes elsewhere, a line is read by
// the terminal's own line mode, where Tab completes nothing: it is dropped.
TEST(TerminalConsole, TabWhereTheOutputIsNoTerminalPutsNoTabInTheLine) {
  TerminalChild child([] {
    int output[2];
    if (pipe(output) != 0) return 4;
    auto console = OpenConsole(STDIN_FILENO, output[1]);
    for (;;) {
      std::fputs("line? ", stdout);
      std::fflush(stdout);
      console->SetCompletions({"food_web"});
      const std::string line = console->ReadLine();
      if (line.empty()) break;
      std::printf("<%s>\n", line.c_str());
      std::fflush(stdout);
    }
    return console->Interactive() ? 0 : 3;
  });
  ExpectLinesArrive(child, {{"fo\t\r", "fo"}, {"a\tb\r", "ab"}});
}

// Candidates whose shared beginning ends inside a character (É and È share
// their first byte, – and — their first two) complete to the last whole
// character they share.
TEST(TerminalConsole, TabCompletesToWholeCharactersWhereCandidatesShareBytesOfOne) {
  TerminalChild child([] {
    return EchoLines(
        {"Saint-\xC3\x89tienne", "Saint-\xC3\x88ze", "A\xE2\x80\x93x", "A\xE2\x80\x94y"});
  });
  ExpectLinesArrive(child, {
                               {"Sai\t!\r", "Saint-!"},
                               {"A\t!\r", "A!"},
                               {"Saint-\xC3\x89\t\r", "Saint-\xC3\x89tienne"},
                           });
}

TEST(TerminalConsole, CompletionsAreForgottenAfterTheirLine) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("first? ");
    console->SetCompletions({"food_web"});
    const std::string first = console->ReadLine();
    console->Write("second? ");
    const std::string second = console->ReadLine();
    console->Write("<" + first + "|" + second + ">\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("first? "));
  child.Type("f\t\r");
  ASSERT_TRUE(child.WaitFor("second? "));
  child.Type("f\t\r");
  child.Wait();
  EXPECT_NE(child.Output().find("<food_web|f>"), std::string::npos) << child.Output();
}

TEST(TerminalConsole, ARedrawnLineKeepsItsPrompt) {
  TerminalChild child([] { return EchoLines(); });
  ASSERT_TRUE(child.WaitFor("line? "));
  // Ctrl-L clears the screen and draws the line again.
  child.Type("abc\x0c");
  ASSERT_TRUE(child.WaitFor("line? abc")) << child.Output();
  child.Type("d\r");
  ASSERT_TRUE(child.WaitFor("<abcd>"));
  ASSERT_TRUE(child.WaitFor("line? "));
  child.Type("\r");
  child.Wait();
  child.ExpectModeRestored();
}

// A question after the screen was cleared: the clearing is written once,
// before the question, and is no part of the prompt the editor draws again.
TEST(TerminalConsole, AQuestionAfterAClearedScreenIsPromptedAsWritten) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("before\n");
    console->ClearScreen();
    console->Write("line? ");
    const std::string line = console->ReadLine();
    console->Write("<" + line + ">\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("line? "));
  child.Type("abc\x0c");
  ASSERT_TRUE(child.WaitFor("line? abc")) << child.Output();
  child.Type("\r");
  ASSERT_TRUE(child.WaitFor("<abc>"));
  child.Wait();
  const std::string& output = child.Output();
  EXPECT_EQ(output.find("before\r\n\x1b[H\x1b[2Jline? "), 0u) << output;
  EXPECT_EQ(output.find("^["), std::string::npos) << output;
  child.ExpectModeRestored();
}

// Output that goes elsewhere than the terminal gets no editing: the line
// comes in the terminal's own line mode.
TEST(TerminalConsole, WithOutputToAFileLinesAreTheTerminalsOwn) {
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  TerminalChild child([&output] {
    dup2(output[1], STDOUT_FILENO);
    auto console = OpenConsole();
    console->Write("line? ");
    const std::string line = console->ReadLine();
    std::fprintf(stderr, "<%s>", line.c_str());
    return console->Interactive() ? 0 : 3;
  });
  close(output[1]);
  child.Type("ab\x1b[Dc\n");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(child.Errors(), "<ab\x1b[Dc>");
  char prompt[16] = {};
  EXPECT_EQ(read(output[0], prompt, sizeof prompt), 6);
  EXPECT_STREQ(prompt, "line? ");
  close(output[0]);
  child.ExpectModeRestored();
}

// A line being edited when a signal ends the program.
int EditALine() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  auto console = OpenConsole();
  console->Write("name? ");
  console->ReadLine();
  return 0;
}

TEST(TerminalConsole, ModeRestoredAfterSignalsInsideTheLineEditor) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TerminalChild child(EditALine);
    ASSERT_TRUE(child.WaitFor("name? "));
    child.Type("half a na");
    ASSERT_TRUE(child.WaitFor("half a na"));
    // The editor reads key by key.
    EXPECT_TRUE(child.WaitForMode([](const termios& mode) { return !(mode.c_lflag & ICANON); }));
    child.Kill(signal);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    child.ExpectModeRestored();
  }
  for (const auto& [key, signal] : {std::pair{'\x03', SIGINT}, std::pair{'\x1c', SIGQUIT}}) {
    SCOPED_TRACE(signal);
    TerminalChild child(EditALine);
    ASSERT_TRUE(child.WaitFor("name? "));
    child.Type(std::string("na") + key);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    child.ExpectModeRestored();
  }
}

TEST(TerminalConsole, EndOfInputInTheLineEditorIsError100) {
  TerminalChild child([] {
    auto console = OpenConsole();
    try {
      console->Write("name? ");
      console->ReadLine();
    } catch (const RunTimeError& error) {
      return ReportRunTimeError(error);
    }
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("name? "));
  child.Type("\x04");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EndOfInput) << status;
  EXPECT_EQ(child.Errors(), "Runtime error 100 at ReadLine.\n");
  child.ExpectModeRestored();
}

}  // namespace

namespace {

// Runs the body as a job of a small shell with job control, as a person's
// shell runs a program: the body in a process group of its own in the
// foreground, so that Ctrl-Z stops it. When it stops, the shell writes
// "[stopped, echo on]" (or off: the mode the program left the terminal in),
// reads a line, and continues the job in the foreground again, as fg does.
// It ends with the job's exit status, or 128 + the signal that ended it.
int AsAJob(const std::function<int()>& body) {
  signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    // In the foreground before anything else, as a shell's child puts
    // itself, so that its first change of the terminal's mode never meets
    // the shell still holding the terminal.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);
    _exit(body());
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) return 126;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    const std::string stopped = (mode.c_lflag & ECHO) && (mode.c_lflag & ICANON)
                                    ? "[stopped, echo on]\n"
                                    : "[stopped, echo off]\n";
    if (write(STDOUT_FILENO, stopped.data(), stopped.size()) < 0) return 125;
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') {
    }
    tcsetpgrp(STDIN_FILENO, job);
    kill(-job, SIGCONT);
  }
}

bool KeyModeOn(const termios& mode) { return !(mode.c_lflag & (ECHO | ICANON)); }

TEST(TerminalConsole, CtrlZGivesTheTerminalBackAndFgTakesKeyModeAgainWithTheQuestion) {
  TerminalChild child([] {
    return AsAJob([] {
      auto console = OpenConsole();
      console->Write("key? ");
      const char key = console->ReadKey();
      console->Write(std::string("[") + key + "]\n");
      return 0;
    });
  });
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  child.Type("\x1a");
  ASSERT_TRUE(child.WaitFor("[stopped, echo on]")) << child.Output();
  child.Type("fg\n");
  // The question again, with the key read raw: no RETURN needed.
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  ASSERT_TRUE(child.WaitForMode(KeyModeOn));
  child.Type("x");
  ASSERT_TRUE(child.WaitFor("[x]")) << child.Output();
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

// Before any line was read, a stop and fg give back key mode exactly as
// it was set: the terminal's output, control and signal settings too.
TEST(TerminalConsole, CtrlZBeforeAnyLineAndFgGiveBackKeyModeExactly) {
  TerminalChild child([] {
    return AsAJob([] {
      auto console = OpenConsole();
      console->Write("key? ");
      const char key = console->ReadKey();
      console->Write(std::string("[") + key + "]\n");
      return 0;
    });
  });
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  ASSERT_TRUE(child.WaitForMode(KeyModeOn));
  const termios keyMode = child.Mode();
  const auto same = [&keyMode](const termios& mode) {
    return mode.c_iflag == keyMode.c_iflag && mode.c_oflag == keyMode.c_oflag &&
           mode.c_cflag == keyMode.c_cflag && mode.c_lflag == keyMode.c_lflag &&
           std::equal(std::begin(mode.c_cc), std::end(mode.c_cc), std::begin(keyMode.c_cc));
  };
  child.Type("\x1a");
  ASSERT_TRUE(child.WaitFor("[stopped, echo on]")) << child.Output();
  child.Type("fg\n");
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  EXPECT_TRUE(child.WaitForMode(same));
  child.Type("x");
  ASSERT_TRUE(child.WaitFor("[x]")) << child.Output();
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

// A stop that is not Ctrl-Z (SIGSTOP, from kill or a debugger) gives the
// program no chance to give the terminal back; the shell then puts its own
// mode back, and the continue takes key mode again.
TEST(TerminalConsole, ASigstopAndTheContinueTakeKeyModeAgain) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("key? ");
    const char key = console->ReadKey();
    console->Write(std::string("[") + key + "]\n");
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  ASSERT_TRUE(child.WaitForMode(KeyModeOn));
  child.Kill(SIGSTOP);
  child.ResetMode();
  ASSERT_FALSE(KeyModeOn(child.Mode()));
  child.Kill(SIGCONT);
  EXPECT_TRUE(child.WaitForMode(KeyModeOn));
  child.Type("x");
  ASSERT_TRUE(child.WaitFor("[x]")) << child.Output();
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

// A continue after the key was read leaves the terminal in its own mode,
// and the program ends with it so.
TEST(TerminalConsole, AContinueAfterTheKeyLeavesTheTerminalsMode) {
  TerminalChild child([] {
    auto console = OpenConsole();
    console->Write("key? ");
    const char key = console->ReadKey();
    console->Write(std::string("[") + key + "]\n");
    char byte = 0;
    return read(STDIN_FILENO, &byte, 1) == 1 ? 0 : 1;
  });
  ASSERT_TRUE(child.WaitFor("key? ")) << child.Output();
  child.Type("x");
  // The key was read once key mode is left.
  ASSERT_TRUE(child.WaitForMode([](const termios& mode) { return !KeyModeOn(mode); }));
  child.Kill(SIGSTOP);
  child.Kill(SIGCONT);
  // The line is read after the continue's handler has run.
  child.Type("\n");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(child.Output().find("[x]"), std::string::npos) << child.Output();
  child.ExpectModeRestored();
}

TEST(TerminalConsole, CtrlZInTheLineEditorAndFgDrawTheLineAgainAndEditingGoesOn) {
  TerminalChild child([] {
    return AsAJob([] {
      auto console = OpenConsole();
      console->Write("name? ");
      const std::string line = console->ReadLine();
      console->Write("<" + line + ">\n");
      return 0;
    });
  });
  ASSERT_TRUE(child.WaitFor("name? ")) << child.Output();
  child.Type("Ly");
  ASSERT_TRUE(child.WaitFor("Ly"));
  child.Type("\x1a");
  ASSERT_TRUE(child.WaitFor("[stopped, echo on]")) << child.Output();
  child.Type("fg\n");
  ASSERT_TRUE(child.WaitFor("name? Ly")) << child.Output();
  ASSERT_TRUE(child.WaitForMode([](const termios& mode) { return !(mode.c_lflag & ICANON); }));
  // Keys still go to the editor: a cursor key is no text.
  child.Type("o\x1b[Dn\x1b[C!\r");
  ASSERT_TRUE(child.WaitFor("<Lyno!>")) << child.Output();
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  child.ExpectModeRestored();
}

// A question whose line ends before the typed line ("Number of nodes :"
// and the graph names' questions) comes back with the line after a stop.
TEST(TerminalConsole, CtrlZInTheLineEditorAndFgShowTheQuestionAboveTheLineAgain) {
  for (const std::string question : {"Number of nodes : \n", "\nName of the graph : \n      "}) {
    SCOPED_TRACE(question);
    TerminalChild child([question] {
      return AsAJob([question] {
        auto console = OpenConsole();
        console->Write(question);
        const std::string line = console->ReadLine();
        console->Write("<" + line + ">\n");
        return 0;
      });
    });
    const std::string asked = question.substr(0, question.rfind('\n'));
    ASSERT_TRUE(child.WaitFor(asked)) << child.Output();
    child.Type("12");
    ASSERT_TRUE(child.WaitFor("12"));
    child.Type("\x1a");
    ASSERT_TRUE(child.WaitFor("[stopped, echo on]")) << child.Output();
    child.Type("fg\n");
    ASSERT_TRUE(child.WaitFor(asked)) << child.Output();
    ASSERT_TRUE(child.WaitFor("12")) << child.Output();
    child.Type("3\r");
    ASSERT_TRUE(child.WaitFor("<123>")) << child.Output();
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    child.ExpectModeRestored();
  }
}

// A crash in key mode, or a signal of a crash sent from outside, leaves
// the terminal as it was found.
TEST(TerminalConsole, ModeRestoredAfterTheSignalsOfACrash) {
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) {
    SCOPED_TRACE(signal);
    TerminalChild child(WaitForAKey);
    ASSERT_TRUE(child.WaitFor("waiting"));
    EXPECT_FALSE(child.Mode().c_lflag & ECHO);
    child.Kill(signal);
    const int status = child.Wait();
    // A checker of the build may report a fault and exit instead.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    if (signal == SIGABRT) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
    child.ExpectModeRestored();
  }
}

TEST(TerminalConsole, CtrlAtLeavesTheSignalKeysOn) {
  TerminalChild child(EditALine);
  ASSERT_TRUE(child.WaitFor("name? "));
  child.Type(std::string("na\0", 3));
  ASSERT_TRUE(child.WaitFor("na"));
  child.Type("\x03");
  const int status = child.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  child.ExpectModeRestored();
}

// A line holds 255 bytes: typing stops there, before the end of the line as
// at it, in the editor and in the terminal's own line mode alike.
TEST(TerminalConsole, ATypedLineHoldsAtMost255Bytes) {
  const std::string full(255, 'a');
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    TerminalChild child([&output, edited] {
      if (!edited) dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      close(output[1]);
      auto console = OpenConsole();
      console->Write("line? ");
      const std::string line = console->ReadLine();
      std::fprintf(stderr, "%zu %s", line.size(), line.c_str());
      return 0;
    });
    close(output[1]);
    // Home is no key in line mode: there the bytes are text.
    child.Type(full + (edited ? "a\x1b[Hb\r" : "a\n"));
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(child.Errors(), "255 " + full);
    close(output[0]);
  }
}

// The editor reads UTF-8 where the locale names only ASCII, as it is when
// no locale is set: what the terminal sends is most likely UTF-8.
TEST(TerminalConsole, UnicodeTypedInThePlainLocaleArrivesWhole) {
  TerminalChild child([] {
    setenv("LC_ALL", "C", 1);
    return EchoLines();
  });
  ExpectLinesArrive(child, {{"M\xc3\xa2"
                             "con\r",
                             "M\xc3\xa2"
                             "con"}});
}

}  // namespace
