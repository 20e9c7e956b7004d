/*
 * Reads GraphML with libxml2's pull reader and writes it as text put together by hand. GraphMlScan
 * goes through the elements once and stores keys, nodes and edges in file order. Only when its Run
 * has succeeded does ReadGraphMl interpret them, so an edge may stand before its nodes. It chooses
 * the weight among the edge keys, numbers the nodes by their ids and then turns edges into arcs.
 * WriteGraphMl checks the names before it writes, and uses them as node ids unless two nodes share
 * one.
 */
#include "interchange/GraphMlFormat.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interchange/EdgeAttributes.h"
#include "interchange/WeightText.h"
#include "platform/system/Utf8.h"

namespace {

// Lets unique_ptr release the reader with libxml2's own function, which plain delete could not
// stand in for.
struct ReaderCloser {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// The first error the parser reports, with its line; warnings are let go.
struct ParseError {
  std::string Message;
  int Line = 0;
};

// The parser calls this with the ParseError that was registered with it. A message that is not
// empty marks an error as kept, and later ones are dropped.
void KeepFirstError(void* data, xmlError* error) {
  auto& first = *static_cast<ParseError*>(data);
  if (!error || error->level < XML_ERR_ERROR || !first.Message.empty()) return;
  first.Message = error->message ? error->message : "not XML";
  // Parser messages usually end in a line break, which would split the failure's line.
  while (!first.Message.empty() && (first.Message.back() == '\n' || first.Message.back() == ' ')) {
    first.Message.pop_back();
  }
  // The message must not stay empty, or this error would count as none and the next would replace
  // it.
  if (first.Message.empty()) first.Message = "not XML";
  first.Line = error->line;
}

// A key of the file: what its data stands for.
struct DataKey {
  // The attr.name, or the key's id when it has none.
  std::string Name;
  std::string For;
  bool Numeric = false;
  // Unset without a default element, which is not the same as a default of empty text.
  std::optional<std::string> Default;
};

// A string, a boolean or a missing type counts as not numeric.
bool IsNumericType(std::string_view type) {
  return type == "int" || type == "long" || type == "float" || type == "double";
}

// A node or an edge as read, its data by key id.
struct Element {
  int Line = 0;
  // Optional, so that a missing attribute can be told from an empty one.
  std::optional<std::string> Id, Source, Target, Directed;
  std::unordered_map<std::string, std::string> Data;
};

// Reads the elements of a GraphML text as they come: the keys, then the
// one graph's nodes and edges, each with its data.
class GraphMlScan {
 public:
  GraphMlScan(std::string_view text, std::string_view label) : label_(label) {
    // The cast to int holds because ReadGraphMl has refused longer texts. NONET keeps the parser
    // off the network, and BIG_LINES lets line numbers go past 65535.
    reader_.reset(xmlReaderForMemory(text.data(), static_cast<int>(text.size()), label_.c_str(),
                                     nullptr, XML_PARSE_NONET | XML_PARSE_BIG_LINES));
    // The parser keeps the address of error_, so the scan must not be moved while it reads.
    if (reader_) xmlTextReaderSetStructuredErrorHandler(reader_.get(), KeepFirstError, &error_);
  }

  Result<void> Run() {
    if (!reader_) return FailureAt(label_, {}, "out of memory");
    int status = 0;
    // The reader gives 1 for each node, 0 at the end and a negative number on failure.
    while ((status = xmlTextReaderRead(reader_.get())) == 1) {
      if (Result<void> taken = Take(); !taken) return taken;
    }
    // An error the parser reported fails the read even if it came to the end of the text.
    if (status < 0 || !error_.Message.empty()) {
      return FailureAt(
          label_, {error_.Line, 0},
          "XML: " + (error_.Message.empty() ? std::string("not XML") : error_.Message));
    }
    if (!root_) return FailureAt(label_, {}, "XML without a graphml element; it is no GraphML");
    if (!graph_) return FailureAt(label_, {rootLine_, 0}, "the graphml holds no graph");
    return {};
  }

  // The ids in file order, which the unordered map does not keep.
  std::vector<std::string> KeyOrder;
  std::unordered_map<std::string, DataKey> Keys;
  bool DirectedDefault = true;
  std::vector<Element> Nodes, Edges;

 private:
  std::string Name() const {
    // The local name leaves out a namespace prefix, so "g:node" is taken as node. The string
    // belongs to the reader and is copied.
    const xmlChar* name = xmlTextReaderConstLocalName(reader_.get());
    return name ? reinterpret_cast<const char*>(name) : "";
  }
  std::optional<std::string> Attribute(const char* name) const {
    xmlChar* value =
        xmlTextReaderGetAttribute(reader_.get(), reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    // The attribute's value was allocated for the caller, so it is copied and then released with
    // xmlFree.
    xmlFree(value);
    return text;
  }
  int Line() const {
    // The line of the element itself; the parser may have read past it.
    const xmlNode* node = xmlTextReaderCurrentNode(reader_.get());
    const long line = node ? xmlGetLineNo(node) : -1;
    if (line > 0 && line < INT_MAX) return static_cast<int>(line);
    return std::max(xmlTextReaderGetParserLineNumber(reader_.get()), 0);
  }
  Failure Fail(const std::string& why) const { return FailureAt(label_, {Line(), 0}, why); }

  // One node of the reader: elements open and close the parts of the file,
  // text goes to the data being read.
  Result<void> Take() {
    const int type = xmlTextReaderNodeType(reader_.get());
    const int depth = xmlTextReaderDepth(reader_.get());
    if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
        type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
      if (text_) {
        const xmlChar* value = xmlTextReaderConstValue(reader_.get());
        // Appended, because one value may come in several pieces, such as text followed by a CDATA
        // section.
        if (value) *text_ += reinterpret_cast<const char*>(value);
      }
      return {};
    }
    if (type == XML_READER_TYPE_END_ELEMENT) return Close(depth);
    if (type != XML_READER_TYPE_ELEMENT) return {};
    const bool empty = xmlTextReaderIsEmptyElement(reader_.get()) == 1;
    if (Result<void> opened = Open(Name(), depth); !opened) return opened;
    // The reader reports no end for an empty element, so it is closed here; otherwise open_ or
    // text_ would go on pointing at it.
    if (empty) return Close(depth);
    return {};
  }

  // Parts are known by name and depth together: graphml is at 0, key and graph at 1, node and edge
  // at 2, data at 3. Other elements, such as a port in a node, are passed over.
  Result<void> Open(const std::string& name, int depth) {
    if (!root_) {
      if (name != "graphml") return Fail("XML without a graphml element; it is no GraphML");
      root_ = true;
      rootLine_ = Line();
      return {};
    }
    // Inside data every element is part of its text, as yEd's labels are.
    if (text_) return {};
    if (depth == 1 && name == "key") {
      const std::optional<std::string> id = Attribute("id");
      if (!id) return Fail("a key without an id");
      DataKey key;
      key.Name = Attribute("attr.name").value_or(*id);
      key.For = Attribute("for").value_or("all");
      key.Numeric = IsNumericType(Attribute("attr.type").value_or(""));
      // A repeated id keeps its first place in the order but takes the later definition.
      if (!Keys.contains(*id)) KeyOrder.push_back(*id);
      Keys[*id] = std::move(key);
      keyOpen_ = *id;
    } else if (depth == 2 && name == "default" && !keyOpen_.empty()) {
      // Made at once, so that an empty default element still counts as a default of empty text.
      Keys[keyOpen_].Default.emplace();
      text_ = &*Keys[keyOpen_].Default;
      textDepth_ = depth;
    } else if (depth == 1 && name == "graph") {
      if (graph_) return Fail("more than one graph; a file holds one");
      graph_ = true;
      // Only "undirected" changes the default; a missing or other value means directed.
      DirectedDefault = Attribute("edgedefault").value_or("directed") != "undirected";
    } else if (depth == 2 && graph_ && (name == "node" || name == "edge")) {
      Element element;
      element.Line = Line();
      element.Id = Attribute("id");
      element.Source = Attribute("source");
      element.Target = Attribute("target");
      element.Directed = Attribute("directed");
      std::vector<Element>& list = name == "node" ? Nodes : Edges;
      list.push_back(std::move(element));
      // The pointer holds until the list grows, and Close clears it before the next node or edge
      // at this depth can be added.
      open_ = &list.back();
    } else if (depth == 2 && graph_ && name == "hyperedge") {
      return Fail("a hyperedge, which no arc can stand for");
    } else if (depth == 3 && open_ && name == "graph") {
      return Fail("a graph nested in a node, which is not read");
    } else if (depth == 3 && open_ && name == "data") {
      const std::string key = Attribute("key").value_or("");
      text_ = &open_->Data[key];
      // A second data element with the same key replaces the first one's text.
      text_->clear();
      textDepth_ = depth;
    }
    return {};
  }

  Result<void> Close(int depth) {
    // Only the end at the depth where the text began stops it. Elements within the data close
    // deeper and leave text_, open_ and keyOpen_ alone.
    if (text_ && depth == textDepth_) text_ = nullptr;
    if (!text_) {
      if (depth == 1) keyOpen_.clear();
      if (depth == 2) open_ = nullptr;
    }
    return {};
  }

  std::string label_;
  std::unique_ptr<xmlTextReader, ReaderCloser> reader_;
  ParseError error_;
  bool root_ = false;
  int rootLine_ = 0;
  bool graph_ = false;
  std::string keyOpen_;
  // Points into Nodes or Edges while such an element is open, and is null otherwise.
  Element* open_ = nullptr;
  // The text being gathered, of data or of a key's default, and its depth.
  std::string* text_ = nullptr;
  int textDepth_ = 0;
};

}  // namespace

Result<EdgeList> ReadGraphMl(std::string_view text, std::string_view label,
                             std::string_view weight) {
  // The parser takes the length as an int.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return FailureAt(label, {}, "too large");
  GraphMlScan scan(text, label);
  if (Result<void> read = scan.Run(); !read) return read.Error();
  const auto& keys = scan.Keys;
  // Every edge key in the order of the file's keys, numeric by its type.
  std::vector<EdgeAttribute> seen;
  for (const std::string& id : scan.KeyOrder) {
    const DataKey& key = keys.at(id);
    // A key without a "for" counts as "all", so it can be the weight too.
    if (key.For == "edge" || key.For == "all") SeeAttribute(seen, key.Name, key.Numeric);
  }
  EdgeList graph;
  Result<std::string> chosen = WeightAttribute(seen, weight, label, graph);
  if (!chosen) return chosen.Error();
  // The keys of an attribute, by attr.name: a writer may give one name a
  // key of each type its values have.
  const auto keysNamed = [&](std::string_view forWhat, std::string_view name) {
    std::vector<std::string> ids;
    for (const std::string& id : scan.KeyOrder) {
      const DataKey& key = keys.at(id);
      if ((key.For == forWhat || key.For == "all") && key.Name == name) ids.push_back(id);
    }
    return ids;
  };
  const std::vector<std::string> labelKeys = keysNamed("node", "label");
  const std::vector<std::string> nameKeys = keysNamed("node", "name");
  // An empty choice means that there is no weight attribute, and each edge then weighs 1.
  const std::vector<std::string> weightKeys =
      chosen->empty() ? std::vector<std::string>{} : keysNamed("edge", *chosen);
  const auto named = [&](const Element& element,
                         const std::vector<std::string>& ids) -> std::optional<std::string> {
    // The element's own data under all the ids goes before any default. If d0 has the default 1
    // and the edge has 2.5 under d1, the answer is 2.5.
    for (const std::string& id : ids) {
      if (const auto found = element.Data.find(id); found != element.Data.end()) {
        return found->second;
      }
    }
    for (const std::string& id : ids) {
      if (keys.at(id).Default) return keys.at(id).Default;
    }
    return std::nullopt;
  };
  std::unordered_map<std::string, int> ids;
  for (const Element& node : scan.Nodes) {
    const SourcePlace place{node.Line, 0};
    if (!node.Id) return FailureAt(label, place, "a node without an id");
    std::string name = named(node, labelKeys).value_or(named(node, nameKeys).value_or(*node.Id));
    // An empty label is refused; it does not fall back to the name or the id.
    if (name.empty()) return FailureAt(label, place, "a node name is empty");
    // The number stored is the place the name takes in graph.Names just below. Ids must differ,
    // while names may repeat.
    if (!ids.try_emplace(*node.Id, static_cast<int>(graph.Names.size())).second) {
      return FailureAt(label, place, "a second node of id " + ShownText(*node.Id));
    }
    graph.Names.push_back(std::move(name));
  }
  bool undirected = false;
  for (const Element& edge : scan.Edges) {
    const SourcePlace place{edge.Line, 0};
    int ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const char* role = i == 0 ? "source" : "target";
      const std::optional<std::string>& id = i == 0 ? edge.Source : edge.Target;
      if (!id) return FailureAt(label, place, std::string("an edge without a ") + role);
      const auto found = ids.find(*id);
      if (found == ids.end()) {
        return FailureAt(label, place,
                         std::string("the ") + role + " " + ShownText(*id) + " is no node's id");
      }
      ends[i] = found->second;
    }
    // The edge's own attribute goes before the graph's default, and only "false" makes it
    // undirected.
    const bool directed = edge.Directed ? *edge.Directed != "false" : scan.DirectedDefault;
    double arcWeight = 1;
    if (const std::optional<std::string> given = named(edge, weightKeys)) {
      // An empty answer means that the text was a weight, now in arcWeight.
      const std::string problem = WeightTextProblem(*given, arcWeight);
      if (!problem.empty()) return FailureAt(label, place, problem);
    }
    graph.Arcs.push_back({ends[0], ends[1], arcWeight, place});
    if (!directed) {
      undirected = true;
      // An undirected edge 0-1 of weight 3 becomes 0 to 1 and 1 to 0, each of weight 3. A loop
      // gets one arc, as its reverse is the same arc and merging would add its weight twice.
      if (ends[0] != ends[1]) graph.Arcs.push_back({ends[1], ends[0], arcWeight, place});
    }
  }
  if (undirected) {
    graph.Notes.push_back(MessageAt(
        label, {}, "the graph is undirected: each undirected edge becomes an arc each way"));
  }
  return graph;
}

namespace {

// Text for XML, in an attribute's double quotes or between tags; line
// breaks and tabs as references, so that an attribute keeps them.
std::string XmlText(std::string_view text) {
  // Each input character is looked at once, so the ampersands written here are not escaped again.
  // The bytes of longer UTF-8 characters match no case and pass unchanged.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      // A bare carriage return would be read back as a line feed, even between tags.
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Whether XML 1.0 can hold the text: UTF-8 without control characters
// other than tab and line breaks.
bool XmlCanHold(std::string_view text) {
  // Tested first, so that only valid UTF-8 is taken apart into code points.
  if (!IsValidUtf8(text)) return false;
  for (const char32_t code : CodePoints(text)) {
    if (code < 0x20 && code != '\t' && code != '\n' && code != '\r') return false;
    // XML 1.0 leaves these two code points out of its characters, even as references.
    if (code == 0xFFFE || code == 0xFFFF) return false;
  }
  return true;
}

}  // namespace

Result<std::string> WriteGraphMl(const EdgeList& graph, std::string_view title) {
  // The views point into graph.Names, which does not change here.
  std::unordered_set<std::string_view> names;
  bool shared = false;
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const std::string& name = graph.Names[i];
    if (name.empty() || !XmlCanHold(name)) {
      return Failure{0, "the name of node " + std::to_string(i + 1) + ", " + QuotedName(name) +
                            ", cannot be written in GraphML; use --format csv or dot"};
    }
    // insert reports false for a name already there: with a, b, a the third node sets shared.
    shared = shared || !names.insert(name).second;
  }
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
      "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n";
  // Needed only when names repeat and the ids are numbers; ReadGraphMl takes a label before an id,
  // so the names come back.
  if (shared)
    text += "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n";
  text += "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"/>\n";
  text += "  <graph id=\"";
  text += XmlCanHold(title) ? XmlText(title) : std::string("graph");
  text += "\" edgedefault=\"directed\">\n";
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    std::string id = "n";
    id += std::to_string(i + 1);
    // One scheme serves the whole file, so a node named "n2" cannot clash with a numbered id. The
    // names are escaped here, as edges use the same strings.
    ids.push_back(shared ? id : XmlText(graph.Names[i]));
    text += "    <node id=\"";
    text += ids.back();
    text += '"';
    if (shared) {
      text += "><data key=\"label\">";
      text += XmlText(graph.Names[i]);
      text += "</data></node>\n";
    } else {
      text += "/>\n";
    }
  }
  for (const Arc& arc : graph.Arcs) {
    text += "    <edge source=\"";
    // Arcs count nodes from 0 and the numbered ids from 1, so with shared names an arc 0 to 1 goes
    // from n1 to n2. Both ends must be places in graph.Names.
    text += ids[static_cast<std::size_t>(arc.From)];
    text += "\" target=\"";
    text += ids[static_cast<std::size_t>(arc.To)];
    text += "\"><data key=\"weight\">";
    text += WeightText(arc.Weight);
    text += "</data></edge>\n";
  }
  text += "  </graph>\n</graphml>\n";
  return text;
}
