#include "probe/ProbeLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "grapheditor/graph/Rounding.h"
#include "layout/BlockDrawing.h"
#include "layout/LayoutSquare.h"

namespace {

// Screen pixels per model unit: the origin's disc of radius 1 fills the
// layout square.
constexpr double HalfSquare = LayoutSquareSide / 2;

double Square(double value) { return value * value; }

// CentreDistance in two parts: a factor that depends on the sweep alone,
// and the distance it gives in a disc of radius r. A sector wider than a
// half disc holds the disc of radius r / 2 that touches the apex, centred
// on the bisector at r / 2; the formula would give it the smaller disc of
// the sweep 2 pi - t, so the heavier of two arcs would draw no larger.
double ApexFactor(double t) { return t > ProbePi ? 1 : Square(std::cos((ProbePi - t) / 4)); }
double ApexDistance(double factor, double r) { return r / 2 / factor; }

// The sector of each child under each parent. Every disc of the parent is
// cut alike, and its sectors start at angle 0 and follow in node order, so
// sweep, start and bisector depend on the pair alone and are worked out
// once per walk. Rows of parents 1..max(NodeCount, origin), children 1..NodeCount.
class SectorTable {
 public:
  SectorTable(const GraphStore& store, const SquareTotals& totals, int origin)
      : children_(store.NodeCount),
        sectors_(static_cast<std::size_t>((std::max(store.NodeCount, origin) + 1) *
                                          (store.NodeCount + 1))) {
    const int parents = std::max(store.NodeCount, origin);
    for (int p = 1; p <= parents; ++p) {
      double a = 0;
      for (int j = 1; j <= children_; ++j) {
        // Child j as the first level under p; the starts are summed in node
        // order, as a level of the walk sums them.
        ProbePath child{};
        child[1] = j;
        const double t = SectorAngle(store, totals, child, 1, p);
        sectors_[Index(p, j)] = SectorOf(a, t);
        a = a + t;
      }
    }
  }

  const Sector& operator()(int parent, int child) const { return sectors_[Index(parent, child)]; }

 private:
  std::size_t Index(int parent, int child) const {
    return static_cast<std::size_t>(parent * (children_ + 1) + child);
  }

  int children_;
  std::vector<Sector> sectors_;
};

// The walk tables, indexed 1..depth: the path, and the disc each level's
// sectors are cut from.
struct WalkTables {
  ProbePath DiscPath{};
  std::array<ModelDisc, MaxProbeDepth + 1> Parent{};
};

// The drawing of the discs the walk hands on, each with its note.
class DiscDrawing : public DiscSink {
 public:
  DiscDrawing(Graphics& screen, NodeStyles styles, const DiscNote& note)
      : screen_(screen), styles_(styles), note_(note) {}

  void OriginDisc(int origin, const ModelDisc& disc) override {
    screen_.ClearViewPort();
    if (!screen_.KeepsNotes()) note_ = {};
    ProbePath none{};
    none.fill(origin);
    screen_.SetDrawnNode({origin, note_ ? note_(none, 0) : ""});
    SetNodeStyle(screen_, origin, styles_);
    FillDisc(screen_, disc.X, disc.Y, disc.R);
  }
  void Disc(const ProbePath& path, int level, const ModelDisc& disc) override {
    const int node = path[static_cast<std::size_t>(level)];
    screen_.SetDrawnNode({node, note_ ? note_(path, level) : ""});
    SetNodeStyle(screen_, node, styles_);
    FillDisc(screen_, disc.X, disc.Y, disc.R);
  }

 private:
  Graphics& screen_;
  NodeStyles styles_;
  DiscNote note_;
};

// Each disc drawn, then handed to the recorder.
class RecordedDiscs : public DiscSink {
 public:
  RecordedDiscs(DiscSink& drawing, DiscSink& recorder) : drawing_(drawing), recorder_(recorder) {}
  void OriginDisc(int origin, const ModelDisc& disc) override {
    drawing_.OriginDisc(origin, disc);
    recorder_.OriginDisc(origin, disc);
  }
  void Disc(const ProbePath& path, int level, const ModelDisc& disc) override {
    drawing_.Disc(path, level, disc);
    recorder_.Disc(path, level, disc);
  }

 private:
  DiscSink& drawing_;
  DiscSink& recorder_;
};

}  // namespace

SquareTotals ComputeSquareTotals(const GraphStore& store) {
  SquareTotals totals{};
  for (int j = 1; j <= store.NodeCount; ++j) {
    double sum = 0;
    for (int k = 1; k <= store.NodeCount; ++k) {
      if (k != j) sum += Square(store.Weights(j, k));
    }
    totals[j] = sum;
  }
  return totals;
}

double SectorSweep(const GraphStore& store, const SquareTotals& totals, int parent, int child) {
  if (totals[parent] == 0) return 0;
  return Square(store.Weights(parent, child)) / totals[parent] * 2 * ProbePi;
}

double SectorAngle(const GraphStore& store, const SquareTotals& totals, const ProbePath& path,
                   int k, int origin) {
  const int child = path[k];
  const int parent = k == 1 ? origin : path[k - 1];
  if (child == parent) return 0;
  return SectorSweep(store, totals, parent, child);
}

double CentreDistance(double t, double r) { return ApexDistance(ApexFactor(t), r); }

Sector SectorOf(double a, double t) {
  return {ApexFactor(t), std::cos(t / 2 + a), std::sin(t / 2 + a)};
}

ModelDisc SectorDisc(const ModelDisc& parent, const Sector& sector) {
  const double d = ApexDistance(sector.Factor, parent.R);
  return {parent.X + d * sector.BisectorX, parent.Y + d * sector.BisectorY, parent.R - d};
}

DrawnDisc DiscOnScreen(double x, double y, double r) {
  DrawnDisc disc;
  disc.Radius = RoundToPixel(r * LayoutSquareSide / 2);
  disc.X = RoundToPixel((1 + x) * HalfSquare);
  disc.Y = RoundToPixel((1 + y) * HalfSquare);
  return disc;
}

void FillDisc(Graphics& screen, double x, double y, double r) {
  const DrawnDisc disc = DiscOnScreen(x, y, r);
  screen.FillEllipse(disc.X, disc.Y, disc.Radius, disc.Radius);
}

void DrawSectorDisc(Graphics& screen, double a, double t, double r, RealPoint p,
                    const ProbePath& path, int k) {
  const ModelDisc disc = SectorDisc({p.x, p.y, r}, SectorOf(a, t));
  SetNodeStyle(screen, path[k]);
  FillDisc(screen, disc.X, disc.Y, disc.R);
}

bool ProbeWalkFinished(const ProbePath& path, int depth, int nodeCount) {
  // Asked after every disc, the first level is mostly short of the last
  // node, which answers at once.
  for (int i = 1; i <= depth; ++i) {
    if (path[i] != nodeCount) return false;
  }
  return true;
}

ProbeWalkCount ProbeWalk(const GraphStore& store, int origin, const SquareTotals& totals, int depth,
                         DiscSink& sink) {
  assert(depth >= 1 && depth <= MaxProbeDepth);
  assert(store.NodeCount >= 1 && origin >= 1 && origin <= store.MaxNodes);
  const int n = store.NodeCount;
  ProbeWalkCount count;
  sink.OriginDisc(origin, ModelDisc{});

  const SectorTable sectors(store, totals, origin);
  WalkTables walk;
  // Depth first: DiscPath[k] is the node visited at level k, 0 before the
  // level's first; a level whose nodes are all visited gives way to the
  // next node of the level above.
  int k = 1;
  while (k >= 1) {
    const int node = ++walk.DiscPath[k];
    if (node > n) {
      walk.DiscPath[k] = 0;
      --k;
      continue;
    }
    ++count.Visits;
    const ModelDisc& parent = walk.Parent[k];
    const Sector& sector = sectors(k == 1 ? origin : walk.DiscPath[k - 1], node);
    // Every disc nested in a disc is at most half its size, so nothing
    // inside a disc too small to draw can be drawn: its subtree is passed
    // over, and its centre never needed.
    if (!(parent.R - ApexDistance(sector.Factor, parent.R) > SmallestDiscRadius)) continue;
    const ModelDisc disc = SectorDisc(parent, sector);
    sink.Disc(walk.DiscPath, k, disc);
    ++count.DiscsDrawn;
    if (k < depth) {
      ++k;
      walk.Parent[k] = disc;
    }
  }
  return count;
}

ProbeWalkCount DrawProbeView(const GraphStore& store, Graphics& screen, int origin,
                             const SquareTotals& totals, int depth, DiscSink* recorder,
                             NodeStyles styles, const DiscNote& note) {
  DiscDrawing drawing(screen, styles, note);
  ProbeWalkCount count;
  if (recorder) {
    RecordedDiscs both(drawing, *recorder);
    count = ProbeWalk(store, origin, totals, depth, both);
  } else {
    count = ProbeWalk(store, origin, totals, depth, drawing);
  }
  screen.SetDrawnNode({});
  return count;
}
