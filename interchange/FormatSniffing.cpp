/*
 * Guesses a source's format from its first bytes. SniffFormat passes over what may precede any
 * format, then tests the first character and, failing that, the first word; only "graph", which
 * opens both GML and DOT, needs a look further on in AfterGraphWord. An empty result means that
 * nothing was recognized, while a name without a Format is one recognized but not readable.
 */
#include "interchange/FormatSniffing.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// The text after leading blanks.
std::string_view AfterBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The word at the start of the text (letters, digits, _), and the text
// after it.
std::string_view WordAt(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsWordByte(text[end])) ++end;
  return text.substr(0, end);
}

constexpr SniffedFormat Gml{"GML", GraphFormat::Gml};
constexpr SniffedFormat Dot{"DOT", GraphFormat::Dot};

// After DOT's "graph" or GML's "graph": GML opens a list, DOT a body,
// perhaps after the graph's id.
SniffedFormat AfterGraphWord(std::string_view rest) {
  rest = AfterBlanks(rest);
  if (rest.starts_with('[')) return Gml;
  if (rest.starts_with('{')) return Dot;
  std::string_view id = WordAt(rest);
  if (rest.starts_with('"')) {
    // The id keeps both its quotes, so that its size leads to the text right after it: graph "a b"
    // { is DOT.
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return {};
    id = rest.substr(0, close + 1);
  }
  if (id.empty()) return {};
  return AfterBlanks(rest.substr(id.size())).starts_with('{') ? Dot : SniffedFormat{};
}

}  // namespace

SniffedFormat SniffFormat(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  for (;;) {
    head = AfterBlanks(head);
    if (!head.starts_with('#')) break;
    const std::size_t end = head.find('\n');
    // Stops at the line's end, not after it; the newline goes as a blank on the next round.
    head.remove_prefix(end == std::string_view::npos ? head.size() : end);
  }
  if (head.empty()) return {};
  if (head.starts_with('<')) {
    // Searched for in the whole head, as an XML declaration or comments may stand before the
    // element.
    if (head.find("<graphml") != std::string_view::npos) return {"GraphML", GraphFormat::GraphMl};
    if (head.starts_with("<?xml") || head.starts_with("<!")) return {"XML", std::nullopt};
    return {};
  }
  if (head.starts_with('{')) return {"JSON", GraphFormat::Json};
  if (head.starts_with("//") || head.starts_with("/*")) return Dot;
  if (head.starts_with('*')) {
    const std::string word = Lowered(WordAt(head.substr(1)));
    if (word == "vertices" || word == "network" || word == "arcs" || word == "edges") {
      return {"Pajek", std::nullopt};
    }
    return {};
  }
  const std::string_view word = WordAt(head);
  const std::string lowered = Lowered(word);
  const std::string_view rest = head.substr(word.size());
  if (lowered == "digraph" || lowered == "strict") {
    // What follows the word must fit too, so a table whose first field is "strict,x" is not taken
    // for DOT.
    return !rest.empty() && (IsBlank(rest.front()) || rest.front() == '{') ? Dot : SniffedFormat{};
  }
  if (lowered == "graph") return AfterGraphWord(rest);
  // The heading pairs of GML files that some writers put before the graph.
  if ((word == "Creator" || word == "Version") && !rest.empty() && IsBlank(rest.front())) {
    const std::string_view value = AfterBlanks(rest);
    // A value must follow that GML allows there, a string or a digit. A line of column names such
    // as "Creator Version" therefore shows no format.
    if (!value.empty() &&
        (value.front() == '"' || (value.front() >= '0' && value.front() <= '9'))) {
      return Gml;
    }
  }
  return {};
}

bool FormatAnnouncesItself(GraphFormat format) {
  // For a format outside this list, an unrecognized beginning proves nothing.
  return format == GraphFormat::Dot || format == GraphFormat::Json || format == GraphFormat::Gml ||
         format == GraphFormat::GraphMl;
}
