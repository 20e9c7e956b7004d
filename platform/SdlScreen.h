#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/FramebufferGraphics.h"
#include "platform/KeySource.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// The framebuffer shown in an SDL window, with the window's keys and the
// host pointer as the mouse. The window opens at InitGraph and closes at
// CloseGraph. What was drawn reaches the window whenever the program tests
// for a key or polls the mouse, and now and then during long drawings.
class SdlScreen : public FramebufferGraphics, private KeySource {
 public:
  // scale 0: the largest whole factor that fits the desktop.
  SdlScreen(std::string title, int scale);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  void InitGraph(int& driver, int& mode, std::string_view path) override;
  void CloseGraph() override;

  void StartMouse() override;
  void HideMouse() override;
  void ShowMouse() override;
  MouseEvent PollMouseEvent() override;
  PointerCell PointerPosition() override;
  KeySource* WindowKeys() override { return this; }

  // The SDL id of the open window (0 when closed), for tests that send it
  // events.
  std::uint32_t WindowId() const;

 protected:
  void AfterDrawing() override;

 private:
  bool KeyWaiting() override;
  char TakeKey() override;

  void OpenWindow();
  void CloseWindow();
  // Handles every pending event and shows what changed. With wait, and
  // when nothing arrived, blocks a few milliseconds for the next event so
  // an idle polling loop does not keep a processor busy.
  void Pump(bool wait);
  void Handle(const SDL_Event& event);
  void Present();
  void QueueMouse(int kind, bool doubleClick);

  std::string title_;
  int scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool exposed_ = false;
  bool closeRequested_ = false;
  std::deque<char> keys_;
  bool mouseStarted_ = false;
  int buttons_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  std::uint32_t nextRepeat_ = 0;
  std::deque<MouseEvent> mouseQueue_;
  std::uint32_t lastPresent_ = 0;
  unsigned drawsSinceCheck_ = 0;
};
