#include "interchange/GraphWriters.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "interchange/CsvRecords.h"
#include "interchange/WeightText.h"

namespace {

std::string NodeText(int node) { return "node " + std::to_string(node + 1); }

// Two nodes of one name, as a failure of a format that names its nodes.
Result<void> SharedName(const EdgeList& graph, std::string_view format, std::string_view instead) {
  std::unordered_map<std::string_view, int> seen;
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const auto [at, added] = seen.try_emplace(graph.Names[i], static_cast<int>(i));
    if (!added) {
      return Failure{0, NodeText(at->second) + " and " + NodeText(static_cast<int>(i)) +
                            " are both named " + QuotedName(graph.Names[i]) + ", which " +
                            std::string(format) + " cannot tell apart; " + std::string(instead)};
    }
  }
  return {};
}

Result<void> EmptyName(const EdgeList& graph, std::string_view format) {
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    if (graph.Names[i].empty()) {
      return Failure{0, NodeText(static_cast<int>(i)) + " has an empty name, which " +
                            std::string(format) + " cannot hold; use --format json"};
    }
  }
  return {};
}

// Whether the arcs, read in order, give every node its own number.
bool ArcsNumberTheNodes(const EdgeList& graph) {
  std::vector<bool> seen(graph.Names.size(), false);
  std::size_t next = 0;
  const auto meet = [&](int node) {
    const auto n = static_cast<std::size_t>(node);
    if (seen[n]) return true;
    seen[n] = true;
    return n == next++;
  };
  for (const Arc& arc : graph.Arcs) {
    if (!meet(arc.From) || !meet(arc.To)) return false;
  }
  return next == graph.Names.size();
}

// A DOT id in quotes. The library keeps backslashes as they are, but for
// \" (a quote) and a backslash before a line break (nothing), so an odd
// run of backslashes before a quote, a line break or the end, and a NUL,
// cannot be written.
std::optional<std::string> DotQuoted(std::string_view text) {
  // The library also loses a line break beside a quote or a backslash, and
  // at either end of a name.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    if (i == 0 || i + 1 == text.size()) return std::nullopt;
    for (const char beside : {text[i - 1], text[i + 1]}) {
      if (beside == '"' || beside == '\\') return std::nullopt;
    }
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\0') return std::nullopt;
    if ((c == '"' || c == '\n') && backslashes % 2 == 1) return std::nullopt;
    if (c == '"') quoted += '\\';
    quoted += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  if (backslashes % 2 == 1) return std::nullopt;
  return quoted + "\"";
}

// A weight as a DOT numeral where it is one, else in quotes.
std::string DotNumber(double weight) {
  const std::string text = WeightText(weight);
  return text.find('e') == std::string::npos ? text : "\"" + text + "\"";
}

// A JSON string; names that are not UTF-8 cannot be one.
std::optional<std::string> JsonString(const std::string& text) {
  try {
    return nlohmann::json(text).dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

Result<std::string> WriteEdgeCsv(const EdgeList& graph) {
  if (auto named = SharedName(graph, "the csv edge list", "use --format json or dot"); !named) {
    return named.Error();
  }
  if (auto named = EmptyName(graph, "the csv edge list"); !named) return named.Error();
  // A header alone would be refused; no text is the graph of no nodes.
  if (graph.Names.empty()) return std::string();
  std::string text = "source,target,weight\n";
  if (!ArcsNumberTheNodes(graph)) {
    for (const std::string& name : graph.Names) text += CsvField(name) + "\n";
  }
  for (const Arc& arc : graph.Arcs) {
    text += CsvField(graph.Names[static_cast<std::size_t>(arc.From)]) + "," +
            CsvField(graph.Names[static_cast<std::size_t>(arc.To)]) + "," + WeightText(arc.Weight) +
            "\n";
  }
  return text;
}

Result<std::string> WriteMatrixCsv(const EdgeList& graph) {
  if (auto named = SharedName(graph, "the csv matrix", "use --format json or dot"); !named) {
    return named.Error();
  }
  if (auto named = EmptyName(graph, "the csv matrix"); !named) return named.Error();
  const std::size_t count = graph.Names.size();
  std::vector<std::string> cells(count * count);
  for (const Arc& arc : graph.Arcs) {
    cells[static_cast<std::size_t>(arc.From) * count + static_cast<std::size_t>(arc.To)] =
        WeightText(arc.Weight);
  }
  std::string text;
  for (const std::string& name : graph.Names) {
    text += ',';
    text += CsvField(name);
  }
  text += "\n";
  for (std::size_t row = 0; row < count; ++row) {
    text += CsvField(graph.Names[row]);
    for (std::size_t column = 0; column < count; ++column)
      text += "," + cells[row * count + column];
    text += "\n";
  }
  return text;
}

Result<std::string> WriteDot(const EdgeList& graph, std::string_view title) {
  // Ids that start with % are the library's own; such names go in labels.
  const bool byLabel = !SharedName(graph, "", "") ||
                       std::any_of(graph.Names.begin(), graph.Names.end(),
                                   [](const std::string& name) { return name.starts_with('%'); });
  std::vector<std::string> ids;
  std::string text = "digraph " + DotQuoted(title).value_or("\"graph\"") + " {\n";
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const std::optional<std::string> name = DotQuoted(graph.Names[i]);
    // An empty label, or \N, would name the node by its id.
    if (!name || (byLabel && (graph.Names[i].empty() || graph.Names[i] == "\\N"))) {
      return Failure{0, "the name of " + NodeText(static_cast<int>(i)) + ", " +
                            QuotedName(graph.Names[i]) +
                            ", cannot be written in DOT; use --format json"};
    }
    if (byLabel) {
      ids.push_back("n");
      ids.back() += std::to_string(i + 1);
    } else {
      ids.push_back(*name);
    }
    text += "  ";
    text += ids.back();
    if (byLabel) {
      text += " [label=";
      text += *name;
      text += ']';
    }
    text += ";\n";
  }
  for (const Arc& arc : graph.Arcs) {
    text += "  " + ids[static_cast<std::size_t>(arc.From)] + " -> " +
            ids[static_cast<std::size_t>(arc.To)] + " [weight=" + DotNumber(arc.Weight) + "];\n";
  }
  return text + "}\n";
}

Result<std::string> WriteJson(const EdgeList& graph) {
  const bool byNumber = !SharedName(graph, "", "");
  std::vector<std::string> ids;
  std::string text =
      "{\n  \"directed\": true,\n  \"multigraph\": false,\n  \"graph\": {},\n"
      "  \"nodes\": [";
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    const std::optional<std::string> name = JsonString(graph.Names[i]);
    if (!name) {
      return Failure{0, "the name of " + NodeText(static_cast<int>(i)) + ", " +
                            QuotedName(graph.Names[i]) +
                            ", is not UTF-8 text, which JSON cannot hold; use --format csv or dot"};
    }
    ids.push_back(byNumber ? std::to_string(i + 1) : *name);
    text += std::string(i == 0 ? "\n" : ",\n") + "    {\"id\": " + ids.back() +
            (byNumber ? ", \"name\": " + *name : "") + "}";
  }
  text += "\n  ],\n  \"links\": [";
  for (std::size_t i = 0; i < graph.Arcs.size(); ++i) {
    const Arc& arc = graph.Arcs[i];
    text += std::string(i == 0 ? "\n" : ",\n") +
            "    {\"source\": " + ids[static_cast<std::size_t>(arc.From)] +
            ", \"target\": " + ids[static_cast<std::size_t>(arc.To)] +
            ", \"weight\": " + WeightText(arc.Weight) + "}";
  }
  return text + "\n  ]\n}\n";
}
