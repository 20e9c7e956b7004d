#include "interchange/EdgeList.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "grapheditor/Real48.h"
#include "interchange/WeightText.h"

int NodeNamed(EdgeList& graph, NameIndex& index, std::string_view name) {
  const auto [at, added] =
      index.Nodes.try_emplace(std::string(name), static_cast<int>(graph.Names.size()));
  if (added) graph.Names.emplace_back(name);
  return at->second;
}

std::string MessageAt(std::string_view label, SourcePlace place, std::string_view text) {
  std::string message(label);
  if (place.Line > 0) {
    message += ':';
    message += std::to_string(place.Line);
  }
  if (place.Line > 0 && place.Column > 0) {
    message += ':';
    message += std::to_string(place.Column);
  }
  return message + ": " + std::string(text);
}

Failure FailureAt(std::string_view label, SourcePlace place, std::string_view text) {
  return Failure{0, MessageAt(label, place, text)};
}

SourcePlace PlaceOfOffset(std::string_view text, std::size_t offset) {
  SourcePlace place{1, 1};
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.Line;
      place.Column = 1;
    } else {
      ++place.Column;
    }
  }
  return place;
}

std::string QuotedName(std::string_view name) {
  std::string quoted(1, '"');
  quoted += PrintableName(name);
  quoted += '"';
  return quoted;
}

std::string PrintableName(std::string_view name) {
  std::string quoted;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted;
}

Result<void> MergeArcs(EdgeList& graph, std::string_view label) {
  std::vector<Arc> merged;
  std::unordered_map<std::uint64_t, std::size_t> index;
  std::size_t repeated = 0;
  for (const Arc& arc : graph.Arcs) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(arc.From) << 32) | static_cast<std::uint32_t>(arc.To);
    const auto [at, added] = index.try_emplace(key, merged.size());
    if (added) {
      merged.push_back(arc);
      continue;
    }
    ++repeated;
    merged[at->second].Weight += arc.Weight;
    merged[at->second].Place = arc.Place;
  }
  std::vector<Arc> kept;
  for (Arc& arc : merged) {
    const std::optional<double> rounded = RoundToReal48(arc.Weight);
    if (!rounded) {
      const std::string names = QuotedName(graph.Names[static_cast<std::size_t>(arc.From)]) +
                                " to " + QuotedName(graph.Names[static_cast<std::size_t>(arc.To)]);
      return FailureAt(label, arc.Place,
                       "the arcs from " + names + " add up to a weight beyond a graph " +
                           "file's range (" + RangeText() + ")");
    }
    arc.Weight = *rounded;
    // A weight of 0 is no arc.
    if (arc.Weight != 0) kept.push_back(arc);
  }
  graph.Arcs = std::move(kept);
  if (repeated > 0) {
    graph.Notes.push_back(MessageAt(
        label, {},
        std::to_string(repeated) + (repeated == 1 ? " repeated arc was" : " repeated arcs were") +
            " added to the first arc between the same nodes"));
  }
  return {};
}
