#include "platform/console/LineEditor.h"

#include <editline/readline.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/console/TerminalState.h"

namespace {

// The candidates of the line being read. The editor's completion hook takes
// nothing of ours, so they are reachable from here while EditLine runs.
const std::vector<std::string>* offered = nullptr;

// The candidates that begin with the text, one per call, copied for the
// editor to free; state 0 starts a new completion.
char* NextCandidate(const char* text, int state) {
  static std::size_t next = 0;
  if (state == 0) next = 0;
  const std::string_view typed(text);
  while (offered && next < offered->size()) {
    const std::string& candidate = (*offered)[next++];
    if (candidate.starts_with(typed)) return strdup(candidate.c_str());
  }
  return nullptr;
}

char** CompleteLine(const char* text, int /*start*/, int /*end*/) {
  // Only the candidates count: no file names in their stead.
  rl_attempted_completion_over = 1;
  return rl_completion_matches(text, NextCandidate);
}

// The editor library keeps one editor for the process, set up once.
void SetUpEditor() {
  static bool setUp = false;
  if (setUp) return;
  setUp = true;
  // The editor decodes what is typed by the locale's character set; in a
  // plain ASCII locale it would drop every other character, where the
  // terminal most likely sends UTF-8.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  // The terminal's mode is restored on signals by our own handlers; the
  // editor's would pass the signal on to the whole process group.
  rl_catch_signals = 0;
  rl_readline_name = "treemap";
  rl_initialize();
  // Names hold blanks, so Tab completes the whole line, and adds nothing.
  static char noWordBreaks[] = "";
  rl_completer_word_break_characters = noWordBreaks;
  rl_basic_word_break_characters = noWordBreaks;
  rl_completion_append_character = '\0';
  rl_attempted_completion_function = CompleteLine;
  // Ctrl-W erases a word even where the terminal names another key for it.
  rl_parse_and_bind("bind ^W ed-delete-prev-word");
}

}  // namespace

std::optional<std::string> EditLine(std::string_view prompt,
                                    const std::vector<std::string>& candidates) {
  // The editor starts from the saved mode and returns to it; it also takes
  // a terminal without echo at its setting up for one it cannot edit on.
  LeaveKeyMode();
  SetUpEditor();
  const std::string promptText(prompt);
  offered = &candidates;
  LendTerminal();
  char* typed = readline(promptText.c_str());
  RestoreTerminal();
  offered = nullptr;
  if (!typed) return std::nullopt;
  std::string line(typed);
  std::free(typed);
  if (!line.empty()) add_history(line.c_str());
  return line;
}
