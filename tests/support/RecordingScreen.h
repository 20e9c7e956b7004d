#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"

// A headless screen with its call log kept in memory and a scripted mouse,
// so tests draw in-process and check the calls, the pixels and how often
// the mouse was polled. Drawing works with or without InitGraph.
class RecordingScreen : public CallLog {
 public:
  RecordingScreen() : RecordingScreen(new FramebufferGraphics) {}

  // The log so far as --graphics-log writes it, each line ended by '\n',
  // and the same lines one by one.
  const std::string& Log() const { return log_; }
  const std::vector<std::string>& LogLines() const { return lines_; }
  void ClearLog() {
    log_.clear();
    lines_.clear();
  }
  const Framebuffer& Pixels() const { return screen_->Pixels(); }

  // Queued events are polled oldest first; polling one puts the pointer in
  // the given cell, by default the cell of the event's position. With the
  // queue empty a poll gives nothing.
  void QueueMouseEvent(const MouseEvent& event) {
    QueueMouseEvent(event, CellOf(event.X, event.Y));
  }
  void QueueMouseEvent(const MouseEvent& event, PointerCell cell) {
    mouse_.push_back({event, cell});
  }
  // A move or a press to the top left pixel of a cell.
  void Move(int column, int row) {
    QueueMouseEvent({MouseMoved, 0, false, 8 * column, 8 * row}, {column, row});
  }
  void Press(int column, int row, int buttons = LeftButton) {
    QueueMouseEvent({MousePressed, buttons, false, 8 * column, 8 * row}, {column, row});
  }
  void SetPointer(PointerCell cell) { pointer_ = cell; }
  int Polls() const { return polls_; }

  MouseEvent PollMouseEvent() override {
    ++polls_;
    if (mouse_.empty()) return {};
    const Scripted next = mouse_.front();
    mouse_.pop_front();
    pointer_ = next.Cell;
    return next.Event;
  }
  PointerCell PointerPosition() override { return pointer_; }

 private:
  struct Scripted {
    MouseEvent Event;
    PointerCell Cell;
  };

  // The log owns the screen; the recorder keeps a view of it for the pixels.
  explicit RecordingScreen(FramebufferGraphics* screen)
      : CallLog(std::unique_ptr<Screen>(screen),
                [this](std::string_view line) {
                  log_ += line;
                  log_ += '\n';
                  lines_.emplace_back(line);
                }),
        screen_(screen) {}

  FramebufferGraphics* screen_;
  std::string log_;
  std::vector<std::string> lines_;
  std::deque<Scripted> mouse_;
  PointerCell pointer_;
  int polls_ = 0;
};
