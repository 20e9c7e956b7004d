/*
 * Tests a screen that draws in an SDL window, from the outside: a test starts the screen, pushes
 * made-up SDL events into SDL's queue, polls the screen for keys or mouse events, and reads
 * colours back from the window's own surface. The polls drive it all, since pushed events and
 * drawn shapes are checked after the screen has been polled. Tests that need a window skip
 * themselves without a display; two others check that SDL video stays off when the start fails or
 * the screen is headless. Environment changes last for one test, as they are shared by the whole
 * process.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/graphics/Palette.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowScreen.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, because setenv and unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which is not the same as setting it to an empty text.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentValue() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer and used again in the destructor, so the name must outlive the object; a
  // string literal does.
  const char* name_;
  // Empty when the variable was not set at all, in which case the destructor removes it again.
  std::optional<std::string> old_;
};

// A DISPLAY that is set but empty counts as no display.
bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// SDL copies the event into its queue, so the local one may go. A failed ASSERT leaves this helper
// but not the calling test, which runs on with the failure recorded.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The one window the screen opened.
SDL_Window* OpenWindow() {
  // SDL finds a window by id but offers no list of them, so ids are tried upwards from 1; 0 is
  // never a valid id.
  for (std::uint32_t id = 1; id < 1000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

std::uint32_t WindowId() {
  SDL_Window* window = OpenWindow();
  return window ? SDL_GetWindowID(window) : 0;
}

// The colour shown at a pixel of the window's surface, as 0xRRGGBB.
std::uint32_t ShownColour(SDL_Window* window, int x, int y) {
  // Fetched anew on each call, because a resize makes an earlier window surface invalid.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // The value has its top byte set, so it can equal no 0xRRGGBB colour and a comparison fails
  // instead of reading outside the surface. Coordinates must not be negative.
  if (!surface || x >= surface->w || y >= surface->h) return 0xFFFFFFFFu;
  std::uint32_t pixel = 0;
  // Rows are pitch bytes apart, which may be more than the width times the pixel size. Only the
  // bytes of one pixel are copied; the others in the variable stay zero.
  std::memcpy(&pixel,
              static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

SDL_Event Text(const char* text, std::uint32_t window) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = window;
  // The event starts zeroed and the last byte is never written, so the text stays terminated even
  // when it is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, std::uint32_t window) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window;
  event.key.state = SDL_PRESSED;
  // Scancode and modifiers stay zero: the key comes with no Shift or Ctrl held.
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
MouseEvent NextMouseEvent(Screen& screen) {
  // A test that expects no event goes through all twenty polls before it gets the empty one.
  for (int i = 0; i < 20; ++i) {
    const MouseEvent event = screen.PollMouseEvent();
    if (event.Kind != MouseNothing) return event;
  }
  return {};
}

}  // namespace

TEST(GraphicsWindow, WithoutADisplayTheStartFailsAndPointsToHeadless) {
  const EnvironmentValue display("DISPLAY", nullptr);
  const EnvironmentValue wayland("WAYLAND_DISPLAY", nullptr);
  // Naming one driver keeps SDL from trying others that could start without a display.
  const EnvironmentValue driverName("SDL_VIDEODRIVER", "x11");
  Options options;
  FileFailures failures{"treemap"};
  auto screen = MakeScreen(options, "treemap", failures);
  int driver = Detect, mode = 0;
  screen->InitGraph(driver, mode, " ");
  // Reading the result also clears it, as the second read below shows, so it is kept for the
  // message.
  const int result = screen->GraphResult();
  EXPECT_EQ(result, GrNotDetected);
  const std::string message = screen->GraphErrorMsg(result);
  EXPECT_NE(message.find("no display could be opened (SDL: "), std::string::npos) << message;
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_EQ(screen->GraphResult(), 0);
  // A failed start must not leave SDL's video part running.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// A runtime directory without a Wayland socket in it, as an X session may
// have: SDL is told its drivers without Wayland, and the window opens.
TEST(GraphicsWindow, ARuntimeDirectoryWithoutAWaylandSocketLeavesWaylandOut) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  std::string runtime = (std::filesystem::temp_directory_path() / "runtime-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so this comes before the path is put in
  // the environment.
  ASSERT_NE(mkdtemp(runtime.data()), nullptr);
  const EnvironmentValue folder("XDG_RUNTIME_DIR", runtime.c_str());
  const EnvironmentValue wayland("WAYLAND_DISPLAY", nullptr);
  const EnvironmentValue socket("WAYLAND_SOCKET", nullptr);
  const EnvironmentValue driverName("SDL_VIDEODRIVER", nullptr);
  // A hint set by an earlier screen in this process would otherwise still be in force and decide
  // the driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  WindowScreen screen("graphics_window_test", 1);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  EXPECT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  ASSERT_NE(drivers, nullptr);
  EXPECT_EQ(std::string(drivers).find("wayland"), std::string::npos) << drivers;
  EXPECT_NE(std::string(drivers).find("x11"), std::string::npos) << drivers;
  screen.CloseGraph();
  std::filesystem::remove_all(runtime);
}

TEST(GraphicsWindow, HeadlessScreenNeverStartsSdlVideo) {
  Options options;
  options.Headless = true;
  FileFailures failures{"treemap"};
  auto screen = MakeScreen(options, "treemap", failures);
  int driver = Detect, mode = 0;
  screen->InitGraph(driver, mode, " ");
  screen->StartMouse();
  EXPECT_EQ(screen->PollMouseEvent().Kind, MouseNothing);
  EXPECT_EQ(screen->WindowKeys(), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  screen->CloseGraph();
}

TEST(GraphicsWindow, KeysTypedInTheWindowAndClosingItReachTheKeySource) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  WindowScreen screen("graphics_window_test", 1);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  KeySource* keys = screen.WindowKeys();
  ASSERT_NE(keys, nullptr);
  const std::uint32_t window = WindowId();
  while (keys->KeyWaiting()) keys->TakeKey();

  Push(Text("x", window));
  // One character of two bytes, which the key source hands out as two keys.
  Push(Text("\xc3\xa9", window));
  Push(KeyDown(SDLK_RETURN, window));
  Push(KeyDown(SDLK_ESCAPE, window));
  Push(KeyDown(SDLK_LSHIFT, window));
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 'x');
  ASSERT_TRUE(keys->KeyWaiting());
  // Text arrives as UTF-8, the bytes the terminal gives for it.
  EXPECT_EQ(keys->TakeKey(), '\xc3');
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), '\xa9');
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 13);
  ASSERT_TRUE(keys->KeyWaiting());
  EXPECT_EQ(keys->TakeKey(), 27);
  // Five keys came from five events: the accented letter gave two and Shift alone gave none.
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
  EXPECT_EQ(keys->TakeKey(), 27);
  EXPECT_FALSE(keys->KeyWaiting());
  screen.CloseGraph();
  EXPECT_FALSE(screen.WindowOpen());
  // The key source is still asked after the window is gone, so it must live on past CloseGraph.
  EXPECT_FALSE(keys->KeyWaiting());
}

TEST(GraphicsWindow, MouseEventsAreInLogicalPixelsWhateverTheScale) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  WindowScreen screen("graphics_window_test", 2);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  const std::uint32_t window = WindowId();

  // Before the mouse is started nothing is queued.
  Push(Motion(10, 10, window));
  EXPECT_EQ(NextMouseEvent(screen).Kind, MouseNothing);

  screen.StartMouse();
  // Window pixels at scale 2: (400, 200) is logical (200, 100), cell (25, 12).
  Push(Motion(400, 200, window));
  // The two motions arrive as one event with the last position: 402 / 2 = 201 and 204 / 2 = 102.
  // Cells are 8 logical pixels wide and high, so 201 / 8 gives column 25 and 102 / 8 gives row 12.
  Push(Motion(402, 204, window));
  const MouseEvent moved = NextMouseEvent(screen);
  EXPECT_EQ(moved.Kind, MouseMoved);
  EXPECT_EQ(moved.X, 201);
  EXPECT_EQ(moved.Y, 102);
  EXPECT_EQ(screen.PointerPosition().Column, 25);
  EXPECT_EQ(screen.PointerPosition().Row, 12);

  Push(Button(true, SDL_BUTTON_LEFT, 2, 400, 200, window));
  // The right button is pressed and released inside the left one's click and must leave no trace:
  // the next events are the left press, the left release, then nothing.
  Push(Button(true, SDL_BUTTON_RIGHT, 1, 400, 200, window));
  Push(Button(false, SDL_BUTTON_RIGHT, 1, 400, 200, window));
  Push(Button(false, SDL_BUTTON_LEFT, 1, 400, 200, window));
  const MouseEvent pressed = NextMouseEvent(screen);
  EXPECT_EQ(pressed.Kind, MousePressed);
  EXPECT_EQ(pressed.Buttons, LeftButton);
  EXPECT_TRUE(pressed.DoubleClick);
  const MouseEvent released = NextMouseEvent(screen);
  EXPECT_EQ(released.Kind, MouseReleased);
  // Buttons tells what is still held after the event, hence 0 on release.
  EXPECT_EQ(released.Buttons, 0);
  EXPECT_EQ(NextMouseEvent(screen).Kind, MouseNothing);

  // A pointer beyond the picture counts as its edge.
  Push(Motion(5000, -30, window));
  // The event itself is not needed; polling takes the motion in and moves the pointer.
  NextMouseEvent(screen);
  // x stops at logical 639, and 639 / 8 gives 79; the negative y becomes 0.
  EXPECT_EQ(screen.PointerPosition().Column, 79);
  EXPECT_EQ(screen.PointerPosition().Row, 0);
  screen.CloseGraph();
}

TEST(GraphicsWindow, ThePictureFillsTheWindowInProportionWithoutBlur) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  WindowScreen screen("graphics_window_test", 2);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  SDL_Window* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // One white pixel at (1, 1) on black, a red one at the far corner.
  const std::array<PolyPoint, 3> dot = {{{1, 1}, {1, 1}, {1, 1}}};
  // Three equal corners make a polygon of a single pixel. The colour is set first, as FillPoly
  // uses the one in force.
  screen.SetColor(15);
  screen.FillPoly(dot);
  const std::array<PolyPoint, 3> corner = {{{639, 479}, {639, 479}, {639, 479}}};
  screen.SetColor(12);
  screen.FillPoly(corner);
  // The answer is not used; the poll lets the screen bring the window up to date before its pixels
  // are read.
  screen.WindowKeys()->KeyWaiting();

  // At scale 2 each picture pixel is a square of four window pixels.
  EXPECT_EQ(ShownColour(window, 2, 2), PaletteRgb[15]);
  EXPECT_EQ(ShownColour(window, 3, 3), PaletteRgb[15]);
  // Picture pixel 1 covers window pixels 2 and 3, so 4 and 1 belong to its neighbours and must be
  // pure background; smooth scaling would mix the colours here.
  EXPECT_EQ(ShownColour(window, 4, 3), PaletteRgb[0]);
  EXPECT_EQ(ShownColour(window, 1, 2), PaletteRgb[0]);
  EXPECT_EQ(ShownColour(window, 1279, 959), PaletteRgb[12]);
  EXPECT_EQ(ShownColour(window, 1278, 958), PaletteRgb[12]);

  // A wider window shows the picture 480 high in the middle, bars beside.
  SDL_SetWindowSize(window, 1000, 480);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(resized);
  screen.WindowKeys()->KeyWaiting();
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // A window manager may refuse the size, and the positions below hold for 1000 by 480 alone.
  if (width != 1000 || height != 480) GTEST_SKIP() << "the window was not resized";
  // At height 480 the scale is 1 and the picture 640 wide, which leaves (1000 - 640) / 2 = 180 on
  // each side. Window column 819 is thus the last of the picture and 820 the first of the right
  // bar.
  EXPECT_EQ(ShownColour(window, 180 + 639, 479), PaletteRgb[12]);
  EXPECT_EQ(ShownColour(window, 180 + 640, 479), PaletteRgb[0]);
  EXPECT_EQ(ShownColour(window, 181, 1), PaletteRgb[15]);
  screen.StartMouse();
  Push(Motion(180 + 320, 240, WindowId()));
  NextMouseEvent(screen);
  // 500 - 180 = 320, and 320 / 8 = 40.
  EXPECT_EQ(screen.PointerPosition().Column, 40);
  Push(Motion(10, 240, WindowId()));
  NextMouseEvent(screen);
  // Window x 10 lies in the left bar and counts as the picture's left edge.
  EXPECT_EQ(screen.PointerPosition().Column, 0);
  screen.CloseGraph();
}

// A frame that differs from the one shown in a few pixels is drawn again
// there alone, to the last window pixel of each picture pixel, and the
// rest stays; new colours draw the whole frame again.
TEST(GraphicsWindow, OnlyWhatChangedIsDrawnAgain) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  WindowScreen screen("graphics_window_test", 2);
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(screen.GraphResult(), 0) << screen.GraphErrorMsg(GrNotDetected);
  SDL_Window* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  const auto dot = [&screen](int x, int y, int colour) {
    const auto px = static_cast<std::int16_t>(x);
    const auto py = static_cast<std::int16_t>(y);
    const std::array<PolyPoint, 3> point = {{{px, py}, {px, py}, {px, py}}};
    screen.SetColor(colour);
    screen.FillPoly(point);
  };
  dot(1, 1, 15);
  screen.WindowKeys()->KeyWaiting();
  // Two far-apart changes in one frame. Pixel (300, 200) covers window pixels 600 to 601 by 400 to
  // 401; both ends are checked, then the neighbours 602 and 599.
  dot(300, 200, 14);
  dot(639, 479, 12);
  screen.WindowKeys()->KeyWaiting();
  for (const auto& [x, y] : {std::pair{600, 400}, std::pair{601, 401}}) {
    EXPECT_EQ(ShownColour(window, x, y), PaletteRgb[14]) << x << "," << y;
  }
  EXPECT_EQ(ShownColour(window, 602, 400), PaletteRgb[0]);
  EXPECT_EQ(ShownColour(window, 599, 401), PaletteRgb[0]);
  EXPECT_EQ(ShownColour(window, 1279, 959), PaletteRgb[12]);
  EXPECT_EQ(ShownColour(window, 1278, 958), PaletteRgb[12]);
  EXPECT_EQ(ShownColour(window, 3, 3), PaletteRgb[15]) << "the rest stays";

  PaletteTable colours = PaletteRgb;
  // Pixel (1, 1) keeps its colour number 15 and just the meaning of 15 changes, so comparing
  // colour numbers between frames would miss it.
  colours[15] = 0x123456;
  screen.SetPalette(colours);
  dot(300, 200, 0);
  screen.WindowKeys()->KeyWaiting();
  EXPECT_EQ(ShownColour(window, 3, 3), 0x123456u);
  EXPECT_EQ(ShownColour(window, 600, 400), PaletteRgb[0]);
  screen.CloseGraph();
}
