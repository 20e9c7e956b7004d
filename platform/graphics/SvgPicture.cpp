#include "platform/graphics/SvgPicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/FillPatterns.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/TextFit.h"
#include "platform/system/NameLimit.h"
#include "platform/system/Utf8.h"

namespace {

using Wide = long long;

constexpr std::array<const char*, 12> PatternNames = {
    "EmptyFill",     "SolidFill", "LineFill",   "LtSlashFill",    "SlashFill",   "BkSlashFill",
    "LtBkSlashFill", "HatchFill", "XHatchFill", "InterleaveFill", "WideDotFill", "CloseDotFill",
};

// The pixels a drawing call can touch, both corners included.
struct PixelBox {
  Wide X0, Y0, X1, Y1;
};

bool OnScreen(const PixelBox& box) {
  return box.X1 >= 0 && box.X0 < ScreenWidth && box.Y1 >= 0 && box.Y0 < ScreenHeight;
}

std::string Colour(const PaletteTable& colours, int color) {
  char text[8] = {'#', '0', '0', '0', '0', '0', '0', '\0'};
  char digits[8];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(colours[color & 15]), 16);
  const auto count = static_cast<std::size_t>(end - digits);
  std::memcpy(text + 7 - count, digits, count);
  return text;
}

// Appends name="value" to an element being written.
void Attribute(std::string& element, std::string_view name, std::string_view value) {
  element += ' ';
  element += name;
  element += "=\"";
  element += value;
  element += '"';
}

void AppendInteger(std::string& text, int value) {
  char digits[12];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, end);
}

// The pixels of the box, for shapes that are all outline.
std::string PixelRect(const PixelBox& box, const std::string& colour) {
  std::string rect = "<rect";
  Attribute(rect, "x", std::to_string(box.X0));
  Attribute(rect, "y", std::to_string(box.Y0));
  Attribute(rect, "width", std::to_string(box.X1 - box.X0 + 1));
  Attribute(rect, "height", std::to_string(box.Y1 - box.Y0 + 1));
  Attribute(rect, "fill", colour);
  rect += "/>";
  return rect;
}

// Ten significant digits, as printf's %.10g writes them.
std::string Number(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10);
  return std::string(text, end);
}

// The centre of pixel v along an axis: a renderer paints the pixels whose
// centres a shape covers, and our rasteriser decides at whole coordinates.
std::string Centre(Wide v) { return Number(static_cast<double>(v) + 0.5); }

// The framebuffer's line between two points as a stroke. That line takes
// one pixel in each row or column along its major axis, the one whose
// centre is nearest: a stroke as wide as a pixel across that axis (not
// square to the line) covers just that centre. Where the line passes half
// way between two centres it takes the one towards its end, so the stroke
// leans a little that way. An edge of no length draws nothing of its own:
// its pixel is an end of the edges on both sides.
std::string Edge(PolyPoint from, PolyPoint to) {
  const Wide dx = Wide{to.X} - from.X;
  const Wide dy = Wide{to.Y} - from.Y;
  if (dx == 0 && dy == 0) return "";
  const bool steep = std::llabs(dy) > std::llabs(dx);
  const Wide major = std::max(std::llabs(dx), std::llabs(dy));
  const Wide minor = std::min(std::llabs(dx), std::llabs(dy));
  // A 128th of a pixel: a renderer working in 256ths still sees it, and
  // for the short edges of the views every centre that is not half way
  // lies farther than that from the stroke's side.
  const double lean = minor == 0 ? 0 : 1.0 / 128;
  const double leanX = steep ? (dx < 0 ? -lean : lean) : 0;
  const double leanY = steep ? 0 : (dy < 0 ? -lean : lean);
  const double width =
      static_cast<double>(major) / std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  std::string path = "<path";
  std::string d = "M";
  d += Number(from.X + 0.5 + leanX);
  d += ' ';
  d += Number(from.Y + 0.5 + leanY);
  d += 'l';
  d += std::to_string(dx);
  d += ' ';
  d += std::to_string(dy);
  Attribute(path, "d", d);
  Attribute(path, "stroke-width", Number(std::round(width * 1000) / 1000));
  path += "/>";
  return path;
}

std::string TileId(int pattern, int color) {
  std::string id = PatternNames[pattern];
  id += '-';
  id += std::to_string(color);
  return id;
}

// One 8 x 8 tile of a pattern: colour 0 behind, a unit square for every set
// bit, so the tile repeats from the screen's origin as the framebuffer's
// patterns do.
std::string Tile(const PaletteTable& colours, int pattern, int color) {
  std::string squares;
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t bits = FillPatternBits[pattern][row];
    for (int column = 0; column < 8;) {
      if (!(bits & (0x80 >> column))) {
        ++column;
        continue;
      }
      int run = 1;
      while (column + run < 8 && (bits & (0x80 >> (column + run)))) ++run;
      squares += 'M';
      squares += std::to_string(column);
      squares += ' ';
      squares += std::to_string(row);
      squares += 'h';
      squares += std::to_string(run);
      squares += "v1h-";
      squares += std::to_string(run);
      squares += 'z';
      column += run;
    }
  }
  std::string tile = "<pattern";
  Attribute(tile, "id", TileId(pattern, color));
  tile += " patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"8\" height=\"8\">";
  tile += "<rect width=\"8\" height=\"8\"";
  Attribute(tile, "fill", Colour(colours, 0));
  tile += "/><path";
  Attribute(tile, "d", squares);
  Attribute(tile, "fill", Colour(colours, color));
  tile += "/></pattern>\n";
  return tile;
}

// XML character data for a text of the screen, one character per cell:
// per character of a UTF-8 text, written as it is, and per byte of any
// other. Cells the font draws as a hollow box for a control character or a
// byte outside ASCII are written as the white square character, which
// also keeps control characters, never allowed in XML, out.
std::string TextContent(std::string_view text) {
  std::string content;
  const auto ascii = [&](char32_t c) {
    if (c == '&') {
      content += "&amp;";
    } else if (c == '<') {
      content += "&lt;";
    } else if (c == '>') {
      content += "&gt;";
    } else if (c >= 0x20 && c <= 0x7E) {
      content += static_cast<char>(c);
    } else {
      content += "&#x25A1;";
    }
  };
  if (!IsValidUtf8(text)) {
    for (const char c : text) ascii(static_cast<unsigned char>(c));
    return content;
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    const std::string_view character = text.substr(i, length);
    // C1 controls (U+0080 to U+009F) and the two noncharacters that XML
    // refuses are boxes as well.
    const bool control = lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    const bool refused = character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF";
    if (lead < 0x80) {
      ascii(lead);
    } else if (control || refused) {
      content += "&#x25A1;";
    } else {
      content += character;
    }
    i += length;
  }
  return content;
}

// XML character data for a note: its UTF-8 as it is, with any byte that is
// not part of a character, or is a control byte, as the replacement
// character.
std::string NoteContent(std::string_view note) {
  std::string content;
  for (std::size_t i = 0; i < note.size();) {
    const auto byte = static_cast<unsigned char>(note[i]);
    if (byte >= 0x80) {
      std::size_t length = 2;
      while (length <= 4 && !IsValidUtf8(note.substr(i, length))) ++length;
      if (length > 4 || i + length > note.size()) {
        content += "\uFFFD";
        ++i;
      } else {
        content += note.substr(i, length);
        i += length;
      }
      continue;
    }
    if (byte == '&') {
      content += "&amp;";
    } else if (byte == '<') {
      content += "&lt;";
    } else if (byte == '>') {
      content += "&gt;";
    } else if (byte < 0x20 || byte == 0x7F) {
      content += "\uFFFD";
    } else {
      content += static_cast<char>(byte);
    }
    ++i;
  }
  return content;
}

}  // namespace

SvgPicture::SvgPicture(std::unique_ptr<Screen> inner, std::optional<OutputFile> file,
                       FileFailures& failures)
    : ForwardingScreen(std::move(inner)), file_(std::move(file)), failures_(failures) {}

// A relief's triangles: three points, filled with the background colour.
bool SvgPicture::MeshTriangle(std::span<const PolyPoint> points) const {
  return points.size() == 3 &&
         (fill_.Pattern == EmptyFill || (fill_.Pattern == SolidFill && fill_.Color == 0));
}

void SvgPicture::Forget() {
  meshOpen_ = false;
  otherUnder_ = false;
  meshUnder_.Clear();
  elements_.clear();
  noteOf_.clear();
  // The note in force stays so for what is drawn next.
  std::string current = std::move(notes_[note_]);
  notes_.assign(1, std::string());
  if (!current.empty()) notes_.push_back(std::move(current));
  note_ = notes_.size() - 1;
  lastDrawn_.clear();
  removed_ = 0;
  tileUsed_.fill(false);
}

void SvgPicture::InitGraph(int& driver, int& mode, std::string_view path) {
  ForwardingScreen::InitGraph(driver, mode, path);
  // A fresh screen, as the framebuffer starts it.
  Forget();
  color_ = 15;
  fill_ = {};
}

void SvgPicture::CloseGraph() {
  ForwardingScreen::CloseGraph();
  if (!file_) return;
  OutputFile file = std::move(*file_);
  file_.reset();
  Result<void> written = file.Write(Document());
  if (written) written = file.Finish();
  if (!written) ReportFileFailure(failures_, "picture", file.Path(), written.Error().Reason);
}

void SvgPicture::SetDrawnNode(const DrawnNode& node) {
  ForwardingScreen::SetDrawnNode(node);
  // Another node starts a group of its own even under the same note, so
  // that each node's shapes stay apart.
  if (node.Note == notes_[note_] && (node.Note.empty() || node.Node == node_)) return;
  node_ = node.Node;
  // A relief's panel ends with its note: its mesh is written under it.
  if (meshOpen_) CloseMesh();
  if (node.Note.empty()) {
    note_ = 0;
    return;
  }
  notes_.push_back(node.Note);
  note_ = notes_.size() - 1;
}

void SvgPicture::ClearViewPort() {
  ForwardingScreen::ClearViewPort();
  Forget();
}

void SvgPicture::SetColor(int color) {
  ForwardingScreen::SetColor(color);
  color_ = color & 15;
}

void SvgPicture::SetFillStyle(int pattern, int color) {
  ForwardingScreen::SetFillStyle(pattern, color);
  fill_ = FillStyleOf(pattern, color);
}

std::string SvgPicture::FillPaint() {
  if (fill_.Pattern == EmptyFill) return Colour(colours_, 0);
  if (fill_.Pattern == SolidFill) return Colour(colours_, fill_.Color);
  tileUsed_[fill_.Pattern * 16 + fill_.Color] = true;
  std::string paint = "url(#";
  paint += TileId(fill_.Pattern, fill_.Color);
  paint += ')';
  return paint;
}

void SvgPicture::Add(std::string element) {
  // The mesh drawn so far lies under what comes next.
  if (meshOpen_) CloseMesh();
  if (!closingMesh_) otherUnder_ = true;
  const auto [drawn, first] = lastDrawn_.try_emplace(element, elements_.size());
  if (!first) {
    elements_[drawn->second].clear();
    ++removed_;
    drawn->second = elements_.size();
  }
  elements_.push_back(std::move(element));
  noteOf_.push_back(note_);
  if (removed_ < 64 || removed_ < elements_.size() / 2) return;
  // Mostly gaps: close them up.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].empty()) continue;
    elements_[kept] = std::move(elements_[i]);
    noteOf_[kept++] = noteOf_[i];
  }
  elements_.resize(kept);
  noteOf_.resize(kept);
  removed_ = 0;
  for (std::size_t i = 0; i < elements_.size(); ++i) lastDrawn_[elements_[i]] = i;
}

void SvgPicture::FillPoly(std::span<const PolyPoint> points) {
  ForwardingScreen::FillPoly(points);
  if (points.size() < 3) return;
  if (MeshTriangle(points)) {
    // Of the tens of thousands of a relief's triangles, later ones hide
    // most of the earlier ones' outlines: they are drawn into a layer of
    // their own, and only its visible pixels are written.
    if (!meshOpen_) {
      mesh_.Pixels.fill(NotInMesh);
      meshOpen_ = true;
    }
    FillPolygon(mesh_, points, fill_, color_);
    return;
  }
  PixelBox box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const PolyPoint& p : points) {
    box = {std::min<Wide>(box.X0, p.X), std::min<Wide>(box.Y0, p.Y), std::max<Wide>(box.X1, p.X),
           std::max<Wide>(box.Y1, p.Y)};
  }
  if (!OnScreen(box)) return;
  if (box.X0 == box.X1 || box.Y0 == box.Y1) {
    // All points on one row or column: the outline alone, which covers
    // the whole line; a shape of no area would show nothing.
    Add(PixelRect(box, Colour(colours_, color_)));
    return;
  }
  std::string corners;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) corners += ' ';
    corners += Centre(points[i].X);
    corners += ',';
    corners += Centre(points[i].Y);
  }
  std::string element = "<g";
  Attribute(element, "stroke", Colour(colours_, color_));
  element += "><polygon";
  Attribute(element, "points", corners);
  Attribute(element, "fill", FillPaint());
  element += " stroke=\"none\"/>";
  // Each edge a path of its own: a renderer fills the gap where two
  // strokes of one path run less than a pixel apart, as the edges of a
  // thin triangle do, and the framebuffer leaves it.
  for (std::size_t i = 0; i < points.size(); ++i) {
    element += Edge(points[i], points[(i + 1) % points.size()]);
  }
  element += "</g>";
  Add(std::move(element));
}

void SvgPicture::FillEllipse(int x, int y, int xRadius, int yRadius) {
  ForwardingScreen::FillEllipse(x, y, xRadius, yRadius);
  // The framebuffer draws radii past the 16-bit range as the largest one.
  const Wide rx = DrawnRadius(xRadius);
  const Wide ry = DrawnRadius(yRadius);
  const PixelBox box{x - rx, y - ry, x + rx, y + ry};
  if (!OnScreen(box)) return;
  if (rx == 0 || ry == 0) {
    // A flat ellipse is its outline: one row or column of pixels.
    Add(PixelRect(box, Colour(colours_, color_)));
    return;
  }
  // The framebuffer's ellipse reaches half a pixel past the radii, and so
  // does the outline here. Its outline is a pixel wide where it runs along
  // a row or column and thinner on the diagonals, where a pixel has an
  // outer neighbour sooner: 0.8 of a pixel is nearest to both.
  std::string ellipse = "<ellipse";
  Attribute(ellipse, "cx", Centre(x));
  Attribute(ellipse, "cy", Centre(y));
  Attribute(ellipse, "rx", Number(static_cast<double>(rx) + 0.1));
  Attribute(ellipse, "ry", Number(static_cast<double>(ry) + 0.1));
  Attribute(ellipse, "fill", FillPaint());
  Attribute(ellipse, "stroke", Colour(colours_, color_));
  ellipse += " stroke-width=\"0.8\"/>";
  Add(std::move(ellipse));
}

void SvgPicture::OutTextXY(int x, int y, std::string_view text) {
  ForwardingScreen::OutTextXY(x, y, text);
  text = text.substr(0, CutAtCharacter(text, MaxNameBytes));
  if (text.empty()) return;
  const PixelBox box{x, y, x + Wide{GlyphSize} * static_cast<Wide>(TextColumns(text)) - 1,
                     Wide{y} + GlyphSize - 1};
  if (!OnScreen(box)) return;
  // The bitmap font's capitals fill rows 0 to 6 of the cell, as a
  // monospace font's of size 10 do on a baseline below row 6; its letters,
  // 6 pixels apart, are spaced out to the 8-pixel cells. Blanks are kept
  // as drawn.
  std::string element = "<text";
  Attribute(element, "x", std::to_string(x));
  Attribute(element, "y", std::to_string(Wide{y} + 7));
  Attribute(element, "fill", Colour(colours_, color_));
  element += " xml:space=\"preserve\">";
  element += TextContent(text);
  element += "</text>";
  Add(std::move(element));
}

std::vector<std::string> SvgPicture::MeshPaths() const {
  // Each colour's pixels as one path of runs along the rows, each run a
  // line a pixel wide through its pixels' centres. Black hides only what
  // lies under it: over the background alone it is left out.
  std::array<std::string, 16> runs;
  std::array<int, 16> lastRow;
  std::array<int, 16> lastEnd{};
  lastRow.fill(-1);
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* row = mesh_.Row(y);
    const std::uint8_t* under = meshUnder_.Row(y);
    const auto shown = [&](int x) -> int {
      const std::uint8_t color = row[x];
      if (color == 0 && !otherUnder_ && under[x] == 0) return NotInMesh;
      return color;
    };
    for (int x = 0; x < ScreenWidth;) {
      const int color = shown(x);
      int end = x + 1;
      while (end < ScreenWidth && shown(end) == color) ++end;
      if (color != NotInMesh) {
        std::string& d = runs[color];
        if (lastRow[color] == y) {
          d += 'm';
          AppendInteger(d, x - lastEnd[color]);
          d += " 0";
        } else {
          d += 'M';
          AppendInteger(d, x);
          d += ' ';
          AppendInteger(d, y);
          d += ".5";
        }
        d += 'h';
        AppendInteger(d, end - x);
        lastRow[color] = y;
        lastEnd[color] = end;
      }
      x = end;
    }
  }
  std::vector<std::string> paths;
  for (int color = 0; color < 16; ++color) {
    if (runs[color].empty()) continue;
    std::string path = "<path";
    Attribute(path, "stroke", Colour(colours_, color));
    Attribute(path, "d", runs[color]);
    path += " fill=\"none\" stroke-linecap=\"butt\"/>";
    paths.push_back(std::move(path));
  }
  return paths;
}

void SvgPicture::CloseMesh() {
  meshOpen_ = false;
  closingMesh_ = true;
  for (std::string& path : MeshPaths()) Add(std::move(path));
  closingMesh_ = false;
  // What the mesh shows lies under the meshes after it.
  for (std::size_t i = 0; i < mesh_.Pixels.size(); ++i) {
    if (mesh_.Pixels[i] != NotInMesh) meshUnder_.Pixels[i] = mesh_.Pixels[i];
  }
}

std::string SvgPicture::Document() const {
  std::string document;
  document.reserve(1024 + 64 * elements_.size());
  document +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" "
      "viewBox=\"0 0 640 480\" shape-rendering=\"crispEdges\">\n<defs>\n";
  for (int pattern = 0; pattern < 12; ++pattern) {
    for (int color = 0; color < 16; ++color) {
      if (tileUsed_[pattern * 16 + color]) document += Tile(colours_, pattern, color);
    }
  }
  document += "</defs>\n<rect width=\"640\" height=\"480\"";
  Attribute(document, "fill", Colour(colours_, 0));
  document +=
      "/>\n"
      "<g stroke-linecap=\"square\" fill-rule=\"evenodd\" "
      "font-family=\"monospace\" font-size=\"10\" letter-spacing=\"2\">\n";
  // What was drawn under one note in a row is one group with its title.
  std::size_t group = 0;
  const auto write = [&](std::size_t note, const std::string& element) {
    if (note != group) {
      if (group != 0) document += "</g>\n";
      group = note;
      if (group != 0) {
        document += "<g><title>";
        document += NoteContent(notes_[group]);
        document += "</title>\n";
      }
    }
    document += element;
    document += '\n';
  };
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (!elements_[i].empty()) write(noteOf_[i], elements_[i]);
  }
  // The mesh drawn last is still open, under the note in force.
  if (meshOpen_) {
    for (const std::string& path : MeshPaths()) write(note_, path);
  }
  if (group != 0) document += "</g>\n";
  document += "</g>\n</svg>\n";
  return document;
}
