/*
 * Checks how a screen starts, fails to start and turns SDL events into keys and mouse events.
 * Tests that need a real window are skipped without a display; they open an SdlScreen, push
 * hand-made events stamped with its window id into SDL's queue, and read them back through the key
 * source or the mouse polling. The id exists only between InitGraph and CloseGraph, so events are
 * built after the start. The other tests go through MakeScreen and check that SDL's video part is
 * not left running.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Screen.h"
#include "platform/SdlScreen.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
 public:
  // A null value removes the variable. The old value is copied into a string before the change,
  // because the pointer from getenv may not survive setenv. The name is kept as a bare pointer, so
  // it must outlive the object; the tests pass literals.
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentValue() {
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty string, so it is removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An empty DISPLAY counts as none.
bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// SDL copies the event into its queue, so a local is enough. The assertion leaves only this helper
// when it fails; the calling test runs on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event Text(const char* text, std::uint32_t window) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = window;
  // One byte less than the buffer is copied, and the event was zeroed, so the text stays
  // terminated even when it is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, std::uint32_t window) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event Motion(int x, int y, std::uint32_t window) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Button(bool down, Uint8 button, int clicks, int x, int y, std::uint32_t window) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = static_cast<Uint8>(clicks);
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The next event the window reports, skipping the empty polls while SDL
// delivers what was pushed.
MouseEvent NextMouseEvent(Graphics& screen) {
  for (int i = 0; i < 20; ++i) {
    const MouseEvent event = screen.PollMouseEvent();
    if (event.Kind != MouseNothing) return event;
  }
  // When 20 polls bring nothing, a default event is returned, whose Kind the tests expect to be
  // MouseNothing.
  return {};
}

}  // namespace

TEST(GraphicsWindow, WithoutADisplayTheStartFailsAndPointsToHeadless) {
  const EnvironmentValue display("DISPLAY", nullptr);
  const EnvironmentValue wayland("WAYLAND_DISPLAY", nullptr);
  // Naming the driver stops SDL from falling back to one that needs no display, which would let
  // the start succeed.
  const EnvironmentValue driverName("SDL_VIDEODRIVER", "x11");
  Options options;
  auto screen = MakeScreen(options, "treemap");
  int driver = Detect, mode = 0;
  screen->InitGraph(driver, mode, " ");
  // Reading the result also resets it, as the second read below shows, so it is kept in a variable
  // for the message.
  const int result = screen->GraphResult();
  EXPECT_EQ(result, GrNotDetected);
  const std::string message = screen->GraphErrorMsg(result);
  EXPECT_NE(message.find("no display could be opened (SDL: "), std::string::npos) << message;
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_EQ(screen->GraphResult(), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(GraphicsWindow, HeadlessScreenNeverStartsSdlVideo) {
  Options options;
  options.Headless = true;
  auto screen = MakeScreen(options, "treemap");
  int driver = Detect, mode = 0;
  screen->InitGraph(driver, mode, " ");
  // Starting the mouse must be harmless here: polling reports nothing, and there is no key source
  // for a window.
  screen->StartMouse();
  EXPECT_EQ(screen->PollMouseEvent().Kind, MouseNothing);
  EXPECT_EQ(screen->WindowKeys(), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  screen->CloseGraph();
}

TEST(GraphicsWindow, KeysTypedInTheWindowAndClosingItReachTheKeySource) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  SdlScreen screen("graphics_window_test", 1);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  KeySource* keys = screen.WindowKeys();
  ASSERT_NE(keys, nullptr);
  const std::uint32_t window = screen.WindowId();
  while (keys->KeyWaiting()) keys->TakeKey();

  Push(Text("x", window));
  // These two bytes are the UTF-8 form of é; the key source hands it on as the single byte 0xE9.
  Push(Text("\xc3\xa9", window));
  Push(KeyDown(SDLK_RETURN, window));
  Push(KeyDown(SDLK_ESCAPE, window));
  // Shift alone is not a key, so the queue must be empty after the Escape.
  Push(KeyDown(SDLK_LSHIFT, window));
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 'x');
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), '\xe9');
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 13);
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 27);
  EXPECT_FALSE(keys->KeyWaiting());

  // The window's close button and the quit that follows are one key.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = window;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  ASSERT_TRUE(keys->KeyWaiting());
  // Closing arrives as 27, the same code as Escape. The quit event must not add a second one.
  EXPECT_EQ(keys->TakeKey(), 27);
  EXPECT_FALSE(keys->KeyWaiting());
  screen.CloseGraph();
  EXPECT_EQ(screen.WindowId(), 0u);
  // The key source is still asked after the window is gone, so it has to live as long as the
  // screen object, not the window.
  EXPECT_FALSE(keys->KeyWaiting());
}

TEST(GraphicsWindow, MouseEventsAreInLogicalPixelsWhateverTheScale) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  SdlScreen screen("graphics_window_test", 2);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  const std::uint32_t window = screen.WindowId();

  // Before the mouse is started nothing is queued.
  Push(Motion(10, 10, window));
  // This movement must be dropped, not saved up, or it would be the first event reported after
  // StartMouse.
  EXPECT_EQ(NextMouseEvent(screen).Kind, MouseNothing);

  screen.StartMouse();
  // Window pixels at scale 2: (400, 200) is logical (200, 100), cell (25, 12).
  Push(Motion(400, 200, window));
  Push(Motion(402, 204, window));
  // Two waiting movements come out as one event with the latest position: 402 / 2 = 201 and 204 /
  // 2 = 102. In cells of 8 pixels that is column 25, row 12.
  const MouseEvent moved = NextMouseEvent(screen);
  EXPECT_EQ(moved.Kind, MouseMoved);
  EXPECT_EQ(moved.X, 201);
  EXPECT_EQ(moved.Y, 102);
  EXPECT_EQ(screen.PointerPosition().Column, 25);
  EXPECT_EQ(screen.PointerPosition().Row, 12);

  Push(Button(true, SDL_BUTTON_LEFT, 2, 400, 200, window));
  // The right button goes down and up while the left is held. Neither may be reported, or the next
  // event after the press would not be the left release.
  Push(Button(true, SDL_BUTTON_RIGHT, 1, 400, 200, window));
  Push(Button(false, SDL_BUTTON_RIGHT, 1, 400, 200, window));
  Push(Button(false, SDL_BUTTON_LEFT, 1, 400, 200, window));
  const MouseEvent pressed = NextMouseEvent(screen);
  EXPECT_EQ(pressed.Kind, MousePressed);
  EXPECT_EQ(pressed.Buttons, LeftButton);
  EXPECT_TRUE(pressed.DoubleClick);
  const MouseEvent released = NextMouseEvent(screen);
  EXPECT_EQ(released.Kind, MouseReleased);
  // A release reports the buttons still held, so none remain.
  EXPECT_EQ(released.Buttons, 0);
  EXPECT_EQ(NextMouseEvent(screen).Kind, MouseNothing);

  // A pointer beyond the picture counts as its edge.
  Push(Motion(5000, -30, window));
  // The event itself is not needed; polling is what makes the screen take in the new pointer
  // position.
  NextMouseEvent(screen);
  EXPECT_EQ(screen.PointerPosition().Column, 79);
  EXPECT_EQ(screen.PointerPosition().Row, 0);
  screen.CloseGraph();
}
