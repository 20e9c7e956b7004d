#include "interchange/DotReader.h"

#include <cgraph.h>

#include <cstdlib>
#include <memory>

#include "interchange/WeightText.h"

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
      place.Line = std::atoi(message.c_str() + digits);
      const std::size_t after = message.compare(end, 9, " of input") == 0 ? end + 9 : end;
      message.erase(at, after - at);
    }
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

}  // namespace

int DotAttributeLine(std::string_view text, std::string_view attribute, std::string_view value) {
  // The words of the text with the lines they start on, skipping comments;
  // enough to find "attribute = value" again.
  struct Word {
    std::string Text;
    int Line;
  };
  std::vector<Word> last;
  int line = 1;
  std::size_t i = 0;
  const auto push = [&](std::string word, int at) {
    last.push_back({std::move(word), at});
    if (last.size() > 3) last.erase(last.begin());
    return last.size() == 3 && last[0].Text == attribute && last[1].Text == "=" &&
           last[2].Text == value;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
      for (; i < stop; ++i) line += text[i] == '\n';
    } else if ((c == '/' && i + 1 < text.size() && text[i + 1] == '/') || c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      const int at = line;
      std::string word;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
          word += '"';
          ++i;
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
          ++line;
          ++i;
        } else {
          line += text[i] == '\n';
          word += text[i];
        }
      }
      ++i;
      if (push(std::move(word), at)) return at;
    } else if (IsIdCharacter(c)) {
      const std::size_t start = i;
      while (i < text.size() && IsIdCharacter(text[i])) ++i;
      if (push(std::string(text.substr(start, i - start)), line)) return line;
    } else {
      ++i;
      if (c != ' ' && c != '\t' && c != '\r' && push(std::string(1, c), line)) return line;
    }
  }
  return 0;
}

std::variant<EdgeList, Failure> ReadDot(std::string_view text, std::string_view label) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    return Failure{
        MessageAt(label, PlaceOfOffset(text, nul), "a NUL byte, which DOT text cannot hold")};
  }
  std::string messages;
  std::unique_ptr<Agraph_t, GraphCloser> graph;
  {
    Gathering gathering(messages);
    const std::string copy(text);
    graph.reset(agmemread(copy.c_str()));
    if (!graph || agerrors() > 0) {
      if (messages.empty()) return EdgeList{};
      const std::size_t error = messages.find("Error");
      const std::size_t start = error == std::string::npos ? 0 : error;
      return Failure{
          SyntaxMessage(label, messages.substr(start, messages.find('\n', start) - start))};
    }
  }
  EdgeList result;
  // Warnings, one a line.
  for (std::size_t start = 0; start < messages.size();) {
    const std::size_t end = std::min(messages.find('\n', start), messages.size());
    if (end > start)
      result.Notes.push_back(SyntaxMessage(label, messages.substr(start, end - start)));
    start = end + 1;
  }
  std::unordered_map<Agnode_t*, int> numbers;
  for (Agnode_t* node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
    numbers.emplace(node, static_cast<int>(result.Names.size()));
    const std::string_view name = AttributeOf(node, "label");
    result.Names.emplace_back(name.empty() || name == "\\N" ? agnameof(node) : name);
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
          return Failure{MessageAt(label, {DotAttributeLine(text, attribute, given), 0}, problem)};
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
