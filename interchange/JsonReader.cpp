#include "interchange/JsonReader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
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

struct TooDeep {};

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
    key += id.get_ref<const std::string&>();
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
std::string IdText(const Json& id) {
  return id.is_string() ? id.get_ref<const std::string&>() : id.dump();
}

// One value of an element that the graph needs (an id, a name, an end or
// a weight), with the line of its key's first appearance; a repeated key's
// last value counts, as in a JSON object.
struct Field {
  bool Given = false;
  SourcePlace Place;
  Json Value;
};

// An element of the "nodes" list or of the list of arcs, as far as read.
struct Element {
  SourcePlace Start;
  bool IsObject = false;
  // The fields, by list: id and name, or source, target and weight.
  std::array<Field, 3> Fields;
};

enum class TopKey { Other, Nodes, Links, Edges, Directed };

// The keys of an element that the graph needs, by list.
int FieldOf(TopKey list, const std::string& key) {
  if (list == TopKey::Nodes) return key == "id" ? 0 : key == "name" ? 1 : -1;
  return key == "source" ? 0 : key == "target" ? 1 : key == "weight" ? 2 : -1;
}

// Reads node-link JSON as the parser's events come: each element of the
// lists becomes a node or an arc when it ends, and the rest of the document
// is passed over, so that no document is ever built. Every check is the
// one the whole document would get, and the first failure of the most
// important kind is told at the end, once the parser has read the text
// whole: a syntax error anywhere comes first, then the document's shape,
// then the nodes in order, then the arcs in order.
class NodeLinkReading {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  NodeLinkReading(std::string_view text, const char** furthest, std::string_view label)
      : text_(text), furthest_(furthest), label_(label) {}

  // A value inside a list or an object that a field holds goes to that
  // field's builder.
  bool null() { return builder_ ? builder_->null() : Scalar(Json(nullptr)); }
  bool boolean(bool value) { return builder_ ? builder_->boolean(value) : Scalar(Json(value)); }
  bool number_integer(number_integer_t value) {
    return builder_ ? builder_->number_integer(value) : Scalar(Json(value));
  }
  bool number_unsigned(number_unsigned_t value) {
    return builder_ ? builder_->number_unsigned(value) : Scalar(Json(value));
  }
  bool number_float(number_float_t value, const string_t& text) {
    return builder_ ? builder_->number_float(value, text) : Scalar(Json(value));
  }
  bool string(string_t& value) {
    return builder_ ? builder_->string(value) : Scalar(Json(std::move(value)));
  }
  // JSON text holds no binary values.
  bool binary(binary_t&) { return true; }
  bool start_object(std::size_t size) { return Open(true, size); }
  bool end_object() { return Close(true); }
  bool start_array(std::size_t size) { return Open(false, size); }
  bool end_array() { return Close(false); }
  bool key(string_t& key);
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

  Result<EdgeList> Finish();

 private:
  Failure At(SourcePlace place, const std::string& text) const {
    return FailureAt(label_, place, text);
  }
  // The line of the last character read. The parser only reads forward,
  // so the lines are counted once, from where the last count ended.
  SourcePlace Here() {
    const std::size_t read = static_cast<std::size_t>(*furthest_ - text_.data());
    const std::size_t last = read == 0 ? 0 : read - 1;
    for (; counted_ < last && counted_ < text_.size(); ++counted_) line_ += text_[counted_] == '\n';
    return {line_, 0};
  }
  bool InList() const {
    return topIsObject_ && listOpen_ &&
           (top_ == TopKey::Nodes || top_ == TopKey::Links || top_ == TopKey::Edges);
  }
  bool Scalar(Json value);
  bool Open(bool object, std::size_t size);
  bool Close(bool object);
  void StartElement(bool object);
  void EndElement();
  void TakeNode(Element& node);
  void TakeLink(const Element& link);

  std::string_view text_;
  const char** furthest_;
  std::string_view label_;
  std::size_t counted_ = 0;
  int line_ = 1;

  // Containers open around the parser's place.
  int depth_ = 0;
  bool topIsObject_ = false;
  TopKey top_ = TopKey::Other;
  // Whether the value of the current top-level key is a list being read.
  bool listOpen_ = false;
  Element element_;
  // The field whose value comes next, and a builder of that value when it
  // is a list or an object.
  Field* field_ = nullptr;
  std::optional<nlohmann::detail::json_sax_dom_parser<Json>> builder_;
  int builderDepth_ = 0;

  // The document's shape: which top-level keys there are, and what the
  // last value of each was.
  bool hasNodes_ = false;
  bool nodesAreList_ = false;
  bool nodesDone_ = false;
  bool hasLinks_ = false;
  bool linksAreList_ = false;
  bool hasEdges_ = false;
  bool edgesAreList_ = false;
  bool hasDirected_ = false;
  Json directed_;

  EdgeList graph_;
  std::unordered_map<std::string, int> numbers_;
  std::optional<Failure> nodeFailure_;
  std::optional<Failure> linkFailure_;
  // Links read before the node list ended, taken once it has.
  std::vector<Element> pending_;
};

bool NodeLinkReading::key(string_t& key) {
  if (builder_) return builder_->key(key);
  if (depth_ == 1 && topIsObject_) {
    top_ = key == "nodes"      ? TopKey::Nodes
           : key == "links"    ? TopKey::Links
           : key == "edges"    ? TopKey::Edges
           : key == "directed" ? TopKey::Directed
                               : TopKey::Other;
    hasNodes_ = hasNodes_ || top_ == TopKey::Nodes;
    hasLinks_ = hasLinks_ || top_ == TopKey::Links;
    hasEdges_ = hasEdges_ || top_ == TopKey::Edges;
    hasDirected_ = hasDirected_ || top_ == TopKey::Directed;
    listOpen_ = false;
    return true;
  }
  field_ = nullptr;
  if (depth_ == 3 && InList() && element_.IsObject) {
    const int field = FieldOf(top_, key);
    const SourcePlace place = Here();
    if (field >= 0) {
      Field& taken = element_.Fields[static_cast<std::size_t>(field)];
      if (!taken.Given) taken.Place = place;
      taken.Given = true;
      field_ = &taken;
    }
  }
  return true;
}

bool NodeLinkReading::Scalar(Json value) {
  if (depth_ == 0) return true;
  if (depth_ == 1 && topIsObject_) {
    // A top-level key's value that is no list.
    if (top_ == TopKey::Nodes) nodesAreList_ = false;
    if (top_ == TopKey::Links) linksAreList_ = false;
    if (top_ == TopKey::Edges) edgesAreList_ = false;
    if (top_ == TopKey::Directed) directed_ = std::move(value);
    return true;
  }
  if (depth_ == 2 && InList()) {
    StartElement(false);
    EndElement();
    return true;
  }
  if (depth_ == 3 && field_) {
    field_->Value = std::move(value);
    field_ = nullptr;
  }
  return true;
}

bool NodeLinkReading::Open(bool object, std::size_t size) {
  if (depth_ >= MaxDepth) throw TooDeep{};
  if (builder_) {
    ++depth_;
    return object ? builder_->start_object(size) : builder_->start_array(size);
  }
  if (depth_ == 0) {
    topIsObject_ = object;
  } else if (depth_ == 1 && topIsObject_) {
    const bool list = !object;
    if (top_ == TopKey::Nodes) nodesAreList_ = list;
    if (top_ == TopKey::Links) linksAreList_ = list;
    if (top_ == TopKey::Edges) edgesAreList_ = list;
    listOpen_ = list;
    if (top_ == TopKey::Directed) {
      builder_.emplace(directed_);
      builderDepth_ = depth_ + 1;
      ++depth_;
      return object ? builder_->start_object(size) : builder_->start_array(size);
    }
  } else if (depth_ == 2 && InList()) {
    StartElement(object);
  } else if (depth_ == 3 && field_) {
    builder_.emplace(field_->Value);
    builderDepth_ = depth_ + 1;
    field_ = nullptr;
    ++depth_;
    return object ? builder_->start_object(size) : builder_->start_array(size);
  }
  ++depth_;
  return true;
}

bool NodeLinkReading::Close(bool object) {
  --depth_;
  if (builder_) {
    const bool closed = object ? builder_->end_object() : builder_->end_array();
    if (depth_ + 1 == builderDepth_) builder_.reset();
    return closed;
  }
  if (depth_ == 2 && InList()) {
    EndElement();
  } else if (depth_ == 1 && listOpen_) {
    if (top_ == TopKey::Nodes) nodesDone_ = true;
    listOpen_ = false;
  }
  return true;
}

void NodeLinkReading::StartElement(bool object) {
  element_ = Element{};
  element_.Start = Here();
  element_.IsObject = object;
  field_ = nullptr;
}

void NodeLinkReading::EndElement() {
  field_ = nullptr;
  if (top_ == TopKey::Nodes) {
    TakeNode(element_);
  } else if (!nodeFailure_ && !linkFailure_) {
    // An arc's ends are ids of the node list, which may still come.
    if (nodesDone_ && pending_.empty()) {
      TakeLink(element_);
    } else {
      pending_.push_back(std::move(element_));
    }
  }
}

void NodeLinkReading::TakeNode(Element& node) {
  if (nodeFailure_) return;
  const Field& id = node.Fields[0];
  const Field& given = node.Fields[1];
  if (!node.IsObject || !id.Given) {
    nodeFailure_ = At(node.Start, "a node without an \"id\"");
    return;
  }
  if (!id.Value.is_string() && !id.Value.is_number()) {
    nodeFailure_ = At(id.Place, "a node id is not a string or a number");
    return;
  }
  if (!numbers_.try_emplace(IdKey(id.Value), static_cast<int>(graph_.Names.size())).second) {
    nodeFailure_ = At(id.Place, "node id " + QuotedName(IdText(id.Value)) + " appears twice");
    return;
  }
  SourcePlace named = id.Place;
  std::string name = IdText(id.Value);
  if (given.Given) {
    if (!given.Value.is_string() && !given.Value.is_number()) {
      nodeFailure_ = At(given.Place, "a node name is not a string");
      return;
    }
    named = given.Place;
    name = IdText(given.Value);
  }
  // No option or prompt can name a node without a name.
  if (name.empty()) {
    nodeFailure_ = At(named, "a node name is empty");
    return;
  }
  graph_.Names.push_back(std::move(name));
}

void NodeLinkReading::TakeLink(const Element& link) {
  if (linkFailure_) return;
  if (!link.IsObject) {
    linkFailure_ = At(link.Start, "a link is not an object");
    return;
  }
  int ends[2] = {0, 0};
  const char* keys[2] = {"source", "target"};
  for (std::size_t end = 0; end < 2; ++end) {
    const Field& field = link.Fields[end];
    const SourcePlace place = field.Given ? field.Place : link.Start;
    if (!field.Given) {
      linkFailure_ = At(place, std::string("a link without a \"") + keys[end] + "\"");
      return;
    }
    const auto number = numbers_.find(IdKey(field.Value));
    if (number == numbers_.end()) {
      linkFailure_ = At(place, std::string("link ") + keys[end] + " " +
                                   QuotedName(IdText(field.Value)) + " is not the id of a node");
      return;
    }
    ends[end] = number->second;
  }
  double weight = 1;
  if (const Field& given = link.Fields[2]; given.Given) {
    if (!given.Value.is_number()) {
      linkFailure_ =
          At(given.Place, "weight " + ShownText(given.Value.dump(), false) + " is not a number");
      return;
    }
    const std::string problem = WeightTextProblem(given.Value.dump(), weight);
    if (!problem.empty()) {
      linkFailure_ = At(given.Place, problem);
      return;
    }
  }
  graph_.Arcs.push_back({ends[0], ends[1], weight, link.Start});
}

Result<EdgeList> NodeLinkReading::Finish() {
  if (!topIsObject_ || !hasNodes_) {
    return At({}, "no \"nodes\" list: node-link JSON is an object with \"nodes\" and \"links\"");
  }
  if (!nodesAreList_) return At({}, "\"nodes\" is not a list");
  bool directed = true;
  if (hasDirected_) {
    if (!directed_.is_boolean()) return At({}, "\"directed\" is not true or false");
    directed = directed_.get<bool>();
  }
  if (nodeFailure_) return *nodeFailure_;
  if (hasLinks_ && hasEdges_) {
    return At({}, "both \"links\" and \"edges\": give the arcs in one list");
  }
  if (!hasLinks_ && !hasEdges_) return std::move(graph_);
  if (!(hasEdges_ ? edgesAreList_ : linksAreList_)) {
    return At({}, std::string("\"") + (hasEdges_ ? "edges" : "links") + "\" is not a list");
  }
  for (const Element& link : pending_) TakeLink(link);
  pending_.clear();
  if (linkFailure_) return *linkFailure_;
  if (!directed) {
    // Each link an arc each way, the reverse right after it.
    std::vector<Arc> arcs;
    arcs.reserve(2 * graph_.Arcs.size());
    for (const Arc& arc : graph_.Arcs) {
      arcs.push_back(arc);
      if (arc.From != arc.To) arcs.push_back({arc.To, arc.From, arc.Weight, arc.Place});
    }
    graph_.Arcs = std::move(arcs);
    graph_.Notes.push_back(
        MessageAt(label_, {}, "the graph is undirected: each link becomes an arc each way"));
  }
  return std::move(graph_);
}

}  // namespace

Result<EdgeList> ReadJson(std::string_view text, std::string_view label) {
  const char* furthest = text.data();
  NodeLinkReading reading(text, &furthest, label);
  try {
    const CountingIterator begin{text.data(), &furthest};
    const CountingIterator end{text.data() + text.size(), &furthest};
    Json::sax_parse(begin, end, &reading);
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
  return reading.Finish();
}
