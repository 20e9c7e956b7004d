/*
 * Keeps the discs of a drawn probe picture so that a pointer position can be answered with a text,
 * a click target and a circle to highlight. Drawing comes first: DrawProbeRecord collects the
 * origin and the discs in paint order, and ProbeHover reads that record. The text and target
 * follow the pointer's direction through LocatePath, while the highlight comes from the pixel,
 * through DiscAt.
 */
#include "probe/ProbeHits.h"

#include "platform/graphics/Rasteriser.h"
#include "grapheditor/view/ExploreTexts.h"

namespace {

class ProbeExplorer final : public ExploreView {
 public:
  // The square totals are worked out once here, so the weights must not change while the explorer
  // lives; the store is held by reference and must outlive it.
  ProbeExplorer(const GraphStore& store, const ProbeProgram& program, const PictureOptions& options)
      : store_(store), program_(program), options_(options), totals_(ComputeSquareTotals(store)) {}

  void Draw(Graphics& screen, int origin) override {
    picture_ = DrawProbeRecord(store_, screen, totals_, origin, program_, options_);
  }
  Hover At(int x, int y) const override {
    return ProbeHover(store_, totals_, picture_, program_.ProbeDepth, x, y);
  }
  // Draw has to come first: picture_.Origin is 0 until then, and LocatePath asserts an origin of
  // at least 1.
  void PointerMoved(Graphics& screen, int x, int y) override {
    ShowPointerPath(store_, screen, totals_, CellOf(x, y), picture_.Origin, program_);
  }

 private:
  const GraphStore& store_;
  ProbeProgram program_;
  PictureOptions options_;
  SquareTotals totals_;
  ProbePicture picture_;
};

}  // namespace

ProbePicture DrawProbeRecord(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                             int origin, const ProbeProgram& program,
                             const PictureOptions& options) {
  ProbePicture picture;
  picture.Origin = origin;
  DrawProbePicture(store, screen, totals, origin, program, options,
                   [&picture](const DrawnDisc& disc) { picture.Discs.push_back(disc); });
  return picture;
}

std::optional<std::size_t> DiscAt(const ProbePicture& picture, int x, int y) {
  // Going backwards through the paint order makes the first hit the topmost disc; with an empty
  // list the test fails before any disc is read.
  for (std::size_t i = picture.Discs.size(); i-- > 0;) {
    const DrawnDisc& disc = picture.Discs[i];
    if (EllipseCovers(disc.X, disc.Y, disc.Radius, disc.Radius, x, y)) return i;
  }
  return std::nullopt;
}

std::string ProbePathText(const GraphStore& store, const SquareTotals& totals,
                          const ProbePath& path, int origin, int depth) {
  std::string text = BarNameOf(store, origin);
  int parent = origin;
  for (int i = 1; i <= depth && path[i] != parent; ++i) {
    const int node = path[i];
    const double weight = store.Weights(parent, node);
    text += " \u203a " + BarNameOf(store, node) + " " + PersonNumber(weight);
    // Weights 30 and 40 square to 900 and 1600 of 2500, so their shares are 36 and 64 percent.
    const std::string share = PercentOf(SectorSweep(store, totals, parent, node), ProbeTwoPi);
    if (!share.empty()) text += " (" + share + ")";
    parent = node;
  }
  return text;
}

Hover ProbeHover(const GraphStore& store, const SquareTotals& totals, const ProbePicture& picture,
                 int depth, int x, int y) {
  Hover hover;
  const int origin = picture.Origin;
  ProbePath path{};
  if (x >= 0 && y >= 0) {
    const PointerCell cell = CellOf(x, y);
    LocatePath(store, totals, cell.Column, cell.Row, origin, depth, path);
  }
  // Entry 1 stays 0 when x or y is negative, as LocatePath is then not asked, and equals the
  // origin when no sector matched.
  if (path[1] == 0 || path[1] == origin) {
    hover.Text = OriginText(store, origin, 0);
    // The probe's discs share the squares of the weights.
    int arcs = 0;
    double total = 0;
    for (int j = 1; j <= store.NodeCount; ++j) {
      if (j == origin || store.Weights(origin, j) == 0) continue;
      ++arcs;
      total += store.Weights(origin, j);
    }
    if (arcs > 0) hover.Text = OriginText(store, origin, total);
  } else {
    hover.Text = ProbePathText(store, totals, path, origin, depth);
    hover.Target = path[1];
  }
  if (const std::optional<std::size_t> disc = DiscAt(picture, x, y)) {
    const DrawnDisc& drawn = picture.Discs[*disc];
    hover.Highlight = {Outline::Circle, drawn.X, drawn.Y, drawn.Radius, drawn.Radius};
  }
  return hover;
}

std::unique_ptr<ExploreView> ProbeExplorer6(const GraphStore& store,
                                            const PictureOptions& options) {
  return std::make_unique<ProbeExplorer>(store, Probe6, options);
}

std::unique_ptr<ExploreView> ProbeExplorer3(const GraphStore& store,
                                            const PictureOptions& options) {
  return std::make_unique<ProbeExplorer>(store, Probe3, options);
}
