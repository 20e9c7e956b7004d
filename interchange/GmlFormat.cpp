/*
 * Reads GML text into an EdgeList and writes one back. GmlParser first turns the whole text into a
 * tree of GmlValue lists, knowing nothing of graphs; ReadGml then walks the graph list twice,
 * first for the nodes and the attributes edges carry, then for the arcs, once the ids and the
 * weight attribute are settled. WriteGml builds its text straight from the EdgeList. The two agree
 * on "nodename", which carries a node's real name when its label had to be changed.
 */
#include "interchange/GmlFormat.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interchange/EdgeAttributes.h"
#include "interchange/WeightText.h"
#include "platform/system/Utf8.h"

namespace {

// The key of a node's name where its label is not its name, as a label
// must be unique and names need not be.
constexpr std::string_view DuplicateNameKey = "nodename";

// Lists deeper than this are refused rather than followed: graphs need
// three levels, and the reader's stack is finite.
constexpr int MostDepth = 64;

struct GmlItem;

struct GmlValue {
  enum class Kind { Number, String, List };
  Kind Type = Kind::Number;
  // A number's text or a string's decoded text.
  std::string Text;
  // A list's keys and values, in the file's order. Its own type, since a
  // pair cannot hold the value whose definition it stands in.
  std::vector<GmlItem> Items;
  // Where the value starts, for a list its opening bracket, so that failures found after parsing
  // can still name a line.
  int Line = 0;
};

struct GmlItem {
  std::string Key;
  GmlValue Value;
};

bool IsKeyStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Encodes one code point in one to four bytes: 0xE9 becomes C3 A9. The caller must rule out
// surrogates and codes above 0x10FFFF, as DecodeEntity does.
void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character an entity's body stands for (amp, #233, #xE9, ...), or
// nothing when it is none the reader knows, and the entity stays as text.
bool DecodeEntity(std::string_view body, std::string& text) {
  static const std::unordered_map<std::string_view, char> named{
      {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
  if (const auto found = named.find(body); found != named.end()) {
    text += found->second;
    return true;
  }
  if (body.size() < 2 || body[0] != '#') return false;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  // Eight digits at most keep the sum below within 32 bits, even for hexadecimal FFFFFFFF.
  if (digits.empty() || digits.size() > 8) return false;
  std::uint32_t code = 0;
  for (const char c : digits) {
    std::uint32_t digit = 0;
    if (IsDigit(c)) {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      digit = static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
    } else {
      return false;
    }
    // For #xE9 the code goes 14, then 14 * 16 + 9 = 233.
    code = code * (hex ? 16 : 10) + digit;
  }
  // A zero, a surrogate half or a number past the end of Unicode is no character, so the entity
  // stays as written.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  AppendUtf8(text, code);
  return true;
}

// A recursive-descent parser: Items reads keys and has Value read what follows each, and Value
// calls Items again for a nested list. Both advance at_ and line_ together, and Fail reports line_
// as it stands. The text is held as a view and must outlive the parser, and Top can be called
// once, as nothing goes back to the start.
class GmlParser {
 public:
  GmlParser(std::string_view text, std::string_view label) : text_(text), label_(label) {}

  // The pairs of the whole text, as the items of a list.
  Result<GmlValue> Top() {
    GmlValue top;
    top.Type = GmlValue::Kind::List;
    if (Result<void> items = Items(top, 0); !items) return items.Error();
    // Items stops at a ] without judging it. At the top level no list is open, so a stop before
    // the end of the text is a stray bracket.
    if (at_ < text_.size()) return Fail("a ] that closes no list");
    return top;
  }

 private:
  Failure Fail(const std::string& why) const { return FailureAt(label_, {line_, 0}, why); }

  void SkipBlanks() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++at_;
      } else if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        break;
      }
    }
  }

  // Key-value pairs up to a ] (inside a list) or the end.
  Result<void> Items(GmlValue& list, int depth) {
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size() || text_[at_] == ']') return {};
      if (!IsKeyStart(text_[at_])) {
        return Fail("expected a key, found " + ShownText(text_.substr(at_, 1)));
      }
      const std::size_t start = at_;
      while (at_ < text_.size() && (IsKeyStart(text_[at_]) || IsDigit(text_[at_]))) ++at_;
      std::string key(text_.substr(start, at_ - start));
      Result<GmlValue> value = Value(key, depth);
      if (!value) return value.Error();
      list.Items.push_back({std::move(key), std::move(*value)});
    }
  }

  Result<GmlValue> Value(const std::string& key, int depth) {
    SkipBlanks();
    GmlValue value;
    // Taken after the blanks, since a value may stand on a later line than its key.
    value.Line = line_;
    if (at_ >= text_.size()) return Fail("the key " + ShownText(key) + " has no value");
    const char c = text_[at_];
    if (c == '[') {
      // The top level is depth 0, so 64 lists may stand inside one another and the next one fails.
      if (depth + 1 > MostDepth)
        return Fail("lists nested deeper than " + std::to_string(MostDepth));
      ++at_;
      value.Type = GmlValue::Kind::List;
      if (Result<void> items = Items(value, depth + 1); !items) return items.Error();
      if (at_ >= text_.size()) {
        // The end of the text would be a useless place to report; the line goes back to where the
        // list opened.
        line_ = value.Line;
        return Fail("the list of " + ShownText(key) + " that starts here is not closed");
      }
      ++at_;
      return value;
    }
    if (c == '"') {
      value.Type = GmlValue::Kind::String;
      ++at_;
      while (at_ < text_.size() && text_[at_] != '"') {
        const char each = text_[at_];
        if (each == '\n') ++line_;
        if (each == '&') {
          // The search ends at a quote too, so a bare & cannot pair with a semicolon beyond its
          // own string.
          const std::size_t end = text_.find_first_of(";\"", at_ + 1);
          if (end != std::string_view::npos && text_[end] == ';' && end - at_ <= 12 &&
              DecodeEntity(text_.substr(at_ + 1, end - at_ - 1), value.Text)) {
            at_ = end + 1;
            continue;
          }
        }
        // Also reached by an & that begins no known entity, so "AT&T" keeps it. A backslash means
        // nothing special here.
        value.Text += each;
        ++at_;
      }
      if (at_ >= text_.size()) {
        line_ = value.Line;
        return Fail("the string that starts here is not closed");
      }
      ++at_;
      return value;
    }
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view(" \t\r\n[]\"#").find(text_[at_]) == std::string_view::npos) {
      ++at_;
    }
    // The text is kept as written rather than as a double, because ids are matched by their text.
    value.Text = std::string(text_.substr(start, at_ - start));
    if (!ParseDecimal(value.Text)) {
      return Fail("the value of " + ShownText(key) + ", " + ShownText(value.Text) +
                  ", is no number, string or list");
    }
    return value;
  }

  std::string_view text_;
  std::string label_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// The first item with the key wins; later ones of the same key are ignored. The pointer is into
// the list, so the parsed tree must stay alive.
const GmlValue* Item(const GmlValue& list, std::string_view key) {
  for (const auto& [name, value] : list.Items) {
    if (name == key) return &value;
  }
  return nullptr;
}

// An id as a node's key: a number's text as written, a string's text.
std::string IdText(const GmlValue& value) { return value.Text; }

}  // namespace

Result<EdgeList> ReadGml(std::string_view text, std::string_view label, std::string_view weight) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  GmlParser parser(text, label);
  Result<GmlValue> top = parser.Top();
  if (!top) return top.Error();
  const GmlValue* graphValue = nullptr;
  for (const auto& [key, value] : top->Items) {
    if (key != "graph") continue;
    if (graphValue)
      return FailureAt(label, {value.Line, 0}, "more than one graph; a file holds one");
    graphValue = &value;
  }
  if (!graphValue || graphValue->Type != GmlValue::Kind::List) {
    return FailureAt(label, {}, "no graph [ ... ] list");
  }
  const GmlValue& graphList = *graphValue;
  const GmlValue* directedValue = Item(graphList, "directed");
  // Only the text 1 makes the graph directed; without the key it is undirected.
  const bool directed = directedValue && directedValue->Text == "1";
  EdgeList graph;
  // Ids compare as text, so 1 and "1" are the same id, but 1 and 1.0 are not.
  std::unordered_map<std::string, int> ids;
  std::vector<EdgeAttribute> seen;
  // All nodes are numbered before any arc is made, so an edge may stand before its nodes in the
  // file.
  for (const auto& [key, value] : graphList.Items) {
    if (value.Type != GmlValue::Kind::List) continue;
    const SourcePlace place{value.Line, 0};
    if (key == "node") {
      const GmlValue* id = Item(value, "id");
      if (!id || id->Type == GmlValue::Kind::List)
        return FailureAt(label, place, "a node without an id");
      // A name that the label could not carry, as it was another node's.
      const GmlValue* name = Item(value, DuplicateNameKey);
      // Each step falls back when the key is missing or holds a list. An empty string does not
      // fall back: it is found, and fails below.
      if (!name || name->Type == GmlValue::Kind::List) name = Item(value, "label");
      if (!name || name->Type == GmlValue::Kind::List) name = Item(value, "name");
      if (!name || name->Type == GmlValue::Kind::List) name = id;
      if (name->Text.empty()) return FailureAt(label, place, "a node name is empty");
      // The node's number is the count of names so far, so the name must be appended only after
      // this.
      if (!ids.try_emplace(IdText(*id), static_cast<int>(graph.Names.size())).second) {
        return FailureAt(label, place, "a second node of id " + ShownText(id->Text));
      }
      graph.Names.push_back(name->Text);
    } else if (key == "edge") {
      for (const auto& [name, attribute] : value.Items) {
        // Ends and ids are usually numbers, and would otherwise be picked as the first numeric
        // attribute.
        if (name == "source" || name == "target" || name == "id" || name == "key") continue;
        if (attribute.Type == GmlValue::Kind::List) continue;
        // A quoted "2.5" counts as a number as well, since only the text is tested.
        SeeAttribute(seen, name, ParseDecimal(attribute.Text).has_value());
      }
    }
  }
  Result<std::string> chosen = WeightAttribute(seen, weight, label, graph);
  if (!chosen) return chosen.Error();
  for (const auto& [key, value] : graphList.Items) {
    if (key != "edge" || value.Type != GmlValue::Kind::List) continue;
    const SourcePlace place{value.Line, 0};
    int ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const char* role = i == 0 ? "source" : "target";
      const GmlValue* end = Item(value, role);
      if (!end) return FailureAt(label, place, std::string("an edge without a ") + role);
      const auto found = ids.find(IdText(*end));
      if (found == ids.end()) {
        return FailureAt(
            label, {end->Line, 0},
            std::string("the ") + role + " " + ShownText(end->Text) + " is no node's id");
      }
      ends[i] = found->second;
    }
    double arcWeight = 1;
    // An edge without the chosen attribute keeps the weight 1, and so does each edge when no
    // attribute was chosen.
    if (const GmlValue* given = chosen->empty() ? nullptr : Item(value, *chosen)) {
      const std::string problem = WeightTextProblem(given->Text, arcWeight);
      if (!problem.empty()) return FailureAt(label, {given->Line, 0}, problem);
    }
    graph.Arcs.push_back({ends[0], ends[1], arcWeight, place});
    // A loop gets one arc only: its reverse has the same ends, and merging the two would double
    // its weight.
    if (!directed && ends[0] != ends[1]) graph.Arcs.push_back({ends[1], ends[0], arcWeight, place});
  }
  if (!directed) {
    graph.Notes.push_back(
        MessageAt(label, {}, "the graph is undirected: each edge becomes an arc each way"));
  }
  return graph;
}

namespace {

// A GML string's body: quotes, ampersands and every character outside
// printable ASCII as a numeric entity, as GML readers decode them.
std::string GmlString(std::string_view text) {
  std::string out = "\"";
  // Works on code points, not bytes, so that é is written as the single entity &#233; and a line
  // break as &#10;.
  const std::u32string codes = CodePoints(text);
  for (const char32_t code : codes) {
    if (code >= 0x20 && code < 0x7F && code != '"' && code != '&') {
      out += static_cast<char>(code);
    } else {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ";";
    }
  }
  return out + "\"";
}

// A weight as a GML number: a real carries a point before its exponent.
std::string GmlNumber(double weight) {
  std::string text = WeightText(weight);
  const std::size_t exponent = text.find('e');
  // 1e-7 becomes 1.0e-7, while 1.5e-7 and plain 12 stay as they are.
  if (exponent != std::string::npos && text.find('.') == std::string::npos) {
    text.insert(exponent, ".0");
  }
  return text;
}

}  // namespace

namespace {

// Each node's label: its name, unique among the labels as GML readers want
// them; a name that an earlier node has is told apart by " (2)", " (3)"...,
// the first that is no node's name and no other label.
std::vector<std::string> UniqueLabels(const std::vector<std::string>& names) {
  // Holds every name, later ones too, so that a made-up label cannot use up a name that a later
  // node needs.
  std::unordered_set<std::string_view> taken(names.begin(), names.end());
  std::unordered_set<std::string_view> given;
  std::vector<std::string> labels;
  // The set of given labels holds views into these strings. Without the reserve, growth would move
  // them, and the views of short ones would dangle.
  labels.reserve(names.size());
  for (const std::string& name : names) {
    if (given.insert(name).second) {
      labels.push_back(name);
      continue;
    }
    std::string label;
    for (std::size_t number = 2;; ++number) {
      label = name;
      label += " (";
      label += std::to_string(number);
      label += ')';
      // For the names A, A and "A (2)", the second A passes over "A (2)", which is taken, and
      // becomes "A (3)"; the third node keeps its own name.
      if (!taken.contains(label) && !given.contains(label)) break;
    }
    labels.push_back(std::move(label));
    // The view must be of the string in the vector, as the local one has been moved from and ends
    // with this round.
    given.insert(labels.back());
  }
  return labels;
}

}  // namespace

Result<std::string> WriteGml(const EdgeList& graph, std::string_view title) {
  // Arcs go one way, so the graph is written as directed; one read as undirected comes out with an
  // edge each way.
  std::string text = "graph [\n  directed 1\n";
  // A title that cannot be written is just left out, whereas such a node name below is a failure.
  if (IsValidUtf8(title) && !title.empty()) text += "  name " + GmlString(title) + "\n";
  const std::vector<std::string> labels = UniqueLabels(graph.Names);
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const std::string& name = graph.Names[i];
    if (!IsValidUtf8(name) || name.empty()) {
      return Failure{0, "the name of node " + std::to_string(i + 1) + ", " + QuotedName(name) +
                            ", cannot be written in GML; use --format csv or dot"};
    }
    text += "  node [\n    id ";
    // Ids are the node indexes from 0, the same numbers that the arcs give as source and target,
    // while messages count nodes from 1.
    text += std::to_string(i);
    text += "\n    label ";
    text += GmlString(labels[i]);
    // Written only for a changed label. ReadGml looks at this key before the label, so repeated
    // names come back as they were.
    if (labels[i] != name) {
      text += "\n    ";
      text += DuplicateNameKey;
      text += ' ';
      text += GmlString(name);
    }
    text += "\n  ]\n";
  }
  for (const Arc& arc : graph.Arcs) {
    text += "  edge [\n    source ";
    text += std::to_string(arc.From);
    text += "\n    target ";
    text += std::to_string(arc.To);
    text += "\n    weight ";
    text += GmlNumber(arc.Weight);
    text += "\n  ]\n";
  }
  text += "]\n";
  return text;
}
