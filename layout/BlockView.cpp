/*
 * Draws a block picture, keeps a record of the blocks drawn, and answers from that record what
 * lies under a point. DrawBlockPicture runs the layout walk into a drawing sink and a recorder
 * together; the text, hover and piece functions then read the record, the store and the row totals
 * without laying anything out again. They rely on drawing order being depth first, with later
 * blocks on top, and on each path starting with the origin. BlockView joins the two halves: Draw
 * replaces the record and the other methods query it.
 */
#include "layout/BlockView.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "grapheditor/graph/Rounding.h"
#include "grapheditor/view/ExploreTexts.h"
#include "layout/BlockDrawingSink.h"
#include "layout/LayoutSquare.h"
#include "layout/Legend.h"
#include "layout/ReturnsLeftOut.h"
#include "platform/graphics/VisibleAreas.h"

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The block views' legend: the column right of the square.
constexpr LegendPlace BlockLegend{456, 0, ScreenHeight - 1};

// Each step drawn, then handed to the recorder.
class RecordedSink : public WalkSink {
 public:
  RecordedSink(WalkSink& drawing, WalkSink& recorder) : drawing_(drawing), recorder_(recorder) {}
  void OriginStep(int origin) override {
    drawing_.OriginStep(origin);
    recorder_.OriginStep(origin);
  }
  void BlockStep(int level, int node, const Rect& block) override {
    drawing_.BlockStep(level, node, block);
    recorder_.BlockStep(level, node, block);
  }

 private:
  WalkSink& drawing_;
  WalkSink& recorder_;
};

// Fitting wins over the caller's choice, so even a plain picture, which has no names otherwise,
// gets them.
BlockLabels LabelsOf(const PictureOptions& picture, BlockLabels otherwise) {
  return picture.FitLabels ? BlockLabels::Fitted : otherwise;
}

// A record of what the drawing sink drew. The path is kept by the walk's
// order: a block at level l follows its parent at level l - 1.
class RecordingSink : public WalkSink {
 public:
  explicit RecordingSink(BlockPicture& picture) : picture_(picture) {}

  // Filling the whole path puts the origin in entry 0, which ShareOfOrigin reads as the parent of
  // a level 1 block and BlockText searches for returns.
  void OriginStep(int origin) override { path_.fill(origin); }
  void BlockStep(int level, int node, const Rect& block) override {
    // Only entries 0 to level are valid afterwards; deeper ones may still hold nodes of a branch
    // the walk has left.
    path_[static_cast<std::size_t>(level)] = node;
    DrawnBlock drawn;
    drawn.Level = level;
    drawn.Path = path_;
    // The corners as FillBlock rounds them; the polygon covers the pixels
    // between them, whichever way round they lie.
    const int left = RoundToPixel(block.x);
    const int top = RoundToPixel(block.y);
    const int right = RoundToPixel(block.x + block.width);
    const int bottom = RoundToPixel(block.y + block.height);
    drawn.Left = std::min(left, right);
    drawn.Right = std::max(left, right);
    drawn.Top = std::min(top, bottom);
    drawn.Bottom = std::max(top, bottom);
    picture_.Blocks.push_back(drawn);
  }

 private:
  BlockPicture& picture_;
  LevelIndexTable path_{};
};

// A view on one store, which it refers to and does not copy, so the store has to outlive it. The
// row totals are taken once, at construction, while each Draw computes its own; weights that
// change in between would make the bar disagree with the picture.
class BlockView final : public View {
 public:
  BlockView(const GraphStore& store, const PictureOptions& options, bool plain)
      : store_(store), options_(options), plain_(plain), totals_(ComputeRowTotals(store)) {}

  void Draw(Graphics& screen, int origin) override {
    picture_ = DrawBlockPicture(store_, screen, origin, options_, plain_);
  }
  Hover At(int x, int y) const override { return BlockHover(store_, totals_, picture_, x, y); }
  std::vector<Piece> Pieces() const override { return BlockPieces(store_, totals_, picture_); }
  Hover Found(int node) const override { return NodeBlocksHover(store_, totals_, picture_, node); }

 private:
  const GraphStore& store_;
  PictureOptions options_;
  bool plain_;
  RowTotals totals_;
  BlockPicture picture_;
};

// "36.5 % of Chambery's 159": the share of the node's total.
std::string ShareText(const GraphStore& store, double share, int node, double total) {
  // The share is already a fraction, hence the whole of 1.0. The text is empty where the total is
  // 0 or PercentOf gives none, and callers test for that before they add a separator or an equals
  // sign.
  const std::string percent = total == 0 ? std::string() : PercentOf(share, 1.0);
  if (percent.empty()) return {};
  return percent + " of " + BarNameOf(store, node) + "'s " + PersonNumber(total);
}

// The share of the square that no block of level 1 takes: the origin's own
// area, in whole percent.
std::string OwnAreaPercent(const BlockPicture& picture) {
  double taken = 0;
  for (const DrawnBlock& block : picture.Blocks) {
    // Deeper blocks lie inside one of level 1, so adding them would count their area twice.
    if (block.Level == 1) {
      taken += static_cast<double>(block.Right - block.Left) * (block.Bottom - block.Top);
    }
  }
  const double side = LayoutSquareSide;
  // The areas come from rounded corners, whose sum can pass the square's own area a little; the
  // limit keeps the result from going negative. Level 1 blocks over half the square give "50 %".
  const double own = std::max(0.0, 1.0 - taken / (side * side));
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", own * 100.0);
  return text;
}

}  // namespace

BlockPicture DrawBlockPicture(const GraphStore& store, Graphics& screen, int origin,
                              const PictureOptions& options, bool plain) {
  BlockPicture picture;
  picture.Origin = origin;
  picture.MarkReturns = options.Returns == ReturnBlocks::Dim;
  const RowTotals totals = ComputeRowTotals(store);
  const WalkRules& rules = plain ? PlainRules : TreemapRules;
  const bool leaveOut = options.Returns == ReturnBlocks::Hide;
  const BlockLabels labels = LabelsOf(options, plain ? BlockLabels::None : BlockLabels::Specified);
  // The legend's tally keeps a node for every pixel: made only for a legend,
  // so that a run without one never touches its pages.
  std::optional<VisibleAreas> areas;
  if (options.Legend) areas.emplace(screen);
  Graphics& canvas = areas ? static_cast<Graphics&>(*areas) : screen;
  // Rules that do not shorten the child region let children cover their parent, which decides
  // where fitted names may go.
  BlockDrawingSink drawing(store, canvas, labels, !rules.ShortenChildRegion, options);
  if (screen.KeepsNotes()) {
    // Each shape's note is what the bar says over it, and the origin's own
    // area is known only once every block is: a walk that draws nothing
    // gives the blocks first.
    BlockPicture laidOut = picture;
    RecordingSink blocks(laidOut);
    // The same filter as in the drawing pass below; if the two differed, notes would shift onto
    // the wrong blocks.
    ReturnsLeftOut shown(blocks, leaveOut);
    LayoutWalk(store, origin, totals, rules, shown);
    // The origin's note goes first and block i gets entry i + 1, the order in which the drawing
    // sink counts its shapes.
    std::vector<std::string> notes{OriginAreaText(store, totals, laidOut)};
    for (std::size_t i = 0; i < laidOut.Blocks.size(); ++i) {
      notes.push_back(BlockText(store, totals, laidOut, i));
    }
    drawing.SetNotes(std::move(notes));
  }
  RecordingSink recorder(picture);
  RecordedSink sink(drawing, recorder);
  // The filter stands in front of both sinks, so a block that is left out is missing from the
  // drawing and the record alike.
  ReturnsLeftOut shown(sink, leaveOut);
  LayoutWalk(store, origin, totals, rules, shown);
  drawing.NameUncoveredBlocks();
  // Clears the node set for the last shape, so that what follows is not put down to it.
  canvas.SetDrawnNode({});
  if (areas) {
    // Read only after the names are written, as they too are drawn through the tally. The legend
    // itself goes to the screen directly, outside it.
    picture.Legend = areas->Largest();
    LegendNote rowNote;
    if (screen.KeepsNotes()) {
      rowNote = [&](int node) { return LegendRowHover(store, totals, picture, node).Text; };
    }
    DrawLegend(screen, store, picture.Legend, BlockLegend, options.Styles, rowNote);
  }
  return picture;
}

namespace {

// The share of the origin's outgoing total that a block stands for: the
// product of the shares along its path.
double ShareOfOrigin(const GraphStore& store, const RowTotals& totals, const DrawnBlock& block) {
  double share = 1;
  for (int level = 1; level <= block.Level; ++level) {
    const int parent = block.Path[static_cast<std::size_t>(level - 1)];
    const double total = totals[static_cast<std::size_t>(parent)];
    // A parent without outgoing weight would mean a division by zero; the block then stands for
    // nothing. Otherwise half of the origin's total and then a quarter of the parent's give 0.5 *
    // 0.25 = 0.125.
    if (total == 0) return 0;
    share *= store.Weights(parent, block.Path[static_cast<std::size_t>(level)]) / total;
  }
  return share;
}

Outline OutlineOf(const DrawnBlock& block) {
  return {Outline::Rectangle, block.Left, block.Top, block.Right, block.Bottom};
}

}  // namespace

Hover NodeBlocksHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                      int node) {
  Hover hover;
  double share = 0;
  int count = 0;
  // The first match becomes the main highlight and further ones go to Also. Without a match the
  // text stays empty, which LegendRowHover tests for.
  for (const DrawnBlock& block : picture.Blocks) {
    if (block.Path[static_cast<std::size_t>(block.Level)] != node) continue;
    (count == 0 ? hover.Highlight : hover.Also.emplace_back()) = OutlineOf(block);
    // A block inside another block of the node takes part of that one's
    // area, which is counted already.
    bool nested = false;
    // Level 0 is not searched: lying in the origin's square does not make a block nested. On a
    // path Vienne, Givors, Vienne the inner Vienne is outlined and counted, but its share is not
    // added.
    for (int level = 1; level < block.Level && !nested; ++level) {
      nested = block.Path[static_cast<std::size_t>(level)] == node;
    }
    if (!nested) share += ShareOfOrigin(store, totals, block);
    ++count;
  }
  if (count == 0) return hover;
  hover.Target = node;
  hover.Text = WholeBarName(store.Names[static_cast<std::size_t>(node)].Text());
  hover.Text += ": ";
  hover.Text += std::to_string(count);
  hover.Text += count == 1 ? " block" : " blocks";
  const double total = totals[static_cast<std::size_t>(picture.Origin)];
  if (const std::string shares = ShareText(store, share, picture.Origin, total); !shares.empty()) {
    hover.Text += " = ";
    hover.Text += shares;
  }
  return hover;
}

std::vector<Piece> BlockPieces(const GraphStore& store, const RowTotals& totals,
                               const BlockPicture& picture) {
  std::vector<Piece> pieces;
  pieces.reserve(picture.Blocks.size());
  // Depth first: a block's parent is the last block before it a level up.
  std::vector<int> lastAtLevel(MaxDepth + 2, -1);
  for (std::size_t i = 0; i < picture.Blocks.size(); ++i) {
    const DrawnBlock& block = picture.Blocks[i];
    Piece piece;
    // Pieces keep the blocks' indices, so a parent is an index into this same list. Levels 1, 2,
    // 2, 1, 2 give the parents -1, 0, 0, -1, 3.
    piece.Parent = block.Level > 1 ? lastAtLevel[static_cast<std::size_t>(block.Level - 1)] : -1;
    piece.Shown.Text = BlockText(store, totals, picture, i);
    piece.Shown.Highlight = OutlineOf(block);
    piece.Shown.Target = block.Path[static_cast<std::size_t>(block.Level)];
    piece.Share = ShareOfOrigin(store, totals, block);
    pieces.push_back(std::move(piece));
    lastAtLevel[static_cast<std::size_t>(block.Level)] = static_cast<int>(i);
  }
  return pieces;
}

std::optional<std::size_t> BlockAt(const BlockPicture& picture, int x, int y) {
  // Backwards, so the block on top wins; an empty picture ends the loop at once. Edges count as
  // inside, so a pixel on a shared edge belongs to the later block.
  for (std::size_t i = picture.Blocks.size(); i-- > 0;) {
    const DrawnBlock& block = picture.Blocks[i];
    if (x >= block.Left && x <= block.Right && y >= block.Top && y <= block.Bottom) return i;
  }
  return std::nullopt;
}

std::string BlockText(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                      std::size_t index) {
  const DrawnBlock& block = picture.Blocks[index];
  std::string text = BarNameOf(store, picture.Origin);
  for (int level = 1; level <= block.Level; ++level) {
    text += " \u203a ";
    text += BarNameOf(store, block.Path[static_cast<std::size_t>(level)]);
  }
  const int node = block.Path[static_cast<std::size_t>(block.Level)];
  const int parent =
      block.Level == 1 ? picture.Origin : block.Path[static_cast<std::size_t>(block.Level - 1)];
  const double weight = store.Weights(parent, node);
  const double parentTotal = totals[static_cast<std::size_t>(parent)];
  text += "   ";
  text += PersonNumber(weight);
  std::string shares =
      ShareText(store, parentTotal == 0 ? 0 : weight / parentTotal, parent, parentTotal);
  // At level 1 the parent is the origin, so the second share would repeat the first.
  if (block.Level > 1) {
    const std::string ofOrigin = ShareText(store, OriginShare(store, totals, picture, index),
                                           picture.Origin, totals[At(picture.Origin)]);
    if (!ofOrigin.empty()) shares += (shares.empty() ? "" : ", ") + ofOrigin;
  }
  if (!shares.empty()) text += " = " + shares;
  // Searches from entry 0 up to the parent, so a return to the origin is found as well; the
  // block's own entry is left out, as it would always match.
  const auto before = block.Path.begin() + block.Level;
  if (picture.MarkReturns && std::find(block.Path.begin(), before, node) != before) {
    text += "   back to ";
    text += BarNameOf(store, node);
  }
  return text;
}

double OriginShare(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                   std::size_t index) {
  return ShareOfOrigin(store, totals, picture.Blocks[index]);
}

Hover LegendRowHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                     int node) {
  Hover rows = NodeBlocksHover(store, totals, picture, node);
  // An empty text means that the node has no block, so there is nothing to outline either.
  if (rows.Text.empty()) rows.Text = OriginText(store, picture.Origin, totals[At(picture.Origin)]);
  return rows;
}

std::string OriginAreaText(const GraphStore& store, const RowTotals& totals,
                           const BlockPicture& picture) {
  const double total = totals[At(picture.Origin)];
  int arcs = 0;
  // Nodes are numbered from 1. An arc from the origin to itself counts like any other, and a
  // weight of 0 is no arc.
  for (int j = 1; j <= store.NodeCount; ++j) {
    if (store.Weights(picture.Origin, j) != 0) ++arcs;
  }
  if (arcs == 0) return OriginText(store, picture.Origin, total);
  return BarNameOf(store, picture.Origin) + " itself: " + PersonNumber(total) + " out over " +
         std::to_string(arcs) + (arcs == 1 ? " arc" : " arcs") + ", the " +
         OwnAreaPercent(picture) + " of the square that no arc takes";
}

Hover BlockHover(const GraphStore& store, const RowTotals& totals, const BlockPicture& picture,
                 int x, int y) {
  Hover hover;
  // Blocks are tried first, then the legend rows, then everything outside the square; what is left
  // is the origin's own area.
  if (const std::optional<std::size_t> index = BlockAt(picture, x, y)) {
    const DrawnBlock& block = picture.Blocks[*index];
    hover.Text = BlockText(store, totals, picture, *index);
    hover.Highlight = {Outline::Rectangle, block.Left, block.Top, block.Right, block.Bottom};
    hover.Target = block.Path[static_cast<std::size_t>(block.Level)];
    return hover;
  }
  if (!picture.Legend.empty()) {
    if (const std::optional<int> node = LegendNodeAt(BlockLegend, picture.Legend, x, y)) {
      return LegendRowHover(store, totals, picture, *node);
    }
  }
  const int side = static_cast<int>(LayoutSquareSide);
  // The far edges belong to the square, as the blocks' corners may lie on them.
  if (x < 0 || y < 0 || x > side || y > side) {
    hover.Text = OriginText(store, picture.Origin, totals[At(picture.Origin)]);
    return hover;
  }
  // Inside the square but on no block: the origin's own area.
  hover.Highlight = {Outline::Rectangle, 0, 0, side, side};
  hover.Text = OriginAreaText(store, totals, picture);
  return hover;
}

std::unique_ptr<View> PartitionView(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<BlockView>(store, options, false);
}

std::unique_ptr<View> PlainPartitionView(const GraphStore& store, const PictureOptions& options) {
  return std::make_unique<BlockView>(store, options, true);
}
