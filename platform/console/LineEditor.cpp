#include "platform/console/LineEditor.h"

#include <dlfcn.h>
#include <histedit.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "platform/console/TerminalState.h"
#include "platform/system/TerminalText.h"

namespace {

// The line editor's library, loaded the first time a line is edited: only
// a program at a terminal edits lines, and a run from a pipe, a headless
// picture or --help then never maps it and the libraries behind it.
struct EditLibrary {
  decltype(&::el_init) Init = nullptr;
  decltype(&::el_set) Set = nullptr;
  decltype(&::el_gets) Gets = nullptr;
  decltype(&::el_line) Line = nullptr;
  decltype(&::el_wline) WideLine = nullptr;
  decltype(&::el_cursor) Cursor = nullptr;
  decltype(&::el_deletestr) DeleteString = nullptr;
  decltype(&::el_insertstr) InsertString = nullptr;
  decltype(&::history_init) HistoryInit = nullptr;
  decltype(&::history) History = nullptr;
};

#ifndef TREEMAP_LIBEDIT
#define TREEMAP_LIBEDIT "libedit.so.2"
#endif

// nullptr when the library cannot be loaded; lines are then read as the
// terminal gives them.
const EditLibrary* Library() {
  static const EditLibrary* loaded = []() -> const EditLibrary* {
    // Never closed: the editor lives as long as the process.
    void* library = dlopen(TREEMAP_LIBEDIT, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static EditLibrary functions;
    const auto find = [library](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    const bool all = find(functions.Init, "el_init") && find(functions.Set, "el_set") &&
                     find(functions.Gets, "el_gets") && find(functions.Line, "el_line") &&
                     find(functions.WideLine, "el_wline") && find(functions.Cursor, "el_cursor") &&
                     find(functions.DeleteString, "el_deletestr") &&
                     find(functions.InsertString, "el_insertstr") &&
                     find(functions.HistoryInit, "history_init") &&
                     find(functions.History, "history");
    return all ? &functions : nullptr;
  }();
  return loaded;
}

const EditLibrary& Edit() { return *Library(); }

// What the editor's callbacks, which take nothing of ours, work on while
// EditLine runs.
struct Reading {
  std::string Prompt;
  // The lines above the prompt's, shown again after a stop.
  std::string Question;
  const std::vector<std::string>* Candidates = nullptr;
  // Text that the line starts with, handed to the editor as if typed.
  std::wstring Preset;
  std::size_t PresetNext = 0;
  // Tab keys in a row: the second lists what several candidates share.
  int Tabs = 0;
  // Where an escape sequence (a cursor key) is, whose bytes are no text.
  enum { Text, AfterEscape, InSequence, LastOfSequence } Escape = Text;
};

Reading reading;
// The lines typed in this run, for Up and Down.
History* typedLines = nullptr;

char* Prompt(EditLine*) { return reading.Prompt.data(); }

std::size_t Utf8Bytes(wchar_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

std::size_t LineBytes(EditLine* editor) {
  const LineInfoW* line = Edit().WideLine(editor);
  std::size_t bytes = 0;
  for (const wchar_t* c = line->buffer; c < line->lastchar; ++c) bytes += Utf8Bytes(*c);
  return bytes;
}

// True for a character that the editor would insert: not a control key and
// not part of a key's escape sequence.
bool IsText(wchar_t c) {
  switch (reading.Escape) {
    case Reading::AfterEscape:
      reading.Escape = (c == L'[')   ? Reading::InSequence
                       : (c == L'O') ? Reading::LastOfSequence
                                     : Reading::Text;
      return false;
    case Reading::InSequence:
      // Parameters and intermediates until the final byte.
      if (c >= 0x40 && c <= 0x7e) reading.Escape = Reading::Text;
      return false;
    case Reading::LastOfSequence:
      reading.Escape = Reading::Text;
      return false;
    case Reading::Text:
      break;
  }
  if (c == 0x1b) {
    reading.Escape = Reading::AfterEscape;
    return false;
  }
  return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0);
}

// The next character typed, decoded by the locale's character set; 0 at end
// of input, -1 on a read error.
int ReadTyped(EditLine* editor, wchar_t* typed) {
  std::mbstate_t state{};
  for (;;) {
    // Back from a stop: the shell has written over the question and the
    // line.
    while (WaitForTypingOrContinue(STDIN_FILENO)) {
      if (!reading.Question.empty()) {
        const std::string question = "\r" + reading.Question;
        std::fwrite(question.data(), 1, question.size(), stdout);
        std::fflush(stdout);
      }
      Edit().Set(editor, EL_REFRESH);
    }
    char byte;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return 0;
    const std::size_t decoded = std::mbrtowc(typed, &byte, 1, &state);
    if (decoded == static_cast<std::size_t>(-2)) continue;
    // A byte that is no character of the locale is dropped.
    if (decoded == static_cast<std::size_t>(-1)) {
      state = {};
      continue;
    }
    if (decoded == 0) *typed = L'\0';
    return 1;
  }
}

// The editor's reader: the preset text first, then what is typed; text
// that would take the line past its limit is refused with a bell, so that
// a long paste costs nothing once the line is full.
int NextCharacter(EditLine* editor, wchar_t* next) {
  for (;;) {
    if (reading.PresetNext < reading.Preset.size()) {
      *next = reading.Preset[reading.PresetNext++];
      return 1;
    }
    const int got = ReadTyped(editor, next);
    if (got <= 0) return got;
    reading.Tabs = (*next == L'\t') ? reading.Tabs + 1 : 0;
    if (IsText(*next) && LineBytes(editor) + Utf8Bytes(*next) > MaxLineBytes) {
      std::fputs("\a", stdout);
      std::fflush(stdout);
      continue;
    }
    return 1;
  }
}

// Tab: the whole line is completed, since names hold blanks.
unsigned char CompleteLine(EditLine* editor, int) {
  const LineInfo* line = Edit().Line(editor);
  const std::string typed(line->buffer, line->lastchar);
  std::vector<std::string_view> fits;
  if (reading.Candidates) {
    for (const std::string& candidate : *reading.Candidates) {
      if (candidate.starts_with(typed)) fits.emplace_back(candidate);
    }
  }
  if (fits.empty()) return CC_REFRESH_BEEP;
  const std::string shared = SharedBeginning(fits);
  if (shared.size() > typed.size()) {
    const LineInfoW* wide = Edit().WideLine(editor);
    Edit().Cursor(editor, static_cast<int>(wide->lastchar - wide->cursor));
    Edit().DeleteString(editor, static_cast<int>(wide->lastchar - wide->buffer));
    Edit().InsertString(editor, shared.c_str());
    return CC_REFRESH;
  }
  if (fits.size() == 1 || reading.Tabs < 2) return CC_REFRESH_BEEP;
  std::string list = "\n";
  // The names are shown with their control bytes escaped, as every text.
  for (const std::string_view candidate : fits) {
    list += EscapeControlBytes(candidate);
    list += '\n';
  }
  std::fputs(list.c_str(), stdout);
  std::fflush(stdout);
  return CC_REDISPLAY;
}

// The editor keeps one editor and its history for the process, set up once.
EditLine* Editor() {
  static EditLine* editor = nullptr;
  if (editor || !Library()) return editor;
  // The editor decodes what is typed by the locale's character set; in a
  // plain ASCII locale it would drop every other character, where the
  // terminal most likely sends UTF-8.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  editor = Edit().Init("treemap", stdin, stdout, stderr);
  typedLines = Edit().HistoryInit();
  HistEvent event;
  Edit().History(typedLines, &event, H_SETSIZE, 100);
  Edit().Set(editor, EL_HIST, Edit().History, typedLines);
  Edit().Set(editor, EL_EDITOR, "emacs");
  // The terminal's mode is restored on signals by our own handlers; the
  // editor's would pass the signal on to the whole process group.
  Edit().Set(editor, EL_SIGNAL, 0);
  Edit().Set(editor, EL_PROMPT, Prompt);
  Edit().Set(editor, EL_GETCFN, NextCharacter);
  Edit().Set(editor, EL_ADDFN, "treemap-complete", "complete the line", CompleteLine);
  Edit().Set(editor, EL_BIND, "^I", "treemap-complete", nullptr);
  // Ctrl-@ sets the mark, as in the editor's own key map; left to the
  // editor, it would take the next key as it comes, Ctrl-C as a character.
  Edit().Set(editor, EL_BIND, "^@", "em-set-mark", nullptr);
  // Ctrl-W erases a word even where the terminal names another key for it.
  Edit().Set(editor, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
  return editor;
}

// Without the editor's library: the line as the terminal's own line mode
// reads it, after the prompt.
std::optional<std::string> PlainLine(std::string_view prompt) {
  std::fwrite(prompt.data(), 1, prompt.size(), stdout);
  std::fflush(stdout);
  std::string line;
  for (;;) {
    char byte;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
    if (byte == '\n') return line;
    if (line.size() < MaxLineBytes) line += byte;
  }
}

}  // namespace

void PrepareLineEditor() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // The editor takes a terminal without echo at its setting up for one it
  // cannot edit on.
  LeaveKeyMode();
  Editor();
}

std::optional<std::string> ReadEditedLine(std::string_view prompt,
                                          const std::vector<std::string>& candidates,
                                          std::string_view text, std::string_view question) {
  // The editor goes from key mode or the saved mode straight to its own,
  // and returns to the saved one.
  PrepareLineEditor();
  EditLine* editor = Editor();
  if (!editor) return PlainLine(prompt);
  reading.Prompt = prompt;
  reading.Question = question;
  reading.Candidates = &candidates;
  reading.Preset.clear();
  reading.PresetNext = 0;
  reading.Tabs = 0;
  reading.Escape = Reading::Text;
  // Only text goes in as typed: a control character would be a command.
  std::mbstate_t state{};
  for (const char* at = text.data(); at < text.data() + text.size();) {
    wchar_t c;
    const std::size_t n =
        std::mbrtowc(&c, at, static_cast<std::size_t>(text.data() + text.size() - at), &state);
    if (n == 0 || n > MaxLineBytes) break;
    if (c >= 0x20 && c != 0x7f) reading.Preset += c;
    at += n;
  }
  LendTerminal();
  int count = 0;
  const char* typed = Edit().Gets(editor, &count);
  RestoreTerminal();
  reading.Candidates = nullptr;
  // A line comes with its end; nothing at all is the end of input.
  if (!typed || *typed == '\0') return std::nullopt;
  std::string line(typed);
  if (line.back() == '\n') line.pop_back();
  if (!line.empty()) {
    HistEvent event;
    Edit().History(typedLines, &event, H_ENTER, line.c_str());
  }
  return line;
}
