#pragma once

#include <deque>
#include <string>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"

// A headless screen with its call log kept in memory and a scripted mouse,
// so tests draw in-process and check both the calls and the pixels. Drawing
// works with or without InitGraph.
class RecordingGraphics : public CallLog {
 public:
  RecordingGraphics() : RecordingGraphics(new FramebufferGraphics) {}

  // The log lines so far, each ended by '\n', as --graphics-log writes them.
  const std::string& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  const Framebuffer& Pixels() const { return screen_->Pixels(); }

  // Queued events are polled oldest first; polling one moves the pointer to
  // its cell. With the queue empty a poll gives nothing.
  void QueueMouseEvent(const MouseEvent& event) { mouse_.push_back(event); }
  void SetPointer(PointerCell cell) { pointer_ = cell; }
  MouseEvent PollMouseEvent() override {
    if (mouse_.empty()) return {};
    const MouseEvent event = mouse_.front();
    mouse_.pop_front();
    pointer_ = CellOf(event.X, event.Y);
    return event;
  }
  PointerCell PointerPosition() override { return pointer_; }

 private:
  // The log owns the screen; the recorder keeps a view of it for the pixels.
  explicit RecordingGraphics(FramebufferGraphics* screen)
      : CallLog(std::unique_ptr<Graphics>(screen),
                [this](std::string_view line) {
                  log_ += line;
                  log_ += '\n';
                }),
        screen_(screen) {}

  FramebufferGraphics* screen_;
  std::string log_;
  std::deque<MouseEvent> mouse_;
  PointerCell pointer_;
};
