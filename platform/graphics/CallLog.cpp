/*
 * Turns drawing calls into lines of text for a sink while passing them on to the wrapped screen.
 * The logged calls write their line first and then forward, so the line is out even if the call
 * fails midway. InitGraph is the exception: its line needs the result, so it forwards first and
 * leaves the code in pendingResult_ for GraphResult.
 */
#include "platform/graphics/CallLog.h"

#include <cstdio>

std::string EscapeLogText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would widen to an int that %02x prints as eight digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      escaped += c;
    } else {
      // Backslash, x, two digits and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      escaped += hex;
    }
  }
  return escaped;
}

// The sink must be callable, and must copy a line it keeps, since the view points into a temporary
// string.
CallLog::CallLog(std::unique_ptr<Screen> inner, LineSink sink)
    : ForwardingScreen(std::move(inner)), sink_(std::move(sink)) {}

void CallLog::InitGraph(int& driver, int& mode, std::string_view path) {
  ForwardingScreen::InitGraph(driver, mode, path);
  pendingResult_ = ForwardingScreen::GraphResult();
  Write("InitGraph " + std::to_string(pendingResult_));
}

int CallLog::GraphResult() {
  // The screen's result was taken for the InitGraph line; it is handed out
  // once, as the screen would have.
  const int kept = pendingResult_;
  pendingResult_ = 0;
  const int current = ForwardingScreen::GraphResult();
  return kept != 0 ? kept : current;
}

void CallLog::CloseGraph() {
  Write("CloseGraph");
  ForwardingScreen::CloseGraph();
}

void CallLog::ClearViewPort() {
  Write("ClearViewPort");
  ForwardingScreen::ClearViewPort();
}

void CallLog::SetColor(int color) {
  // Logged as passed: 17 stays 17 here, though FramebufferGraphics masks it to 1.
  Write("SetColor " + std::to_string(color));
  ForwardingScreen::SetColor(color);
}

void CallLog::SetFillStyle(int pattern, int color) {
  Write("SetFillStyle " + std::to_string(pattern) + " " + std::to_string(color));
  ForwardingScreen::SetFillStyle(pattern, color);
}

void CallLog::FillPoly(std::span<const PolyPoint> points) {
  // The count, then x y pairs: "FillPoly 3 0 0 8 0 0 8".
  std::string line = "FillPoly " + std::to_string(points.size());
  for (const PolyPoint& p : points) {
    line += ' ';
    line += std::to_string(p.X);
    line += ' ';
    line += std::to_string(p.Y);
  }
  Write(line);
  ForwardingScreen::FillPoly(points);
}

void CallLog::FillEllipse(int x, int y, int xRadius, int yRadius) {
  Write("FillEllipse " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::to_string(xRadius) + " " + std::to_string(yRadius));
  ForwardingScreen::FillEllipse(x, y, xRadius, yRadius);
}

void CallLog::OutTextXY(int x, int y, std::string_view text) {
  // The text comes last because its spaces stay unescaped; a newline becomes \x0a, keeping one
  // line per call.
  Write("OutTextXY " + std::to_string(x) + " " + std::to_string(y) + " " + EscapeLogText(text));
  ForwardingScreen::OutTextXY(x, y, text);
}

void CallLog::StartMouse() {
  Write("StartMouse");
  ForwardingScreen::StartMouse();
}

void CallLog::HideMouse() {
  Write("HideMouse");
  ForwardingScreen::HideMouse();
}

void CallLog::ShowMouse() {
  Write("ShowMouse");
  ForwardingScreen::ShowMouse();
}
