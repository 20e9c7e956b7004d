#include "interchange/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "interchange/WeightText.h"

namespace {

using Json = nlohmann::json;

// Deeper nesting than this is no node-link graph, and would only cost memory.
constexpr int MaxDepth = 64;

// Reads the text and tells, through a shared offset, how far the parser
// has read, so that what it reports can be placed in the text.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* At = nullptr;
  const char** Furthest = nullptr;

  reference operator*() const { return *At; }
  CountingIterator& operator++() {
    ++At;
    if (At > *Furthest) *Furthest = At;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return At == other.At; }
};

// Where an element of one of the top-level lists and its keys stand.
struct ElementPlaces {
  SourcePlace Start;
  std::vector<std::pair<std::string, SourcePlace>> Keys;
};

struct Places {
  std::map<std::string, std::vector<ElementPlaces>> Lists;

  SourcePlace Of(const std::string& list, std::size_t element, const std::string& key = {}) const {
    const auto found = Lists.find(list);
    if (found == Lists.end() || element >= found->second.size()) return {};
    const ElementPlaces& places = found->second[element];
    for (const auto& [name, place] : places.Keys) {
      if (name == key) return place;
    }
    return places.Start;
  }
};

struct TooDeep {};

// Follows the parser's events: the key of each top-level list, the start
// of each element of it, and the keys of each element.
class PlaceRecorder {
 public:
  PlaceRecorder(std::string_view text, const char** furthest, Places& places)
      : text_(text), furthest_(furthest), places_(places) {}

  // One event of the parser, at the depth of the containers open around
  // it; key is the key of a key event.
  void operator()(int depth, Json::parse_event_t event, const std::string* key = nullptr) {
    using Event = Json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= MaxDepth) {
      throw TooDeep{};
    }
    if (depth == 1 && event == Event::key) {
      topKey_ = *key;
      inList_ = false;
      list_ = &places_.Lists[topKey_];
      list_->clear();
    } else if (depth == 1 && event == Event::array_start) {
      inList_ = true;
      if (!list_) list_ = &places_.Lists[topKey_];
    } else if (depth == 1 && event != Event::array_end && event != Event::object_end) {
      inList_ = false;
    } else if (depth == 2 && inList_ &&
               (event == Event::object_start || event == Event::array_start ||
                event == Event::value)) {
      list_->push_back({Here(), {}});
    } else if (depth == 3 && inList_ && event == Event::key) {
      list_->back().Keys.emplace_back(*key, Here());
    }
  }

 private:
  // The line of the last character read. The parser only reads forward,
  // so the lines are counted once, from where the last count ended.
  SourcePlace Here() {
    const std::size_t read = static_cast<std::size_t>(*furthest_ - text_.data());
    const std::size_t last = read == 0 ? 0 : read - 1;
    for (; counted_ < last && counted_ < text_.size(); ++counted_) line_ += text_[counted_] == '\n';
    return {line_, 0};
  }

  std::string_view text_;
  const char** furthest_;
  Places& places_;
  std::size_t counted_ = 0;
  int line_ = 1;
  std::string topKey_;
  std::vector<ElementPlaces>* list_ = nullptr;
  bool inList_ = false;
};

// Builds the document as the library's own builder does, and tells the
// recorder of each event on the way. (The library's builder with a
// callback looks through a list's elements at the end of each one, which
// takes quadratic time on long lists.)
class RecordingBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;
  using Event = Json::parse_event_t;

  RecordingBuilder(Json& document, PlaceRecorder& recorder)
      : builder_(document), recorder_(recorder) {}

  bool null() { return Value() && builder_.null(); }
  bool boolean(bool value) { return Value() && builder_.boolean(value); }
  bool number_integer(number_integer_t value) { return Value() && builder_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) {
    return Value() && builder_.number_unsigned(value);
  }
  bool number_float(number_float_t value, const string_t& text) {
    return Value() && builder_.number_float(value, text);
  }
  bool string(string_t& value) { return Value() && builder_.string(value); }
  bool binary(binary_t& value) { return Value() && builder_.binary(value); }
  bool start_object(std::size_t size) {
    recorder_(open_++, Event::object_start);
    return builder_.start_object(size);
  }
  bool key(string_t& key) {
    recorder_(open_, Event::key, &key);
    return builder_.key(key);
  }
  bool end_object() {
    recorder_(--open_, Event::object_end);
    return builder_.end_object();
  }
  bool start_array(std::size_t size) {
    recorder_(open_++, Event::array_start);
    return builder_.start_array(size);
  }
  bool end_array() {
    recorder_(--open_, Event::array_end);
    return builder_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return builder_.parse_error(position, token, error);
  }

 private:
  bool Value() {
    recorder_(open_, Event::value);
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<Json> builder_;
  PlaceRecorder& recorder_;
  int open_ = 0;
};

// What the parser said, without its own tag and place ("[json.exception...]
// parse error at line L, column C: ").
std::string ParserWords(const std::string& what) {
  const std::size_t column = what.find("column ");
  if (column != std::string::npos) {
    const std::size_t colon = what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  const std::size_t tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

// An id as a key of the node table: ids are equal as JSON values are, a
// string to the same string, a number to the same number (1 and 1.0 alike).
std::string IdKey(const Json& id) {
  // Appended, not concatenated: an optimised, fortified g++ sees a false
  // overlap in the concatenation.
  std::string key;
  if (id.is_string()) {
    key = "s";
    key += id.get<std::string>();
  } else if (id.is_number_integer()) {
    key = "n";
    key += id.is_number_unsigned() ? std::to_string(id.get<std::uint64_t>())
                                   : std::to_string(id.get<std::int64_t>());
  } else if (id.is_number_float() && std::trunc(id.get<double>()) == id.get<double>() &&
             std::fabs(id.get<double>()) < 9e18) {
    key = "n";
    key += std::to_string(static_cast<std::int64_t>(id.get<double>()));
  } else {
    key = "v";
    key += id.dump();
  }
  return key;
}

// An id's text, for a name or a message.
std::string IdText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

struct Reader {
  std::string_view Label;
  const Places& Where;

  Failure At(SourcePlace place, const std::string& text) const {
    return FailureAt(Label, place, text);
  }
};

Result<EdgeList> FromDocument(const Json& document, const Reader& reader) {
  if (!document.is_object() || !document.contains("nodes")) {
    return reader.At({},
                     "no \"nodes\" list: node-link JSON is an object with \"nodes\" and "
                     "\"links\"");
  }
  const Json& nodes = document["nodes"];
  if (!nodes.is_array()) return reader.At({}, "\"nodes\" is not a list");
  bool directed = true;
  if (document.contains("directed")) {
    if (!document["directed"].is_boolean())
      return reader.At({}, "\"directed\" is not true or false");
    directed = document["directed"].get<bool>();
  }
  EdgeList graph;
  std::unordered_map<std::string, int> numbers;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Json& node = nodes[i];
    const SourcePlace place = reader.Where.Of("nodes", i);
    if (!node.is_object() || !node.contains("id"))
      return reader.At(place, "a node without an \"id\"");
    const Json& id = node["id"];
    if (!id.is_string() && !id.is_number()) {
      return reader.At(reader.Where.Of("nodes", i, "id"), "a node id is not a string or a number");
    }
    if (!numbers.try_emplace(IdKey(id), static_cast<int>(graph.Names.size())).second) {
      return reader.At(reader.Where.Of("nodes", i, "id"),
                       "node id " + QuotedName(IdText(id)) + " appears twice");
    }
    std::string name = IdText(id);
    if (node.contains("name")) {
      const Json& given = node["name"];
      if (!given.is_string() && !given.is_number()) {
        return reader.At(reader.Where.Of("nodes", i, "name"), "a node name is not a string");
      }
      name = IdText(given);
    }
    graph.Names.push_back(std::move(name));
  }
  if (document.contains("links") && document.contains("edges")) {
    return reader.At({}, "both \"links\" and \"edges\": give the arcs in one list");
  }
  const std::string listName = document.contains("edges") ? "edges" : "links";
  if (!document.contains(listName)) return graph;
  const Json& links = document[listName];
  if (!links.is_array()) return reader.At({}, "\"" + listName + "\" is not a list");
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Json& link = links[i];
    if (!link.is_object())
      return reader.At(reader.Where.Of(listName, i), "a link is not an object");
    int ends[2] = {0, 0};
    const char* keys[2] = {"source", "target"};
    for (int end = 0; end < 2; ++end) {
      const SourcePlace place = reader.Where.Of(listName, i, keys[end]);
      if (!link.contains(keys[end])) {
        return reader.At(place, std::string("a link without a \"") + keys[end] + "\"");
      }
      const auto number = numbers.find(IdKey(link[keys[end]]));
      if (number == numbers.end()) {
        return reader.At(place, std::string("link ") + keys[end] + " " +
                                    QuotedName(IdText(link[keys[end]])) +
                                    " is not the id of a node");
      }
      ends[end] = number->second;
    }
    double weight = 1;
    if (link.contains("weight")) {
      const Json& given = link["weight"];
      const SourcePlace place = reader.Where.Of(listName, i, "weight");
      if (!given.is_number())
        return reader.At(place, "weight " + ShownText(given.dump(), false) + " is not a number");
      const std::string problem = WeightTextProblem(given.dump(), weight);
      if (!problem.empty()) return reader.At(place, problem);
    }
    const SourcePlace place = reader.Where.Of(listName, i);
    graph.Arcs.push_back({ends[0], ends[1], weight, place});
    if (!directed && ends[0] != ends[1]) graph.Arcs.push_back({ends[1], ends[0], weight, place});
  }
  if (!directed) {
    graph.Notes.push_back(MessageAt(reader.Label, {},
                                    "the graph is undirected: each link "
                                    "becomes an arc each way"));
  }
  return graph;
}

}  // namespace

Result<EdgeList> ReadJson(std::string_view text, std::string_view label) {
  const char* furthest = text.data();
  Places places;
  Json document;
  try {
    const CountingIterator begin{text.data(), &furthest};
    const CountingIterator end{text.data() + text.size(), &furthest};
    PlaceRecorder recorder(text, &furthest, places);
    RecordingBuilder builder(document, recorder);
    Json::sax_parse(begin, end, &builder);
  } catch (const Json::parse_error& error) {
    const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
    return FailureAt(label, PlaceOfOffset(text, offset), ParserWords(error.what()));
  } catch (const Json::exception& error) {
    // A number beyond every double; the parser has read one character past it.
    const std::size_t read = static_cast<std::size_t>(furthest - text.data());
    return FailureAt(label, {PlaceOfOffset(text, read == 0 ? 0 : read - 1).Line, 0},
                     ParserWords(error.what()));
  } catch (const TooDeep&) {
    const std::size_t read = static_cast<std::size_t>(furthest - text.data());
    return FailureAt(label, PlaceOfOffset(text, read == 0 ? 0 : read - 1),
                     "nested more than " + std::to_string(MaxDepth) + " levels deep");
  }
  return FromDocument(document, Reader{label, places});
}
