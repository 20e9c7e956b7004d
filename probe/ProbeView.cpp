/*
 * Draws a probe picture while recording its discs, then answers from the record what lies at a
 * pixel, which discs belong to a legend row, and how the discs nest. DrawProbeRecord hooks a
 * DiscRecord into the walk; the ProbePicture it fills is what the hover answers and ProbePieces
 * read. Hover texts come from a disc's recorded path, whereas the click target and the panel's
 * list come from LocatePath, which goes by the pointer's direction. The view object ties these
 * together and has to draw before it is asked.
 */
#include "probe/ProbeView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "grapheditor/view/ExploreTexts.h"
#include "layout/Legend.h"
#include "platform/graphics/Rasteriser.h"
#include "platform/graphics/VisibleAreas.h"

namespace {

constexpr int PanelX = 500;

void WriteHeading(const GraphStore& store, Graphics& screen, int origin) {
  screen.SetColor(screen.GetMaxColor());
  screen.OutTextXY(PanelX, 20, " POSITION :");
  screen.OutTextXY(PanelX, 50, store.Names[origin].Text());
}

void WritePointerPath(const GraphStore& store, Graphics& screen, const ProbePath& pointerPath,
                      int depth) {
  // The rows run from y 70 in steps of 20, below the heading and inside the panel. ClearPathPanel
  // must run first, to remove the old names and to set the drawing colour.
  for (int i = 1; i <= depth; ++i) {
    screen.OutTextXY(PanelX, 50 + 20 * i, store.Names[pointerPath[i]].Text());
  }
}

// The legend goes under the panel that lists the names, from the left of
// the panel's column.
// The record of the discs drawn, on the screen, for the hit answers.
class DiscRecord : public DiscSink {
 public:
  explicit DiscRecord(ProbePicture& picture) : picture_(picture) {}
  // The origin's disc keeps Level 0 and a path of zeros, so readers must take its node from
  // picture_.Origin.
  void OriginDisc(int, const ModelDisc& disc) override {
    picture_.Discs.push_back(DiscOnScreen(disc.X, disc.Y, disc.R));
  }
  void Disc(const ProbePath& path, int level, const ModelDisc& disc) override {
    DrawnDisc drawn = DiscOnScreen(disc.X, disc.Y, disc.R);
    drawn.Path = path;
    drawn.Level = level;
    picture_.Discs.push_back(drawn);
  }

 private:
  ProbePicture& picture_;
};

// Probe6's lowest corner is at y 230, which puts the legend at 240; Probe3's is at 170, which puts
// it at 180.
LegendPlace LegendUnder(const PathPanel& panel) {
  int bottom = 0;
  for (const PolyPoint& p : panel) bottom = std::max<int>(bottom, p.Y);
  return {456, bottom + 10, ScreenHeight - 1};
}

}  // namespace

double PointerAngle(double x, double y) {
  if (x == 0) x = 0.0000001;
  double theta = std::atan(y / x);
  if (x < 0) theta += ProbePi;
  // Still negative only where x is positive and y negative: (1, -1) gives -0.785, which becomes
  // 5.498.
  if (theta < 0) theta += ProbeTwoPi;
  return theta;
}

SectorMatch SectorUnder(const GraphStore& store, const SquareTotals& totals, int p, double theta) {
  double acc = 0;
  for (int j = 1; j <= store.NodeCount; ++j) {
    // The drawing gives a node no sector under itself, so counting the self-arc here would shift
    // the later children's sectors away from the drawn ones.
    if (j == p) continue;
    const double next = acc + SectorSweep(store, totals, p, j);
    // Both bounds are strict, so a child of weight 0, whose sector has no width, is never picked,
    // and angle 0 matches nothing.
    if (acc < theta && theta < next) return {j, acc};
    acc = next;
  }
  return {};
}

void LocatePath(const GraphStore& store, const SquareTotals& totals, int column, int row,
                int origin, int depth, ProbePath& pointerPath) {
  assert(depth >= 1 && depth <= MaxProbeDepth);
  assert(origin >= 1 && origin <= store.MaxNodes);
  double x = 0;
  double y = 0;
  double a = 0;
  int c = origin;
  int p = origin;
  for (int i = 1; i <= depth; ++i) {
    if (i == 1) {
      x = column - ProbeRadius;
      y = row - ProbeRadius;
    } else {
      // Along the previous sector's bisector by the radius its disc would
      // have in a disc of radius ProbeRadius.
      const double s = SectorSweep(store, totals, p, c);
      // A sweep above half a turn puts the centre at half the radius, so m is 13.75. After a level
      // without a match p and c are the same node, and s is the self-arc's sweep.
      const double m = ProbeRadius - CentreDistance(s, ProbeRadius);
      x = x - m * std::cos(s / 2 + a);
      y = y - m * std::sin(s / 2 + a);
    }
    // The shift above needs the old pair of parent and child, so p may move on only now.
    p = c;
    const SectorMatch match = SectorUnder(store, totals, p, PointerAngle(x, y));
    if (match.Node != 0) {
      c = match.Node;
      a = match.Start;
    }
    pointerPath[i] = c;
  }
}

void ClearPathPanel(Graphics& screen, const PathPanel& panel) {
  screen.SetColor(0);
  screen.SetFillStyle(SolidFill, 0);
  screen.FillPoly(panel);
  screen.SetColor(screen.GetMaxColor());
}

std::vector<NodeArea> DrawProbePicture(const GraphStore& store, Graphics& screen,
                                       const SquareTotals& totals, int origin,
                                       const ProbeProgram& program, const PictureOptions& picture,
                                       DiscSink* recorder, const DiscNote& note,
                                       const LegendNote& rowNote) {
  std::vector<NodeArea> listed;
  screen.HideMouse();
  if (picture.Legend) {
    // The discs are drawn through areas so that Largest can give the legend its rows. The legend
    // follows straight on the screen, since DrawProbeView clears the screen before its first disc.
    VisibleAreas areas(screen);
    DrawProbeView(store, areas, origin, totals, program.ProbeDepth, recorder, picture.Styles, note);
    listed = areas.Largest();
    DrawLegend(screen, store, listed, LegendUnder(program.Panel), picture.Styles, rowNote);
  } else {
    DrawProbeView(store, screen, origin, totals, program.ProbeDepth, recorder, picture.Styles,
                  note);
  }
  screen.ShowMouse();
  WriteHeading(store, screen, origin);
  return listed;
}

ProbePath ShowPointerPath(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                          PointerCell cell, int origin, const ProbeProgram& program) {
  ProbePath pointerPath{};
  LocatePath(store, totals, cell.Column, cell.Row, origin, program.ProbeDepth, pointerPath);
  ClearPathPanel(screen, program.Panel);
  WritePointerPath(store, screen, pointerPath, program.ProbeDepth);
  return pointerPath;
}

ProbePicture DrawProbeRecord(const GraphStore& store, Graphics& screen, const SquareTotals& totals,
                             int origin, const ProbeProgram& program,
                             const PictureOptions& options) {
  ProbePicture picture;
  picture.Origin = origin;
  picture.LegendAt = LegendUnder(program.Panel);
  DiscRecord record(picture);
  DiscNote note;
  LegendNote rowNote;
  // On a screen that keeps no notes both functions stay empty, and no text is built for the discs.
  if (screen.KeepsNotes()) {
    note = [&](const ProbePath& path, int level) {
      return DiscText(store, totals, origin, path, level);
    };
    // The picture is captured by reference and read when the legend is drawn, after the walk has
    // recorded its discs, so the count is complete. picture.Legend is not yet set then, and
    // ProbeLegendHover does not read it.
    rowNote = [&](int node) { return ProbeLegendHover(picture, store, node).Text; };
  }
  picture.Legend =
      DrawProbePicture(store, screen, totals, origin, program, options, &record, note, rowNote);
  return picture;
}

std::optional<std::size_t> DiscAt(const ProbePicture& picture, int x, int y) {
  for (std::size_t i = picture.Discs.size(); i-- > 0;) {
    const DrawnDisc& disc = picture.Discs[i];
    if (EllipseCovers(disc.X, disc.Y, disc.Radius, disc.Radius, x, y)) return i;
  }
  return std::nullopt;
}

namespace {

// One level of a path's text: " › Vienne 95", the node and the weight of
// the arc to it.
std::string PathStep(const GraphStore& store, int parent, int node) {
  std::string step = " \u203a ";
  step += BarNameOf(store, node);
  step += ' ';
  step += PersonNumber(store.Weights(parent, node));
  return step;
}

// What follows a path of levels >= 1 in its text: the last sector's share
// of its parent's sector, unless that is the whole disc, and of the disc.
std::string SectorShares(const GraphStore& store, int levels, int last, double ofParent,
                         double ofDisc) {
  std::string text = "   ";
  if (levels > 1) {
    text += PercentOf(ofParent, 1.0);
    text += " of ";
    text += BarNameOf(store, last);
    text += "'s sector, ";
  }
  text += PercentOf(ofDisc, 1.0);
  text += " of the disc";
  return text;
}

}  // namespace

std::string ProbePathText(const GraphStore& store, const SquareTotals& totals,
                          const ProbePath& path, int origin, int depth) {
  std::string text = BarNameOf(store, origin);
  // A sector's share of its parent's disc is its angle's, by the squares
  // of the weights; its share of the whole disc the product along the path.
  int parent = origin;
  int last = origin;
  int levels = 0;
  double ofParent = 0;
  double ofDisc = 1;
  // The text ends at the first node that repeats its parent, which is how LocatePath marks a level
  // where no sector matched.
  for (int i = 1; i <= depth && path[i] != parent; ++i) {
    const int node = path[i];
    text += PathStep(store, parent, node);
    ofParent = SectorSweep(store, totals, parent, node) / ProbeTwoPi;
    // If a first node has 0.36 of the disc and the next has 0.25 of that node's sector, ofParent
    // ends at 0.25 and ofDisc at 0.09.
    ofDisc *= ofParent;
    // Taken before parent moves on: last must name the node whose sector was cut, not the one at
    // the path's end.
    last = parent;
    parent = node;
    ++levels;
  }
  if (levels > 0) text += SectorShares(store, levels, last, ofParent, ofDisc);
  return text;
}

namespace {

// The origin's outgoing total as its disc shares it out: the self-arc,
// which cuts no sector, left out; 0 for an origin without arcs.
double DiscTotal(const GraphStore& store, int origin) {
  double total = 0;
  for (int j = 1; j <= store.NodeCount; ++j) {
    if (j != origin) total += store.Weights(origin, j);
  }
  return total;
}

// Arcs of weight 0 are left out, as they cut no sector; DiscText treats a count of 0 as an origin
// with nothing to share out.
int DiscArcs(const GraphStore& store, int origin) {
  int arcs = 0;
  for (int j = 1; j <= store.NodeCount; ++j) {
    if (j != origin && store.Weights(origin, j) != 0) ++arcs;
  }
  return arcs;
}

}  // namespace

std::string DiscText(const GraphStore& store, const SquareTotals& totals, int origin,
                     const ProbePath& path, int level) {
  // The disc's own level serves as the depth, so the text ends at this disc.
  if (level > 0) return ProbePathText(store, totals, path, origin, level);
  const int arcs = DiscArcs(store, origin);
  if (arcs == 0) return OriginText(store, origin, 0);
  std::string text = BarNameOf(store, origin);
  text += " itself: ";
  text += PersonNumber(DiscTotal(store, origin));
  text += " out over ";
  text += std::to_string(arcs);
  text += arcs == 1 ? " arc, the disc its sector takes" : " arcs, the disc their sectors share";
  return text;
}

// A node can have discs in several places of the picture, one for each drawn path that ends in it.
// The first match goes to Highlight and the later ones to Also, in paint order; a node without a
// drawn disc gets "0 discs" and no circle.
Hover ProbeLegendHover(const ProbePicture& picture, const GraphStore& store, int node) {
  Hover hover;
  int count = 0;
  for (const DrawnDisc& disc : picture.Discs) {
    const int of =
        disc.Level == 0 ? picture.Origin : disc.Path[static_cast<std::size_t>(disc.Level)];
    if (of != node) continue;
    const Outline circle{Outline::Circle, disc.X, disc.Y, disc.Radius, disc.Radius};
    (count == 0 ? hover.Highlight : hover.Also.emplace_back()) = circle;
    ++count;
  }
  hover.Text = WholeBarName(store.Names[static_cast<std::size_t>(node)].Text());
  hover.Text += ": ";
  hover.Text += std::to_string(count);
  hover.Text += count == 1 ? " disc" : " discs";
  return hover;
}

Hover ProbeHover(const GraphStore& store, const SquareTotals& totals, const ProbePicture& picture,
                 int depth, int x, int y) {
  Hover hover;
  const int origin = picture.Origin;
  const std::optional<std::size_t> disc = DiscAt(picture, x, y);
  // Discs are asked before the legend, so a disc wins where both would answer. LegendAt is set
  // even for a picture without a legend, which is why the rows are tested for being empty.
  if (!disc) {
    if (!picture.Legend.empty()) {
      if (const std::optional<int> node = LegendNodeAt(picture.LegendAt, picture.Legend, x, y)) {
        return ProbeLegendHover(picture, store, *node);
      }
    }
    // Off the discs the pointer names no path.
    hover.Text = OriginText(store, origin, DiscTotal(store, origin));
    return hover;
  }
  const DrawnDisc& drawn = picture.Discs[*disc];
  hover.Text = DiscText(store, totals, origin, drawn.Path, drawn.Level);
  hover.Highlight = {Outline::Circle, drawn.X, drawn.Y, drawn.Radius, drawn.Radius};
  // A click takes the first node of the path that the panel lists there.
  if (x >= 0 && y >= 0) {
    ProbePath path{};
    const PointerCell cell = CellOf(x, y);
    LocatePath(store, totals, cell.Column, cell.Row, origin, depth, path);
    // Text and target can name different nodes, as the text follows the disc hit and the target
    // the pointer's direction. Where no sector matched, Target keeps its default.
    if (path[1] != origin) hover.Target = path[1];
  }
  return hover;
}

std::vector<Piece> ProbePieces(const GraphStore& store, const SquareTotals& totals,
                               const ProbePicture& picture, int depth) {
  std::vector<Piece> pieces;
  pieces.reserve(picture.Discs.size());
  // The walk hands a disc on before the discs nested in it, and skips what
  // lies in a disc it did not draw: a disc's parent is the last one before
  // it a level up, whose text and share its own begin with.
  struct Level {
    int Index = -1;
    std::string Path;
    double OfDisc = 1;
  };
  // Holds the branch being walked, one entry a level, overwritten by each new disc of that level.
  // Discs A, A › B, C become pieces 0, 1, 2 with parents -1, 0, -1; a disc nested in C then finds
  // C in levels[1] and gets parent 2. This relies on picture.Discs keeping the walk's order.
  std::array<Level, MaxProbeDepth + 1> levels{};
  levels[0].Path = BarNameOf(store, picture.Origin);
  for (const DrawnDisc& disc : picture.Discs) {
    // The origin's disc makes no piece, so positions in pieces and in picture.Discs differ, and
    // Index must count pieces.
    if (disc.Level < 1 || disc.Level > depth) continue;
    const auto level = static_cast<std::size_t>(disc.Level);
    const int node = disc.Path[level];
    const int parent = level == 1 ? picture.Origin : disc.Path[level - 1];
    const Level& above = levels[level - 1];
    Level& here = levels[level];
    const double ofParent = SectorSweep(store, totals, parent, node) / ProbeTwoPi;
    here.Index = static_cast<int>(pieces.size());
    here.Path = above.Path;
    here.Path += PathStep(store, parent, node);
    here.OfDisc = above.OfDisc * ofParent;
    Piece& piece = pieces.emplace_back();
    piece.Parent = level > 1 ? above.Index : -1;
    piece.Shown.Text = here.Path;
    piece.Shown.Text += SectorShares(store, disc.Level, parent, ofParent, here.OfDisc);
    piece.Shown.Highlight = {Outline::Circle, disc.X, disc.Y, disc.Radius, disc.Radius};
    // A piece targets its own node at whatever level, whereas ProbeHover targets the first node of
    // a path.
    piece.Shown.Target = node;
    piece.Share = here.OfDisc;
  }
  return pieces;
}

namespace {

class ProbeDiscsView final : public View {
 public:
  // The totals are computed once from the store, which is held by reference: it must outlive the
  // view, and its weights must stay as they are meanwhile.
  ProbeDiscsView(const GraphStore& store, const ProbeProgram& program,
                 const PictureOptions& options)
      : store_(store), program_(program), options_(options), totals_(ComputeSquareTotals(store)) {}

  void Draw(Graphics& screen, int origin) override {
    picture_ = DrawProbeRecord(store_, screen, totals_, origin, program_, options_);
  }
  Hover At(int x, int y) const override {
    return ProbeHover(store_, totals_, picture_, program_.ProbeDepth, x, y);
  }
  bool FollowsPointer() const override { return true; }
  // The path starts from the origin last drawn. Before the first Draw that is 0, which
  // LocatePath's assertion rejects.
  void PointerMoved(Graphics& screen, int x, int y) override {
    ShowPointerPath(store_, screen, totals_, CellOf(x, y), picture_.Origin, program_);
  }
  std::vector<Piece> Pieces() const override {
    return ProbePieces(store_, totals_, picture_, program_.ProbeDepth);
  }

 private:
  const GraphStore& store_;
  ProbeProgram program_;
  PictureOptions options_;
  SquareTotals totals_;
  ProbePicture picture_;
};

}  // namespace

std::unique_ptr<View> ProbeView6(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<ProbeDiscsView>(store, Probe6, options);
}

std::unique_ptr<View> ProbeView3(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<ProbeDiscsView>(store, Probe3, options);
}
