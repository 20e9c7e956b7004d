#include "interchange/LargeEdgeList.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "grapheditor/graph/Real48.h"

namespace {

// Hands the nodes and arcs of a reader to the table and the spill, many
// names at a time, so that the table looks them up side by side.
class SpillSink : public EdgeSink {
 public:
  SpillSink(NameTable& table, ArcSpill& spill) : table_(table), spill_(spill) {}

  Result<void> Node(std::string_view name) override {
    Keep(name);
    return names_.size() >= Batch ? Flush() : Result<void>{};
  }

  Result<void> Add(std::string_view from, std::string_view to, double weight, int line) override {
    const std::uint32_t source = Keep(from);
    const std::uint32_t target = Keep(to);
    arcs_.push_back({source, target, static_cast<std::uint32_t>(line), 0, weight});
    return names_.size() >= Batch ? Flush() : Result<void>{};
  }

  // What is held, after the last name.
  Result<void> Flush() {
    std::vector<std::string_view> names;
    names.reserve(names_.size());
    for (const auto& [start, size] : names_) names.emplace_back(bytes_.data() + start, size);
    nodes_.resize(names.size());
    if (!table_.NamedAll(names, nodes_)) return Failure{0, "more node names than an import keeps"};
    for (SpilledArc arc : arcs_) {
      if (order_ == UINT32_MAX) return Failure{0, "more arcs than an import reads"};
      arc.From = static_cast<std::uint32_t>(nodes_[arc.From]);
      arc.To = static_cast<std::uint32_t>(nodes_[arc.To]);
      arc.Order = order_++;
      if (Result<void> added = spill_.Add(arc); !added) return added;
    }
    bytes_.clear();
    names_.clear();
    arcs_.clear();
    return {};
  }

 private:
  static constexpr std::size_t Batch = 4096;

  // The name's number in the batch.
  std::uint32_t Keep(std::string_view name) {
    names_.emplace_back(bytes_.size(), name.size());
    bytes_.append(name);
    return static_cast<std::uint32_t>(names_.size() - 1);
  }

  NameTable& table_;
  ArcSpill& spill_;
  // The batch: its names' bytes, each name's start and size, and its arcs
  // by the names' numbers in it.
  std::string bytes_;
  std::vector<std::pair<std::size_t, std::size_t>> names_;
  std::vector<SpilledArc> arcs_;
  std::vector<int> nodes_;
  std::uint32_t order_ = 0;
};

// The arcs between the same two nodes added up, in the order of the first.
struct MergedArc {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  double Sum = 0;
  std::uint32_t First = 0;
  std::uint32_t LastLine = 0;
  std::uint32_t Pieces = 0;
};

std::uint64_t Mixed(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return key;
}

// Merged arcs by their two ends, in the order they first came.
class MergedArcs {
 public:
  void Add(const SpilledArc& arc) {
    const std::uint64_t ends = (std::uint64_t{arc.From} << 32) | arc.To;
    if (2 * (arcs_.size() + 1) > slots_.size()) Grow();
    std::uint32_t& slot = slots_[SlotOf(ends)];
    if (slot == Empty) {
      slot = static_cast<std::uint32_t>(arcs_.size());
      arcs_.push_back({arc.From, arc.To, arc.Weight, arc.Order, arc.Line, 1});
      return;
    }
    MergedArc& merged = arcs_[slot];
    merged.Sum += arc.Weight;
    merged.LastLine = arc.Line;
    ++merged.Pieces;
  }

  const std::vector<MergedArc>& Arcs() const { return arcs_; }

 private:
  static constexpr std::uint32_t Empty = UINT32_MAX;

  std::size_t SlotOf(std::uint64_t ends) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Mixed(ends) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == Empty) return at;
      const MergedArc& arc = arcs_[slot];
      if (((std::uint64_t{arc.From} << 32) | arc.To) == ends) return at;
    }
  }

  void Grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Empty);
    for (std::size_t i = 0; i < arcs_.size(); ++i) {
      const std::uint64_t ends = (std::uint64_t{arcs_[i].From} << 32) | arcs_[i].To;
      slots_[SlotOf(ends)] = static_cast<std::uint32_t>(i);
    }
  }

  std::vector<std::uint32_t> slots_;
  std::vector<MergedArc> arcs_;
};

// The arcs of a bucket are added up in parts of at most about this many,
// by their targets, so that a node with millions of arcs is never held
// whole.
constexpr std::size_t PartArcs = std::size_t{1} << 16;

// Every merged arc of the spill, bucket by bucket.
Result<void> ForEachMerged(const ArcSpill& spill,
                           const std::function<void(const MergedArc&)>& each) {
  for (std::size_t bucket = 0; bucket < ArcSpill::Buckets; ++bucket) {
    const std::size_t parts = std::max<std::size_t>(1, spill.Size(bucket) / PartArcs + 1);
    for (std::size_t part = 0; part < parts; ++part) {
      MergedArcs merged;
      const Result<void> read = spill.ForEach(bucket, [&](const SpilledArc& arc) {
        if (parts == 1 || Mixed(arc.To) % parts == part) merged.Add(arc);
      });
      if (!read) return read;
      for (const MergedArc& arc : merged.Arcs()) each(arc);
    }
  }
  return {};
}

// The rounded weight of a merged arc, 0 for none; nullopt beyond the range.
std::optional<double> Rounded(const MergedArc& arc) { return RoundToReal48(arc.Sum); }

// The names of some nodes.
std::unordered_map<int, std::string> NamesOf(const NameTable& names,
                                             const std::unordered_set<int>& nodes) {
  std::unordered_map<int, std::string> found;
  names.ForEach([&](int node, std::string_view name) {
    if (nodes.contains(node)) found.emplace(node, name);
  });
  return found;
}

// Adds up the arcs: the notes and the failure that MergeArcs gives, and
// the arcs and weight left out of the kept nodes.
Result<void> MergeAll(const LargeEdgeList& list, std::string_view label,
                      const std::unordered_set<int>& kept, KeptPart& part) {
  std::size_t repeated = 0;
  std::size_t none = 0;
  std::optional<MergedArc> beyond;
  const Result<void> merged = ForEachMerged(list.Arcs, [&](const MergedArc& arc) {
    repeated += arc.Pieces - 1;
    const std::optional<double> weight = Rounded(arc);
    if (!weight) {
      if (!beyond || arc.First < beyond->First) beyond = arc;
    } else if (*weight == 0) {
      ++none;
    } else if (!kept.contains(static_cast<int>(arc.From)) ||
               !kept.contains(static_cast<int>(arc.To))) {
      ++part.ArcsLeftOut;
      part.WeightLeftOut += *weight;
    }
  });
  if (!merged) return merged;
  if (beyond) {
    const auto from = static_cast<int>(beyond->From);
    const auto to = static_cast<int>(beyond->To);
    const std::unordered_map<int, std::string> names = NamesOf(list.Names, {from, to});
    return SumBeyondRange(label, names.at(from), names.at(to),
                          {static_cast<int>(beyond->LastLine), 0});
  }
  if (none > 0) part.Graph.Notes.push_back(NoArcsNote(label, none));
  if (repeated > 0) part.Graph.Notes.push_back(RepeatedArcsNote(label, repeated));
  return {};
}

}  // namespace

Result<LargeEdgeList> ReadLargeEdgeList(SourceFormat format, const std::string& path,
                                        std::string_view label, CsvChoices choices) {
  Result<ArcSpill> spill = ArcSpill::Open();
  if (!spill) return spill.Error();
  LargeEdgeList list{NameTable(), std::move(*spill), {}};
  SpillSink sink(list.Names, list.Arcs);
  Result<std::vector<std::string>> notes =
      ReadEdgeSource(format, path, label, std::move(choices), sink);
  if (!notes) return notes.Error();
  if (Result<void> flushed = sink.Flush(); !flushed) return flushed.Error();
  if (Result<void> done = list.Arcs.Finish(); !done) return done.Error();
  list.Notes = std::move(*notes);
  return list;
}

Result<KeptPart> KeepAroundInList(const LargeEdgeList& list, std::string_view label, int keep,
                                  int around) {
  // The merged arcs leaving each node taken, in the order they first came.
  std::unordered_map<int, std::vector<MergedArc>> leaving;
  std::optional<Failure> failure;
  const std::vector<int> taken =
      NodesKept(keep, around, [&](int node, const std::function<void(int, double)>& arc) {
        const auto from = static_cast<std::uint32_t>(node);
        MergedArcs merged;
        const Result<void> read =
            list.Arcs.ForEach(ArcSpill::BucketOf(from), [&](const SpilledArc& spilled) {
              if (spilled.From == from) merged.Add(spilled);
            });
        if (!read && !failure) failure = read.Error();
        std::vector<MergedArc>& arcs = leaving[node];
        for (MergedArc each : merged.Arcs()) {
          const std::optional<double> weight = Rounded(each);
          if (!weight || *weight == 0) continue;
          each.Sum = *weight;
          arcs.push_back(each);
          arc(static_cast<int>(each.To), *weight);
        }
      });
  if (failure) return *failure;

  const std::unordered_set<int> kept(taken.begin(), taken.end());
  std::vector<int> order(taken.begin() + 1, taken.end());
  std::sort(order.begin(), order.end());
  order.insert(order.begin(), around);
  std::unordered_map<int, int> numbers;
  const std::unordered_map<int, std::string> names = NamesOf(list.Names, kept);
  KeptPart part;
  for (const int node : order) {
    numbers.emplace(node, static_cast<int>(part.Graph.Names.size()));
    part.Graph.Names.push_back(names.at(node));
  }
  std::vector<const MergedArc*> among;
  for (const auto& [node, arcs] : leaving) {
    for (const MergedArc& arc : arcs) {
      if (kept.contains(static_cast<int>(arc.To))) among.push_back(&arc);
    }
  }
  std::sort(among.begin(), among.end(),
            [](const MergedArc* a, const MergedArc* b) { return a->First < b->First; });
  for (const MergedArc* arc : among) {
    part.Graph.Arcs.push_back({numbers.at(static_cast<int>(arc->From)),
                               numbers.at(static_cast<int>(arc->To)),
                               arc->Sum,
                               {static_cast<int>(arc->LastLine), 0}});
  }
  if (Result<void> merged = MergeAll(list, label, kept, part); !merged) return merged.Error();
  return part;
}
