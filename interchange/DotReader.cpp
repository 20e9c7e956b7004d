#include "interchange/DotReader.h"

#include <cgraph.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "interchange/WeightText.h"
#include "platform/system/Numbers.h"
#include "platform/system/Utf8.h"

namespace {

// The library reports through one function for the whole process; while a
// text is read its messages are gathered here.
std::string* GatheredMessages = nullptr;

int GatherMessage(char* message) {
  if (GatheredMessages) *GatheredMessages += message;
  return 0;
}

class Gathering {
 public:
  explicit Gathering(std::string& messages) : previous_(agseterrf(GatherMessage)) {
    GatheredMessages = &messages;
    agreseterrors();
  }
  Gathering(const Gathering&) = delete;
  Gathering& operator=(const Gathering&) = delete;
  ~Gathering() {
    GatheredMessages = nullptr;
    agseterrf(previous_);
    agreseterrors();
  }

 private:
  agusererrf previous_;
};

// The text that the library reads through its input discipline.
struct TextChannel {
  std::string_view Text;
  std::size_t At = 0;
};

int ReadChannel(void* channel, char* buffer, int size) {
  auto& text = *static_cast<TextChannel*>(channel);
  const std::size_t count =
      std::min(text.Text.size() - text.At, static_cast<std::size_t>(std::max(size, 0)));
  std::copy_n(text.Text.data() + text.At, count, buffer);
  text.At += count;
  return static_cast<int>(count);
}

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

// The library's message "Error: syntax error in line 3 near 'x'" as
// "label:3: syntax error near 'x'".
std::string SyntaxMessage(std::string_view label, std::string message) {
  for (const char* prefix : {"Error: ", "Warning: "}) {
    if (message.starts_with(prefix)) message.erase(0, std::string_view(prefix).size());
  }
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  SourcePlace place;
  const std::size_t at = message.find(" in line ");
  if (at != std::string::npos) {
    const std::size_t digits = at + std::string_view(" in line ").size();
    std::size_t end = digits;
    while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
    if (end > digits && end - digits < 9) {
      const std::string_view number = std::string_view(message).substr(digits, end - digits);
      place.Line = static_cast<int>(IntegerOf(number).value_or(0));
      const std::size_t after = message.compare(end, 9, " of input") == 0 ? end + 9 : end;
      message.erase(at, after - at);
    }
  }
  // The parser's stack holds about 10,000 states: a chain of edges or a
  // nesting of subgraphs takes about three a step.
  if (message.find("memory exhausted") != std::string::npos) {
    return MessageAt(label, place,
                     "too deep for the DOT library, which reads chains of edges (a -> b -> c "
                     "...) of at most about 3000 nodes and subgraphs nested at most about 3000 "
                     "deep; write long chains as one edge a statement");
  }
  // What the library quotes of the text is shown escaped and cut short.
  if (const std::size_t near = message.find(" near '"); near != std::string::npos) {
    const std::size_t start = near + std::string_view(" near '").size();
    const std::size_t end = message.rfind('\'');
    const std::string quoted = message.substr(
        start, end > start && end != std::string::npos ? end - start : std::string::npos);
    message = message.substr(0, start) + ShownText(quoted, false) + "'";
  }
  return MessageAt(label, place, message);
}

// An attribute's value, empty when the object does not carry it.
std::string_view AttributeOf(void* object, const char* name) {
  const char* value = agget(object, const_cast<char*>(name));
  return value ? std::string_view(value) : std::string_view();
}

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
}

// Latin-1 bytes as the UTF-8 of the same characters.
std::string Latin1ToUtf8(std::string_view text) {
  std::string converted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      converted += c;
    } else {
      converted += static_cast<char>(0xC0 | (byte >> 6));
      converted += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return converted;
}

}  // namespace

DotScan ScanDot(std::string_view text, const std::function<bool(std::string_view, int)>& word) {
  int line = 1;
  std::size_t i = 0;
  const auto open = [&](const char* what, int at) { return DotScan{what, at}; };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const int at = line;
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
      for (; i < stop; ++i) line += text[i] == '\n';
      if (end == std::string_view::npos) return open("comment", at);
    } else if ((c == '/' && i + 1 < text.size() && text[i + 1] == '/') || c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      // As the library reads it: \" is a quote, \\ stays two backslashes,
      // a backslash before a line break is nothing.
      const int at = line;
      std::string value;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '"' || next == '\\' || next == '\n')) {
          if (next != '\n') value += next == '"' ? "\"" : "\\\\";
          line += next == '\n';
          ++i;
        } else {
          line += text[i] == '\n';
          value += text[i];
        }
      }
      if (i == text.size()) return open("quoted string", at);
      ++i;
      if (word(value, at)) return {};
    } else if (c == '<') {
      const int at = line;
      int depth = 0;
      for (; i < text.size(); ++i) {
        line += text[i] == '\n';
        depth += text[i] == '<' ? 1 : text[i] == '>' ? -1 : 0;
        if (depth == 0) break;
      }
      if (i == text.size()) return open("HTML string", at);
      ++i;
    } else if (IsIdCharacter(c)) {
      const std::size_t start = i;
      while (i < text.size() && IsIdCharacter(text[i])) ++i;
      if (word(text.substr(start, i - start), line)) return {};
    } else {
      ++i;
      if (c != ' ' && c != '\t' && c != '\r' && word(text.substr(i - 1, 1), line)) return {};
    }
  }
  return {};
}

int DotAttributeLine(std::string_view text, std::string_view attribute, std::string_view value) {
  // The last three words, to find "attribute = value" again.
  std::string words[3];
  int found = 0;
  ScanDot(text, [&](std::string_view word, int line) {
    words[0] = std::move(words[1]);
    words[1] = std::move(words[2]);
    words[2] = word;
    if (words[0] == attribute && words[1] == "=" && words[2] == value) found = line;
    return found != 0;
  });
  return found;
}

namespace {

// The line of the first empty quoted id, "", for the message about it.
int EmptyNameLine(std::string_view text) {
  int found = 0;
  ScanDot(text, [&](std::string_view word, int line) {
    if (!word.empty()) return false;
    found = line;
    return true;
  });
  return found;
}

}  // namespace

Result<EdgeList> ReadDot(std::string_view text, std::string_view label) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    return FailureAt(label, PlaceOfOffset(text, nul), "a NUL byte, which DOT text cannot hold");
  }
  // The library would stay inside a comment or string that the text leaves
  // open, and read the next text from there.
  const DotScan scan = ScanDot(text, [](std::string_view, int) { return false; });
  if (scan.Open) {
    return FailureAt(label, {scan.Line, 0},
                     std::string("the ") + scan.Open + " that starts here is not closed");
  }
  std::string messages;
  std::unique_ptr<Agraph_t, GraphCloser> graph;
  {
    Gathering gathering(messages);
    TextChannel channel{text};
    Agiodisc_t io{ReadChannel, AgIoDisc.putstr, AgIoDisc.flush};
    Agdisc_t discipline{&AgMemDisc, &AgIdDisc, &io};
    agreadline(1);
    graph.reset(agread(&channel, &discipline));
    // The library keeps what it has read ahead for the text's next graph;
    // reading to the end leaves nothing of this text for the next one.
    bool more = false;
    if (graph && agerrors() == 0) {
      while (Agraph_t* next = agread(&channel, &discipline)) {
        agclose(next);
        more = true;
      }
    }
    if (!graph || agerrors() > 0) {
      if (messages.empty()) return EdgeList{};
      const std::size_t error = messages.find("Error");
      const std::size_t start = error == std::string::npos ? 0 : error;
      return Failure{
          0, SyntaxMessage(label, messages.substr(start, messages.find('\n', start) - start))};
    }
    if (more) return FailureAt(label, {}, "more than one graph; a file holds one");
  }
  EdgeList result;
  // Warnings, one a line.
  for (std::size_t start = 0; start < messages.size();) {
    const std::size_t end = std::min(messages.find('\n', start), messages.size());
    if (end > start)
      result.Notes.push_back(SyntaxMessage(label, messages.substr(start, end - start)));
    start = end + 1;
  }
  // Names are UTF-8 unless the graph says they are Latin-1.
  const std::string charset = LowerCase(AttributeOf(graph.get(), "charset"));
  const bool latin1 = charset == "latin1" || charset == "latin-1" || charset == "iso-8859-1" ||
                      charset == "iso_8859-1" || charset == "l1";
  std::unordered_map<Agnode_t*, int> numbers;
  for (Agnode_t* node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
    numbers.emplace(node, static_cast<int>(result.Names.size()));
    const std::string_view name = AttributeOf(node, "label");
    const std::string_view id = agnameof(node);
    const bool byId = name.empty() || name == "\\N";
    // The library keeps ids that start with % for itself and gives such a
    // node a number of its own in place of the id.
    if (byId && id.starts_with('%')) {
      return FailureAt(label, {},
                       "a node id starts with %, which DOT keeps for nodes without a "
                       "name; give the node a label or another id");
    }
    const std::string_view given = byId ? id : name;
    if (given.empty()) {
      return FailureAt(label, {EmptyNameLine(text), 0}, "a node name is empty");
    }
    result.Names.push_back(latin1 ? Latin1ToUtf8(given) : std::string(given));
  }
  const bool directed = agisdirected(graph.get());
  for (Agnode_t* node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
    for (Agedge_t* edge = agfstout(graph.get(), node); edge; edge = agnxtout(graph.get(), edge)) {
      double weight = 1;
      // The weight attribute, else a label that is a number.
      const char* attribute = "weight";
      std::string_view given = AttributeOf(edge, attribute);
      if (given.empty() && ParseDecimal(AttributeOf(edge, "label"))) {
        attribute = "label";
        given = AttributeOf(edge, attribute);
      }
      if (!given.empty()) {
        const std::string problem = WeightTextProblem(given, weight);
        if (!problem.empty()) {
          return FailureAt(label, {DotAttributeLine(text, attribute, given), 0}, problem);
        }
      }
      const int from = numbers.at(agtail(edge));
      const int to = numbers.at(aghead(edge));
      result.Arcs.push_back({from, to, weight, {}});
      if (!directed && from != to) result.Arcs.push_back({to, from, weight, {}});
    }
  }
  if (!directed) {
    result.Notes.push_back(
        MessageAt(label, {}, "the graph is undirected: each edge becomes an arc each way"));
  }
  return result;
}
