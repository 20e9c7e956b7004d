#include "platform/window/WindowScreen.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "platform/window/ExploreBar.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowModule.h"

namespace {

constexpr char EscapeKey = 27;
constexpr auto RepeatDelay = std::chrono::milliseconds(500);
constexpr auto RepeatInterval = std::chrono::milliseconds(100);
// How often a long drawing lets the window show its progress, and the
// events in the meantime.
constexpr auto DrawingPresentInterval = std::chrono::milliseconds(100);
// Reading the clock for each shape would cost time, so only every 256th drawing call looks at it.
constexpr unsigned DrawsPerClockCheck = 256;
constexpr std::size_t MouseQueueLimit = 64;

}  // namespace

WindowScreen::WindowScreen(std::string program, int scale, DisplayLoader load)
    : program_(std::move(program)), title_(program_), scale_(scale), load_(std::move(load)) {}

WindowScreen::~WindowScreen() = default;

// A second call while the window is open resets the graphics only; the window, its queued keys and
// its mouse state stay.
void WindowScreen::InitGraph(int& driver, int& mode, std::string_view path) {
  frame_.InitGraph(driver, mode, path);
  if (!display_) OpenWindow();
}

void WindowScreen::OpenWindow() {
  Result<std::unique_ptr<Display>> loaded = load_ ? load_() : LoadDisplay();
  Result<int> opened = loaded ? (*loaded)->Open(title_, ShownHeight(), scale_) : loaded.Error();
  if (!opened) {
    frame_.Fail(GrNotDetected, "Graphics hardware not detected: no display could be opened (" +
                                   opened.Error().Reason +
                                   "). Run with --headless to draw without a window.");
    return;
  }
  display_ = std::move(*loaded);
  presented_.clear();
  // The bar's font is read once, when the first window with the bar opens:
  // runs without one never pay for it.
  if (explore_ && font_.Entries.empty()) font_ = LoadHexFont(fontFile_);
  const int scale = *opened;
  if (scale_ > 0 && scale < scale_) {
    std::string line = program_;
    line += ": --scale ";
    line += std::to_string(scale_);
    line += " does not fit the desktop; the window opens at scale ";
    line += std::to_string(scale);
    line += '\n';
    std::fputs(line.c_str(), stderr);
  }
  keys_.clear();
  mouseQueue_.clear();
  closeRequested_ = false;
  mouseStarted_ = false;
  mouseEventInHand_ = false;
  mouseNews_ = false;
  buttons_ = 0;
  // The pointer shows only once the mouse is started. Explore mode follows
  // the pointer in every program, also in those that never start the mouse,
  // and without a call that the log would show.
  mouseStarted_ = explore_;
  display_->ShowPointer(explore_);
  Present();
}

void WindowScreen::CloseGraph() {
  if (display_) Pump();
  frame_.CloseGraph();
  display_.reset();
  presented_.clear();
  mouseStarted_ = false;
}

void WindowScreen::ClearViewPort() {
  frame_.ClearViewPort();
  AfterDrawing();
}

void WindowScreen::FillPoly(std::span<const PolyPoint> points) {
  frame_.FillPoly(points);
  AfterDrawing();
}

void WindowScreen::FillEllipse(int x, int y, int xRadius, int yRadius) {
  frame_.FillEllipse(x, y, xRadius, yRadius);
  AfterDrawing();
}

void WindowScreen::OutTextXY(int x, int y, std::string_view text) {
  frame_.OutTextXY(x, y, text);
  AfterDrawing();
}

void WindowScreen::SetWindowTitle(const std::string& title) {
  title_ = title;
  if (display_) display_->SetTitle(title_);
}

void WindowScreen::ShowExploreLayer(const ExploreLayer& layer) {
  if (layer == layer_) return;
  layer_ = layer;
  layerChanged_ = true;
  Pump();
}

void WindowScreen::Present() {
  const std::size_t size = static_cast<std::size_t>(ScreenWidth) * ShownHeight();
  if (explore_) {
    ComposeExploreFrame(frame_.Pixels(), layer_, font_, shown_);
  } else {
    shown_.assign(frame_.Pixels().Pixels.begin(), frame_.Pixels().Pixels.end());
  }
  // The window is told what changed since the frame it shows, unless it
  // has lost that frame (it was exposed or resized) or never had one.
  const bool known = !exposed_ && presented_.size() == size;
  if (known) changed_ = ChangedAreas(presented_.data(), shown_.data(), ShownHeight());
  display_->Present(
      {shown_.data(), ShownHeight(), frame_.Pixels().Colours, known ? &changed_ : nullptr});
  std::swap(shown_, presented_);
  exposed_ = false;
  layerChanged_ = false;
  lastLook_ = Clock::now();
}

void WindowScreen::Pump() {
  if (!display_) return;
  DisplayEvent event;
  while (display_->NextEvent(event)) Handle(event);
  const Clock::time_point now = Clock::now();
  lastLook_ = now;
  if (buttons_ != 0 && mouseStarted_ && now >= nextRepeat_) {
    QueueMouse(MouseHeld, false);
    nextRepeat_ = now + RepeatInterval;
  }
  if (frame_.TakeChanged() || exposed_ || layerChanged_) Present();
}

void WindowScreen::Handle(const DisplayEvent& event) {
  switch (event.Kind) {
    case DisplayEvent::Key:
      // Home and the arrows mean something only to explore mode.
      if (event.HomeKey) {
        if (explore_) keys_.push_back(ExploreHomeKey);
        break;
      }
      if (event.ArrowKey) {
        if (explore_) keys_.push_back(event.KeyCode);
        break;
      }
      keys_.push_back(event.KeyCode);
      break;
    case DisplayEvent::CloseRequest:
      // Closing the window counts as a key, once.
      if (!closeRequested_) keys_.push_back(EscapeKey);
      closeRequested_ = true;
      break;
    case DisplayEvent::Exposed:
      exposed_ = true;
      break;
    case DisplayEvent::PointerMoved:
      PointerAt(event.X, event.Y);
      QueueMouse(MouseMoved, false);
      break;
    case DisplayEvent::ButtonDown: {
      if (event.Button != LeftButton && event.Button != RightButton) break;
      PointerAt(event.X, event.Y);
      const bool noneHeld = buttons_ == 0;
      buttons_ |= event.Button;
      if (noneHeld) {
        QueueMouse(MousePressed, event.DoubleClick);
        nextRepeat_ = Clock::now() + RepeatDelay;
      }
      break;
    }
    case DisplayEvent::ButtonUp:
      if ((buttons_ & event.Button) == 0) break;
      PointerAt(event.X, event.Y);
      buttons_ &= ~event.Button;
      if (buttons_ == 0) QueueMouse(MouseReleased, false);
      break;
  }
}

// The size is asked for at each event, so a resized window still maps correctly. With a picture
// 960 pixels high showing 480 rows from the window's top, window row 101 gives 101 * 480 / 960 =
// 50.
void WindowScreen::PointerAt(int windowX, int windowY) {
  const LogicalPoint point =
      WindowToLogical(windowX, windowY, FitPicture(display_->Size(), ShownHeight()), ShownHeight());
  pointerX_ = point.X;
  pointerY_ = point.Y;
}

void WindowScreen::QueueMouse(int kind, bool doubleClick) {
  if (!mouseStarted_) return;
  // A run of movements is one movement to the latest position: the loop
  // reads the pointer's current position anyway.
  mouseNews_ = true;
  if (kind == MouseMoved && !mouseQueue_.empty() && mouseQueue_.back().Kind == MouseMoved) {
    mouseQueue_.back().X = pointerX_;
    mouseQueue_.back().Y = pointerY_;
    return;
  }
  // A program that seldom polls loses the oldest events, and the queue stays bounded.
  if (mouseQueue_.size() >= MouseQueueLimit) mouseQueue_.pop_front();
  mouseQueue_.push_back({kind, buttons_, doubleClick, pointerX_, pointerY_});
}

void WindowScreen::StartMouse() {
  if (!display_) return;
  // Takes in what arrived before the start, so that clearing the queue drops old mouse events
  // while keys are kept.
  Pump();
  mouseQueue_.clear();
  mouseStarted_ = true;
  display_->ShowPointer(true);
}

void WindowScreen::HideMouse() {
  if (display_ && mouseStarted_) display_->ShowPointer(false);
}

void WindowScreen::ShowMouse() {
  if (display_ && mouseStarted_) display_->ShowPointer(true);
}

MouseEvent WindowScreen::PollMouseEvent() {
  Pump();
  mouseNews_ = false;
  mouseEventInHand_ = !mouseQueue_.empty();
  if (mouseQueue_.empty()) return {};
  const MouseEvent event = mouseQueue_.front();
  mouseQueue_.pop_front();
  return event;
}

PointerCell WindowScreen::PointerPosition() {
  Pump();
  return CellOf(pointerX_, pointerY_);
}

bool WindowScreen::KeyWaiting() {
  if (keys_.empty()) Pump();
  return !keys_.empty();
}

// Does not pump. An empty queue gives Escape, which looks like a typed one, so KeyWaiting should
// be asked first.
char WindowScreen::TakeKey() {
  if (keys_.empty()) return EscapeKey;
  const char key = keys_.front();
  keys_.pop_front();
  return key;
}

void WindowScreen::WaitForInput(int fd) {
  if (!display_) {
    pollfd input{fd, POLLIN, 0};
    poll(&input, 1, -1);
    return;
  }
  Pump();
  // Returning at once lets the program finish its input before it sleeps; clearing mouseNews_ lets
  // the next wait block even if the program never polls.
  const bool work = mouseEventInHand_ || !keys_.empty() || mouseNews_;
  mouseNews_ = false;
  if (work) return;
  int timeoutMs = -1;
  // A held button repeats: the wait ends in time for the next repeat.
  if (mouseStarted_ && buttons_ != 0) {
    // Rounded up: 0.4 ms left becomes 1, where rounding down would give 0 and wake too early, over
    // and over.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextRepeat_ - Clock::now());
    timeoutMs = static_cast<int>(std::max<long long>(0, left.count()));
  }
  display_->WaitForInput(fd, timeoutMs);
  Pump();
}

void WindowScreen::AfterDrawing() {
  if (!display_ || ++drawsSinceCheck_ < DrawsPerClockCheck) return;
  drawsSinceCheck_ = 0;
  // Counted from the last look at the window, not from the last picture
  // shown: a picture drawn after a pause (a click after a still pointer)
  // is shown once, complete, when the program next asks for input.
  if (Clock::now() - lastLook_ >= DrawingPresentInterval) Pump();
}
