#include "platform/console/TerminalConsole.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/ByteLines.h"
#include "platform/console/LineEditor.h"
#include "platform/console/TerminalState.h"
#include "platform/system/NameLimit.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/TerminalText.h"
#include "platform/system/WriteAll.h"

namespace {

class TerminalConsole : public Console {
 public:
  TerminalConsole(int inputFd, int outputFd)
      : inputFd_(inputFd),
        outputFd_(outputFd),
        terminalInput_(SaveTerminalMode(inputFd)),
        terminalOutput_(isatty(outputFd) != 0),
        // The line editor works on standard input and output, and only
        // where a person both types and reads.
        editsLines_(terminalInput_ && terminalOutput_ && inputFd == STDIN_FILENO &&
                    outputFd == STDOUT_FILENO) {}
  // What the dialogue wrote is out before a run-time error that ends the
  // program is reported: the error unwinds past the console first.
  ~TerminalConsole() override {
    Flush();
    RestoreTerminal();
  }

  void ClearScreen() override {
    if (terminalOutput_) output_ += "\x1b[H\x1b[2J";
    lineStart_ = output_.size();
  }
  // On a terminal the names in the texts are shown with their control
  // bytes escaped; the console's own texts hold none but line ends.
  void Write(std::string_view text) override {
    if (terminalOutput_) {
      Append(EscapeControlBytes(text));
    } else {
      Append(text);
    }
  }
  // RETURN echoes as the return it is; another control key is escaped as
  // any text.
  void WriteKey(char key) override {
    if (terminalOutput_ && key == ReturnKey) {
      Append("\r");
    } else {
      Write(std::string_view(&key, 1));
    }
  }

  std::string ReadLine() override {
    idle_ = false;
    const std::vector<std::string> candidates = std::exchange(completions_, {});
    TakeContinued();
    if (editsLines_) {
      // The line written so far is the prompt, which the editor writes.
      const std::string prompt = output_.substr(lineStart_);
      output_.resize(lineStart_);
      // The lines of the question above the prompt's, shown again with the
      // line after a stop, as a key read shows its question.
      const std::string question = output_;
      // Keys typed as soon as the question shows are held without an echo
      // until the editor takes the terminal, which shows them once.
      PrepareLineEditor();
      EnterKeyMode();
      Flush();
      std::optional<std::string> line =
          ReadEditedLine(prompt, candidates, std::exchange(preset_, {}), question);
      if (!line) RaiseRunTimeError(EndOfInput, "ReadLine");
      if (line->size() > MaxNameBytes) line->resize(MaxNameBytes);
      return *line;
    }
    preset_.clear();
    Flush();
    if (terminalInput_) LeaveKeyMode();
    auto line = ReadByteLine([this] { return NextByte(); });
    if (!line) RaiseRunTimeError(EndOfInput, "ReadLine");
    // At a terminal Tab asks for completion, which only the line editor
    // gives: without it the key is dropped, never a tab in a name.
    if (terminalInput_) std::erase(*line, '\t');
    return *line;
  }

  char ReadKey() override {
    // Key mode before the question is out, so that a key typed as soon as
    // it shows is neither echoed nor held for a line end.
    if (terminalInput_) EnterKeyMode();
    TakeContinued();
    Flush();
    idle_ = false;
    // With a window open, the first key from either side; the window's
    // when both have one.
    if (keys_) {
      for (;;) {
        if (keys_->KeyWaiting()) {
          if (terminalInput_) LeaveKeyMode();
          return keys_->TakeKey();
        }
        if (InputReady()) break;
        keys_->WaitForInput(WatchedFd());
      }
    }
    const int byte = NextByte();
    if (terminalInput_) LeaveKeyMode();
    if (byte < 0) RaiseRunTimeError(EndOfInput, "ReadKey");
    return ByteKey(byte);
  }

  bool KeyPressed() override {
    // Key mode stays on while the program polls, so that keys typed
    // meanwhile are neither echoed nor held back for a line end.
    if (terminalInput_) EnterKeyMode();
    Flush();
    if (KeyReady()) return Pressed();
    // A second key test in a row that finds nothing means the program is
    // waiting for the user: it sleeps until something arrives instead of
    // asking again at once.
    if (idle_) {
      WaitForInput();
      if (KeyReady()) return Pressed();
    }
    idle_ = true;
    return false;
  }

  void AttachKeySource(KeySource* keys) override { keys_ = keys; }
  bool ReadWindowKeysOnly() override {
    if (!keys_) return false;
    windowOnly_ = true;
    return true;
  }
  bool Interactive() const override { return terminalInput_; }
  void SetCompletions(std::vector<std::string> candidates) override {
    completions_ = std::move(candidates);
  }
  void PresetLine(std::string text) override { preset_ = std::move(text); }

  char PauseForKey() override {
    if (!terminalInput_ || !terminalOutput_) return ReadKey();
    output_ += PressAKeyHint;
    const char key = ReadKey();
    // Back to the start of the hint's line, and the line emptied.
    Append("\r\x1b[K");
    return key;
  }

  void TakeEndingKey() override {
    if (!terminalInput_) return;
    if (keys_ && keys_->KeyWaiting()) {
      keys_->TakeKey();
    } else if (InputReady()) {
      NextByte();
    }
    buffer_.clear();
    next_ = 0;
    DiscardTypedAhead();
  }

  void Flush() {
    // What a key read shows again after a stop.
    if (!output_.empty()) question_ = output_;
    // Output that cannot be written is dropped: the dialogue goes on.
    static_cast<void>(WriteAll(outputFd_, output_.data(), output_.size()));
    output_.clear();
    lineStart_ = 0;
  }

 private:
  void Append(std::string_view text) {
    output_ += text;
    const std::size_t lineEnd = text.rfind('\n');
    if (lineEnd != std::string_view::npos) lineStart_ = output_.size() - text.size() + lineEnd + 1;
  }

  // True when a byte is buffered or can be read, or input has ended.
  bool InputReady() {
    if (windowOnly_ && keys_) return false;
    if (next_ < buffer_.size() || ended_) return true;
    pollfd input{inputFd_, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
  }

  bool KeyReady() { return (keys_ && keys_->KeyWaiting()) || InputReady(); }

  bool Pressed() {
    idle_ = false;
    return true;
  }

  // The input that a wait for the window watches too; none once only the
  // window's keys count.
  int WatchedFd() const { return windowOnly_ ? -1 : inputFd_; }

  // Sleeps until the window or the terminal has something, or a signal
  // comes.
  void WaitForInput() {
    if (keys_) {
      keys_->WaitForInput(WatchedFd());
      return;
    }
    if (!terminalInput_) {
      pollfd input{inputFd_, POLLIN, 0};
      poll(&input, 1, -1);
      return;
    }
    if (WaitForTypingOrContinue(inputFd_)) ShowQuestionAgain();
  }

  // After a stop the shell has had the screen: the question under way is
  // shown again, from the start of the line.
  void ShowQuestionAgain() {
    const std::string question = question_;
    output_ = "\r" + question;
    Flush();
    question_ = question;
  }

  // The next input byte as 0..255, or -1 at end of input. A read error is
  // taken as the end: nothing more can come.
  int NextByte() {
    if (next_ == buffer_.size()) {
      if (ended_) return -1;
      // On a terminal a key read takes one byte, so that what is typed
      // ahead stays with the terminal and its line mode.
      buffer_.resize(terminalInput_ ? 1 : 4096);
      ssize_t n;
      if (terminalInput_) {
        while (WaitForTypingOrContinue(inputFd_)) ShowQuestionAgain();
      }
      do {
        n = read(inputFd_, buffer_.data(), buffer_.size());
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        buffer_.clear();
        next_ = 0;
        // A terminal gives more after an end of file typed as Ctrl-D.
        ended_ = !terminalInput_;
        return -1;
      }
      buffer_.resize(static_cast<std::size_t>(n));
      next_ = 0;
    }
    return static_cast<unsigned char>(buffer_[next_++]);
  }

  int inputFd_;
  int outputFd_;
  bool terminalInput_;
  bool terminalOutput_;
  bool editsLines_;
  std::string output_;
  // Where the line under way begins in output_.
  std::size_t lineStart_ = 0;
  std::vector<std::string> completions_;
  std::string preset_;
  // The last text written before a read: the question it answers.
  std::string question_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  // Only the window's keys count (ReadWindowKeysOnly).
  bool windowOnly_ = false;
  KeySource* keys_ = nullptr;
  // The last key test found nothing, and nothing was read since.
  bool idle_ = false;
};

}  // namespace

std::unique_ptr<Console> OpenConsole() { return OpenConsole(STDIN_FILENO, STDOUT_FILENO); }

std::unique_ptr<Console> OpenConsole(int inputFd, int outputFd) {
  return std::make_unique<TerminalConsole>(inputFd, outputFd);
}
