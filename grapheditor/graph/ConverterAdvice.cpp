/*
 * Builds the command lines that messages offer for files the program cannot load as they are. File
 * names are split into folder and stem, and each name or folder passes through ShellWord before it
 * joins a command, so that spaces and quotes in it survive pasting. The splitting helpers return
 * views into their argument, which must outlive them.
 */
#include "grapheditor/graph/ConverterAdvice.h"

#include <array>
#include <utility>

namespace {

std::string_view FolderOf(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : fileName.substr(0, slash + 1);
}

// The folder goes first, so a dot in it is not taken for an extension. Only the last extension is
// cut: "a.b.csv" gives "a.b", while ".csv" stays whole.
std::string_view Stem(std::string_view fileName) {
  fileName.remove_prefix(FolderOf(fileName).size());
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

}  // namespace

std::string ShellWord(std::string_view text) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  };
  // An empty text must be quoted, or the word would vanish from the command.
  bool quoted = text.empty();
  for (const char c : text) quoted = quoted || !plain(c);
  if (!quoted) return std::string(text);
  std::string word = "'";
  for (const char c : text) {
    if (c == '\'') {
      // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
      // quote added and the quoting reopened: it's becomes 'it'\''s'.
      word += "'\\''";
    } else {
      word += c;
    }
  }
  word += '\'';
  return word;
}

std::string KeepPartAdvice(std::string_view fileName, int maxNodes) {
  const std::string keep = std::to_string(maxNodes);
  std::string_view folder = FolderOf(fileName);
  if (folder.empty()) folder = ".";
  // A command in lines that a shell takes as one when they are pasted.
  std::string advice = "Open it with treemap80, or keep ";
  advice += keep;
  advice += " of its nodes:\n  treemap_graph export ";
  advice += ShellWord(fileName);
  advice += " |\n  treemap_graph import - ";
  // The suffix is joined before quoting, so "my map.gra" with 20 gives the one word 'my map-20'.
  advice += ShellWord(std::string(Stem(fileName)) + "-" + keep);
  advice += " --format csv --keep ";
  advice += keep;
  advice += " --around NODE \\\n  --dir ";
  advice += ShellWord(folder);
  return advice;
}

std::string_view SourceFormatOf(std::string_view fileName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> formats = {{
      {".csv", "CSV"},
      {".tsv", "CSV"},
      {".dot", "DOT"},
      {".gv", "DOT"},
      {".json", "JSON"},
  }};
  for (const auto& [extension, format] : formats) {
    // The match is case-sensitive, and a name that is nothing but the extension has no format.
    if (fileName.size() > extension.size() && fileName.ends_with(extension)) return format;
  }
  return {};
}

std::string ImportAdvice(std::string_view fileName, std::string_view graphDir) {
  const std::string name = ShellWord(Stem(fileName));
  return "import it first: treemap_graph import " + ShellWord(fileName) + " " + name + " --dir " +
         ShellWord(graphDir) + ", then give --graph " + name;
}
