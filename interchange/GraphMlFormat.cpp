#include "interchange/GraphMlFormat.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interchange/EdgeAttributes.h"
#include "interchange/WeightText.h"
#include "platform/system/Utf8.h"

namespace {

struct DocumentCloser {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

struct ContextCloser {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

std::string_view NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool IsElement(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && NameOf(node) == name;
}

// An attribute's value, or nullopt when the element has none.
std::optional<std::string> AttributeOf(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string ContentOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

int LineOf(const xmlNode* node) {
  const long line = xmlGetLineNo(node);
  return line > 0 && line < INT_MAX ? static_cast<int>(line) : 0;
}

// A key of the file: what its data stands for.
struct DataKey {
  std::string Name;
  std::string For;
  bool Numeric = false;
  std::optional<std::string> Default;
};

bool IsNumericType(std::string_view type) {
  return type == "int" || type == "long" || type == "float" || type == "double";
}

// The data of an element by key id.
std::unordered_map<std::string, std::string> DataOf(const xmlNode* element) {
  std::unordered_map<std::string, std::string> data;
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (!IsElement(child, "data")) continue;
    if (const std::optional<std::string> key = AttributeOf(child, "key")) {
      data[*key] = ContentOf(child);
    }
  }
  return data;
}

}  // namespace

Result<EdgeList> ReadGraphMl(std::string_view text, std::string_view label,
                             std::string_view weight) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return FailureAt(label, {}, "too large");
  std::unique_ptr<xmlParserCtxt, ContextCloser> context(xmlNewParserCtxt());
  if (!context) return FailureAt(label, {}, "out of memory");
  // No network, no messages of the library's own: the first error is ours
  // to give. Entities are left as references, never expanded into the text.
  const std::string url(label);
  std::unique_ptr<xmlDoc, DocumentCloser> document(xmlCtxtReadMemory(
      context.get(), text.data(), static_cast<int>(text.size()), url.c_str(), nullptr,
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES));
  if (!document) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    std::string message = error && error->message ? error->message : "not XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    return FailureAt(label, {error ? error->line : 0, 0}, "XML: " + message);
  }
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (!root || !IsElement(root, "graphml")) {
    return FailureAt(label, {root ? LineOf(root) : 0, 0},
                     "XML without a graphml element; it is no GraphML");
  }
  std::unordered_map<std::string, DataKey> keys;
  const xmlNode* graphElement = nullptr;
  for (const xmlNode* child = root->children; child; child = child->next) {
    if (IsElement(child, "key")) {
      const std::optional<std::string> id = AttributeOf(child, "id");
      if (!id) return FailureAt(label, {LineOf(child), 0}, "a key without an id");
      DataKey key;
      key.Name = AttributeOf(child, "attr.name").value_or(*id);
      key.For = AttributeOf(child, "for").value_or("all");
      key.Numeric = IsNumericType(AttributeOf(child, "attr.type").value_or(""));
      for (const xmlNode* part = child->children; part; part = part->next) {
        if (IsElement(part, "default")) key.Default = ContentOf(part);
      }
      keys[*id] = std::move(key);
    } else if (IsElement(child, "graph")) {
      if (graphElement) {
        return FailureAt(label, {LineOf(child), 0}, "more than one graph; a file holds one");
      }
      graphElement = child;
    }
  }
  if (!graphElement) return FailureAt(label, {LineOf(root), 0}, "the graphml holds no graph");
  const bool directedDefault =
      AttributeOf(graphElement, "edgedefault").value_or("directed") != "undirected";
  // The keys of an attribute, by attr.name: a writer may give one name a
  // key of each type its values have.
  const auto keysNamed = [&](std::string_view forWhat, std::string_view name) {
    std::vector<std::string> ids;
    for (const auto& [id, key] : keys) {
      if ((key.For == forWhat || key.For == "all") && key.Name == name) ids.push_back(id);
    }
    return ids;
  };
  const std::vector<std::string> labelKeys = keysNamed("node", "label");
  const std::vector<std::string> nameKeys = keysNamed("node", "name");
  std::vector<EdgeAttribute> seen;
  std::vector<const xmlNode*> edges;
  std::vector<const xmlNode*> nodes;
  for (const xmlNode* child = graphElement->children; child; child = child->next) {
    if (IsElement(child, "node")) {
      for (const xmlNode* part = child->children; part; part = part->next) {
        if (IsElement(part, "graph")) {
          return FailureAt(label, {LineOf(part), 0}, "a graph nested in a node, which is not read");
        }
      }
      nodes.push_back(child);
    } else if (IsElement(child, "edge")) {
      edges.push_back(child);
    } else if (IsElement(child, "hyperedge")) {
      return FailureAt(label, {LineOf(child), 0}, "a hyperedge, which no arc can stand for");
    }
  }
  // Every edge key in the order of the file's keys, numeric by its type.
  for (const xmlNode* child = root->children; child; child = child->next) {
    if (!IsElement(child, "key")) continue;
    const DataKey& key = keys.at(*AttributeOf(child, "id"));
    if (key.For == "edge" || key.For == "all") SeeAttribute(seen, key.Name, key.Numeric);
  }
  EdgeList graph;
  Result<std::string> chosen = WeightAttribute(seen, weight, label, graph);
  if (!chosen) return chosen.Error();
  const std::vector<std::string> weightKeys =
      chosen->empty() ? std::vector<std::string>{} : keysNamed("edge", *chosen);
  const auto named = [&](const std::unordered_map<std::string, std::string>& data,
                         const std::vector<std::string>& ids) -> std::optional<std::string> {
    for (const std::string& id : ids) {
      if (const auto found = data.find(id); found != data.end()) return found->second;
    }
    for (const std::string& id : ids) {
      if (keys.at(id).Default) return keys.at(id).Default;
    }
    return std::nullopt;
  };
  std::unordered_map<std::string, int> ids;
  for (const xmlNode* node : nodes) {
    const SourcePlace place{LineOf(node), 0};
    const std::optional<std::string> id = AttributeOf(node, "id");
    if (!id) return FailureAt(label, place, "a node without an id");
    const auto data = DataOf(node);
    std::string name = named(data, labelKeys).value_or(named(data, nameKeys).value_or(*id));
    if (name.empty()) return FailureAt(label, place, "a node name is empty");
    if (!ids.try_emplace(*id, static_cast<int>(graph.Names.size())).second) {
      return FailureAt(label, place, "a second node of id " + ShownText(*id));
    }
    graph.Names.push_back(std::move(name));
  }
  bool undirected = false;
  for (const xmlNode* edge : edges) {
    const SourcePlace place{LineOf(edge), 0};
    int ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const char* role = i == 0 ? "source" : "target";
      const std::optional<std::string> id = AttributeOf(edge, role);
      if (!id) return FailureAt(label, place, std::string("an edge without a ") + role);
      const auto found = ids.find(*id);
      if (found == ids.end()) {
        return FailureAt(label, place,
                         std::string("the ") + role + " " + ShownText(*id) + " is no node's id");
      }
      ends[i] = found->second;
    }
    const std::optional<std::string> directedText = AttributeOf(edge, "directed");
    const bool directed = directedText ? *directedText != "false" : directedDefault;
    double arcWeight = 1;
    if (const std::optional<std::string> given = named(DataOf(edge), weightKeys)) {
      const std::string problem = WeightTextProblem(*given, arcWeight);
      if (!problem.empty()) return FailureAt(label, place, problem);
    }
    graph.Arcs.push_back({ends[0], ends[1], arcWeight, place});
    if (!directed) {
      undirected = true;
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
  if (!IsValidUtf8(text)) return false;
  for (const char32_t code : CodePoints(text)) {
    if (code < 0x20 && code != '\t' && code != '\n' && code != '\r') return false;
    if (code == 0xFFFE || code == 0xFFFF) return false;
  }
  return true;
}

}  // namespace

Result<std::string> WriteGraphMl(const EdgeList& graph, std::string_view title) {
  std::unordered_set<std::string_view> names;
  bool shared = false;
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const std::string& name = graph.Names[i];
    if (name.empty() || !XmlCanHold(name)) {
      return Failure{0, "the name of node " + std::to_string(i + 1) + ", " + QuotedName(name) +
                            ", cannot be written in GraphML; use --format csv or dot"};
    }
    shared = shared || !names.insert(name).second;
  }
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
      "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n";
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
