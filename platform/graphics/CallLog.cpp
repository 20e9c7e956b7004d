#include "platform/graphics/CallLog.h"

#include <cstdio>

std::string EscapeLogText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      escaped += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      escaped += hex;
    }
  }
  return escaped;
}

CallLog::CallLog(std::unique_ptr<Graphics> inner, LineSink sink)
    : inner_(std::move(inner)), sink_(std::move(sink)) {}

void CallLog::InitGraph(int& driver, int& mode, std::string_view path) {
  inner_->InitGraph(driver, mode, path);
  pendingResult_ = inner_->GraphResult();
  Write("InitGraph " + std::to_string(pendingResult_));
}

int CallLog::GraphResult() {
  // The screen's result was taken for the InitGraph line; it is handed out
  // once, as the screen would have.
  const int kept = pendingResult_;
  pendingResult_ = 0;
  const int current = inner_->GraphResult();
  return kept != 0 ? kept : current;
}

void CallLog::CloseGraph() {
  Write("CloseGraph");
  inner_->CloseGraph();
}

void CallLog::ClearViewPort() {
  Write("ClearViewPort");
  inner_->ClearViewPort();
}

void CallLog::SetColor(int color) {
  Write("SetColor " + std::to_string(color));
  inner_->SetColor(color);
}

void CallLog::SetFillStyle(int pattern, int color) {
  Write("SetFillStyle " + std::to_string(pattern) + " " + std::to_string(color));
  inner_->SetFillStyle(pattern, color);
}

void CallLog::FillPoly(std::span<const PolyPoint> points) {
  std::string line = "FillPoly " + std::to_string(points.size());
  for (const PolyPoint& p : points) {
    line += ' ';
    line += std::to_string(p.X);
    line += ' ';
    line += std::to_string(p.Y);
  }
  Write(line);
  inner_->FillPoly(points);
}

void CallLog::FillEllipse(int x, int y, int xRadius, int yRadius) {
  Write("FillEllipse " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::to_string(xRadius) + " " + std::to_string(yRadius));
  inner_->FillEllipse(x, y, xRadius, yRadius);
}

void CallLog::OutTextXY(int x, int y, std::string_view text) {
  Write("OutTextXY " + std::to_string(x) + " " + std::to_string(y) + " " + EscapeLogText(text));
  inner_->OutTextXY(x, y, text);
}

void CallLog::StartMouse() {
  Write("StartMouse");
  inner_->StartMouse();
}

void CallLog::HideMouse() {
  Write("HideMouse");
  inner_->HideMouse();
}

void CallLog::ShowMouse() {
  Write("ShowMouse");
  inner_->ShowMouse();
}
