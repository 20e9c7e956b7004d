#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/ForwardingGraphics.h"
#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/Rasteriser.h"
#include "platform/system/FileFailures.h"
#include "platform/system/OutputFile.h"

// A Screen that forwards every call to the screen it wraps and keeps the
// picture drawn since the last ClearViewPort as SVG elements, one per
// drawing call, so the picture as last shown can be written as an SVG file
// when graphics close. A polygon is its inside and one stroke per edge, an
// ellipse one element, a text one line of a monospace font. Shapes are
// placed so that a renderer which paints the pixels whose centres they
// cover paints the framebuffer's pixels; what lies off the screen is left
// out.
class SvgPicture : public ForwardingScreen {
 public:
  // The picture is written into the file, opened when the run starts, at
  // CloseGraph; without one it is only kept. A file that cannot be written
  // is reported to failures.
  SvgPicture(std::unique_ptr<Screen> inner, std::optional<OutputFile> file, FileFailures& failures);

  void InitGraph(int& driver, int& mode, std::string_view path) override;
  void CloseGraph() override;
  void ClearViewPort() override;
  void SetColor(int color) override;
  void SetFillStyle(int pattern, int color) override;
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  // What is drawn for a node until the next call for another node or note
  // forms a group whose <title> holds the note, so a viewer shows it as a
  // tooltip.
  void SetDrawnNode(const DrawnNode& node) override;
  bool KeepsNotes() override { return true; }

  // The colours the colour numbers are written in; the default palette
  // unless set.
  void SetPalette(const PaletteTable& colours) { colours_ = colours; }

  // The whole SVG document of the picture so far.
  std::string Document() const;
  // The elements the document holds besides its background.
  std::size_t ElementCount() const { return elements_.size() - removed_; }

 private:
  bool MeshTriangle(std::span<const PolyPoint> points) const;
  std::vector<std::string> MeshPaths() const;
  void CloseMesh();
  void Forget();
  void Add(std::string element);
  std::string FillPaint();

  std::optional<OutputFile> file_;
  PaletteTable colours_ = PaletteRgb;
  FileFailures& failures_;
  int color_ = 15;
  FillStyle fill_;
  // Pattern tiles in use, by pattern * 16 + colour.
  std::array<bool, 12 * 16> tileUsed_{};
  // Elements in drawing order; a removed one is left empty.
  std::vector<std::string> elements_;
  // The note of each element's drawing, by its index in notes_; 0 (an
  // empty note) for none.
  std::vector<std::size_t> noteOf_;
  std::vector<std::string> notes_{std::string()};
  std::size_t note_ = 0;
  // The node that the note in force stands for.
  int node_ = 0;
  std::size_t removed_ = 0;
  // Where each element was drawn last. An element drawn again paints the
  // same pixels over whatever came between, so only the last copy is kept:
  // the probe panel, redrawn at every pointer move, stays one element.
  std::unordered_map<std::string, std::size_t> lastDrawn_;
  // The relief's triangles drawn since the last other element, as the
  // framebuffer draws them; pixels they did not touch hold NotInMesh.
  static constexpr std::uint8_t NotInMesh = 16;
  Framebuffer mesh_;
  bool meshOpen_ = false;
  bool closingMesh_ = false;
  // What the meshes before it show, under the open mesh, and whether
  // anything else was drawn since the screen was cleared.
  Framebuffer meshUnder_;
  bool otherUnder_ = false;
};
