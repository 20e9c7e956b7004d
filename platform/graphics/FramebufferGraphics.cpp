#include "platform/graphics/FramebufferGraphics.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/PngWriter.h"
#include "platform/graphics/Rasteriser.h"
#include "platform/system/NameLimit.h"
#include "platform/system/Utf8.h"

namespace {

// The driver and mode numbers reported for the 640 x 480 16-colour mode.
constexpr int VgaDriver = 9;
constexpr int VgaHiMode = 2;

}  // namespace

void FramebufferGraphics::InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  driver = VgaDriver;
  mode = VgaHiMode;
  Clear();
  color_ = 15;
  fill_ = {};
  changed_ = true;
}

int FramebufferGraphics::GraphResult() {
  const int result = result_;
  result_ = 0;
  return result;
}

std::string FramebufferGraphics::GraphErrorMsg(int code) {
  if (code == 0) return "No error";
  if (code == failedCode_ && !failureDetail_.empty()) return failureDetail_;
  if (code == GrNotDetected) return "Graphics hardware not detected";
  if (code == GrFileError) return "File not found or not writable";
  return "Graphics error (" + std::to_string(code) + ")";
}

// The code is kept twice: GraphResult clears result_, while failedCode_ stays for GraphErrorMsg to
// find the detail afterwards.
void FramebufferGraphics::Fail(int code, std::string detail) {
  result_ = code;
  failedCode_ = code;
  failureDetail_ = std::move(detail);
}

bool FramebufferGraphics::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

void FramebufferGraphics::CloseGraph() {
  if (!pngFile_) return;
  OutputFile file = std::move(*pngFile_);
  // Emptied before writing, so that a second CloseGraph does nothing, even after a failure.
  pngFile_.reset();
  // Encoding, writing and finishing share one result: the first failure skips the rest and is
  // reported once.
  Result<void> written = [&]() -> Result<void> {
    Result<std::vector<std::uint8_t>> bytes = EncodePng(frame_);
    if (!bytes) return bytes.Error();
    if (Result<void> put = file.Write(*bytes); !put) return put;
    return file.Finish();
  }();
  if (!written) ReportFileFailure(*failures_, "picture", file.Path(), written.Error().Reason);
}

void FramebufferGraphics::Clear() {
  // A screen cleared and not drawn on since is cleared already: a run
  // that starts graphics and then clears the screen clears it once.
  if (!blank_) frame_.Clear();
  blank_ = true;
}

void FramebufferGraphics::ClearViewPort() {
  Clear();
  changed_ = true;
}

// Only the low four bits count, so 17 draws as 1.
void FramebufferGraphics::SetColor(int color) { color_ = color & 15; }

void FramebufferGraphics::SetFillStyle(int pattern, int color) {
  fill_ = FillStyleOf(pattern, color);
}

void FramebufferGraphics::FillPoly(std::span<const PolyPoint> points) {
  blank_ = false;
  FillPolygon(frame_, points, fill_, color_);
  changed_ = true;
}

void FramebufferGraphics::FillTriangles(std::span<const StyledTriangle> triangles) {
  if (triangles.empty()) return;
  blank_ = false;
  ::FillTriangles(frame_, triangles);
  // The colours the last triangle set stay set, as its calls leave them.
  SetColor(triangles.back().Color);
  SetFillStyle(triangles.back().FillPattern, triangles.back().FillColor);
  changed_ = true;
}

void FramebufferGraphics::FillEllipse(int x, int y, int xRadius, int yRadius) {
  blank_ = false;
  FillEllipseShape(frame_, x, y, xRadius, yRadius, fill_, color_);
  changed_ = true;
}

void FramebufferGraphics::OutTextXY(int x, int y, std::string_view text) {
  // The system's texts are at most MaxNameBytes long; a UTF-8 text is cut
  // before a character that would be split, so that it stays UTF-8.
  blank_ = false;
  DrawText(frame_, x, y, text.substr(0, CutAtCharacter(text, MaxNameBytes)), color_);
  changed_ = true;
}
