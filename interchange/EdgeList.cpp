/*
 * Holds what readers share while they build an EdgeList: finding nodes by name, wording messages
 * and settling the arcs. Names go through NameIndex, which stores node numbers and compares
 * against graph.Names, so one index must stay with one graph whose existing names do not change.
 * MergeArcs comes after the reading: one pass sums arcs with the same ends, a second rounds the
 * sums and drops zeros, both moving arcs forward within the same vector.
 */
#include "interchange/EdgeList.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "grapheditor/graph/Real48.h"
#include "platform/system/TerminalText.h"
#include "platform/system/Utf8.h"

// Probes slot after slot from the hash's low bits, wrapping at the end. It needs a table whose
// size is a power of two, for the mask, and at least one empty slot, or the search for a new name
// would not end.
std::size_t NameIndex::SlotOf(const EdgeList& graph, std::string_view name,
                              std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // The high half of the hash tells apart names that landed near each other, so a name's text is
  // read only when the tags agree.
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Node < 0) return at;
    if (slot.Tag == tag && graph.Names[static_cast<std::size_t>(slot.Node)] == name) return at;
  }
}

void NameIndex::Grow(const EdgeList& graph) {
  std::vector<Slot> old = std::move(slots_);
  // Starting at 64 and doubling keeps the size a power of two.
  slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
  for (const Slot& slot : old) {
    if (slot.Node < 0) continue;
    // A slot keeps only the upper half of its hash, while its new position depends on the lower
    // bits, so the hash is computed again from the name.
    const std::size_t hash =
        std::hash<std::string_view>{}(graph.Names[static_cast<std::size_t>(slot.Node)]);
    slots_[SlotOf(graph, graph.Names[static_cast<std::size_t>(slot.Node)], hash)] = slot;
  }
}

int NameIndex::Find(const EdgeList& graph, std::string_view name) const {
  // Before the first name there is no table, and the mask of an empty one would wrap round to the
  // largest number.
  if (slots_.empty()) return -1;
  return slots_[SlotOf(graph, name, std::hash<std::string_view>{}(name))].Node;
}

int NameIndex::Named(EdgeList& graph, std::string_view name) {
  // At most half full, so that probes stay short.
  if (2 * (used_ + 1) > slots_.size()) Grow(graph);
  const std::size_t hash = std::hash<std::string_view>{}(name);
  // This reference is taken after Grow has run, because Grow replaces the slots.
  Slot& slot = slots_[SlotOf(graph, name, hash)];
  if (slot.Node >= 0) return slot.Node;
  // The number is the count of names before the append below, which is the index the new name
  // gets.
  slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::int32_t>(graph.Names.size())};
  ++used_;
  graph.Names.emplace_back(name);
  return slot.Node;
}

int NodeNamed(EdgeList& graph, NameIndex& index, std::string_view name) {
  return index.Named(graph, name);
}

std::string MessageAt(std::string_view label, SourcePlace place, std::string_view text) {
  std::string message(label);
  if (place.Line > 0) {
    message += ':';
    message += std::to_string(place.Line);
  }
  // A column without a line is left out, as it would read like a line number.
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

std::string ShownText(std::string_view text, bool quoted) {
  constexpr std::size_t Most = 40;
  const std::size_t kept = text.size() > Most ? CutAtCharacter(text, Most) : text.size();
  std::string shown = PrintableName(text.substr(0, kept));
  if (quoted) shown = '"' + shown + '"';
  // The dots stand after the closing quote, so they cannot be taken for part of the text.
  if (kept < text.size()) shown += "...";
  return shown;
}

std::string PrintableName(std::string_view name) {
  return EscapeControlBytes(name, LineEnds::Escaped);
}

namespace {

// The arcs already met, by their two ends: an open-addressing table of
// arc numbers, twice as large as the arcs, so that a million arcs merge
// without an allocation each.
class ArcTable {
 public:
  explicit ArcTable(std::size_t arcs) {
    // A power of two at least twice the arcs: 100 arcs give 256 slots. The table never grows, and
    // the spare slots are what end a probe.
    std::size_t size = 16;
    while (size < 2 * arcs) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }

  // The number given to the arc between those ends the first time they
  // were met, or that number now.
  std::uint32_t FirstOf(std::uint64_t ends, std::uint32_t number) {
    std::size_t at = Mixed(ends) & mask_;
    for (;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      // Number marks an empty slot, not Ends, since ends of 0 are a real key: the arc from node 0
      // to itself.
      if (slot.Number == Empty) {
        slot = {ends, number};
        return number;
      }
      if (slot.Ends == ends) return slot.Number;
    }
  }

 private:
  static constexpr std::uint32_t Empty = UINT32_MAX;
  struct Slot {
    std::uint64_t Ends = 0;
    std::uint32_t Number = Empty;
  };

  // The low half of a key is the To node alone, so without mixing, the arcs into one node would
  // all start at the same slot.
  static std::size_t Mixed(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

Result<void> MergeArcs(EdgeList& graph, std::string_view label) {
  std::vector<Arc>& arcs = graph.Arcs;
  std::size_t repeated = 0;
  // Each arc is added to the first of its ends, and the first ones move up
  // in their order.
  std::size_t merged = 0;
  {
    ArcTable table(arcs.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      const Arc arc = arcs[i];
      // From fills the high half and To the low: 2 to 5 is 0x0000000200000005. The opposite arc
      // has another key and stays separate.
      const std::uint64_t ends =
          (static_cast<std::uint64_t>(arc.From) << 32) | static_cast<std::uint32_t>(arc.To);
      // The number offered is the next free position, above those already given, so getting it
      // back means that these ends are new.
      const std::uint32_t first = table.FirstOf(ends, static_cast<std::uint32_t>(merged));
      if (first == merged) {
        // merged never exceeds i, so this overwrites no arc still to be read.
        arcs[merged++] = arc;
        continue;
      }
      ++repeated;
      arcs[first].Weight += arc.Weight;
      // Keeps the place of the latest repeat, which a failure of the sum reports.
      arcs[first].Place = arc.Place;
    }
  }
  arcs.resize(merged);
  std::size_t kept = 0;
  std::size_t none = 0;
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    Arc arc = arcs[i];
    // Rounding waits for the full sum, so that small parts are not rounded one by one, and the
    // test for 0 below sees the weight as it will be stored.
    const std::optional<double> rounded = RoundToReal48(arc.Weight);
    if (!rounded) {
      return SumBeyondRange(label, graph.Names[static_cast<std::size_t>(arc.From)],
                            graph.Names[static_cast<std::size_t>(arc.To)], arc.Place);
    }
    arc.Weight = *rounded;
    // A weight of 0 is no arc.
    if (arc.Weight != 0) {
      arcs[kept++] = arc;
    } else {
      ++none;
    }
  }
  arcs.resize(kept);
  arcs.shrink_to_fit();
  if (none > 0) graph.Notes.push_back(NoArcsNote(label, none));
  if (repeated > 0) graph.Notes.push_back(RepeatedArcsNote(label, repeated));
  return {};
}

std::string NoArcsNote(std::string_view label, std::size_t none) {
  return MessageAt(label, {},
                   std::to_string(none) + (none == 1 ? " arc weighs" : " arcs weigh") +
                       " 0 or less than a graph file holds (about 2.9e-39), and " +
                       (none == 1 ? "is" : "are") + " left out");
}

std::string RepeatedArcsNote(std::string_view label, std::size_t repeated) {
  return MessageAt(label, {},
                   std::to_string(repeated) +
                       (repeated == 1 ? " repeated arc was" : " repeated arcs were") +
                       " added to the first arc between the same nodes");
}

Failure SumBeyondRange(std::string_view label, std::string_view from, std::string_view to,
                       SourcePlace place) {
  return FailureAt(label, place,
                   "the arcs from " + QuotedName(from) + " to " + QuotedName(to) +
                       " add up to a weight beyond a graph file's range (" + Real48RangeText + ")");
}
