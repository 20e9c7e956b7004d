#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/console/TerminalConsole.h"
#include "platform/window/ExploreBar.h"
#include "platform/window/WindowScreen.h"
#include "support/FakeDisplay.h"

namespace {

struct OpenScreen {
  DisplayRecord Record;
  WindowScreen Screen{
      "treemap", 2,
      [this] { return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(Record))); }};
  KeySource& Keys = *Screen.WindowKeys();

  OpenScreen() {
    int driver = Detect, mode = 0;
    Screen.InitGraph(driver, mode, " ");
  }
  void Report(DisplayEvent event) { Record.Events.push_back(event); }
  void Move(int x, int y) { Report({DisplayEvent::PointerMoved, 0, x, y}); }
};

DisplayEvent Key(char key) { return {DisplayEvent::Key, key}; }

}  // namespace

TEST(WindowScreen, OpensAtInitGraphShowingABlackPictureWithoutPointer) {
  OpenScreen s;
  EXPECT_EQ(s.Screen.GraphResult(), 0);
  EXPECT_EQ(s.Record.Title, "treemap");
  EXPECT_EQ(s.Record.Scale, 2);
  ASSERT_EQ(s.Record.Presented.size(), 1u);
  EXPECT_EQ(s.Record.Presented[0].Pixels, Framebuffer().Pixels);
  EXPECT_EQ(s.Record.PointerShown, std::vector<bool>{false});
  s.Screen.CloseGraph();
  EXPECT_TRUE(s.Record.Closed);
}

TEST(WindowScreen, OpensWithTheTitleLastSetAndAScaleThatFits) {
  DisplayRecord record;
  record.LargestScale = 2;
  WindowScreen screen("treemap", 3, [&] {
    return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record)));
  });
  screen.SetWindowTitle("treemap \xE2\x80\x94 city_roads from Lyon");
  int driver = Detect, mode = 0;
  testing::internal::CaptureStderr();
  screen.InitGraph(driver, mode, " ");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "treemap: --scale 3 does not fit the desktop; the window opens at scale 2\n");
  EXPECT_EQ(record.Title, "treemap \xE2\x80\x94 city_roads from Lyon");
  screen.CloseGraph();

  // A scale that fits, or none asked for, opens without a word.
  for (const int scale : {2, 0}) {
    WindowScreen fitting("treemap", scale, [&] {
      return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record)));
    });
    testing::internal::CaptureStderr();
    fitting.InitGraph(driver, mode, " ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(record.Title, "treemap");
    fitting.CloseGraph();
  }
}

TEST(WindowScreen, AStartThatFailsSaysWhyAndPointsToHeadless) {
  for (const bool moduleMissing : {true, false}) {
    DisplayRecord record;
    record.OpenFails = true;
    WindowScreen screen("treemap", 1, [&]() -> Result<std::unique_ptr<Display>> {
      if (moduleMissing) return Failure{0, "the window module could not be loaded: gone"};
      return std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record));
    });
    int driver = Detect, mode = 0;
    screen.InitGraph(driver, mode, " ");
    const int result = screen.GraphResult();
    EXPECT_EQ(result, GrNotDetected);
    EXPECT_EQ(screen.GraphErrorMsg(result),
              std::string("Graphics hardware not detected: no display could be opened (") +
                  (moduleMissing ? "the window module could not be loaded: gone" : "SDL: no way") +
                  "). Run with --headless to draw without a window.");
    EXPECT_FALSE(screen.WindowOpen());
    EXPECT_FALSE(screen.WindowKeys()->KeyWaiting());
  }
}

TEST(WindowScreen, WhatWasDrawnIsShownOnceWhenTheProgramNextAsksForInput) {
  OpenScreen s;
  const std::array<PolyPoint, 3> dot = {{{5, 6}, {5, 6}, {5, 6}}};
  s.Screen.SetColor(14);
  s.Screen.FillPoly(dot);
  EXPECT_EQ(s.Record.Presented.size(), 1u);
  EXPECT_FALSE(s.Keys.KeyWaiting());
  ASSERT_EQ(s.Record.Presented.size(), 2u);
  EXPECT_EQ(s.Record.Presented[1].At(5, 6), 14);
  s.Screen.PollMouseEvent();
  EXPECT_EQ(s.Record.Presented.size(), 2u);
  // A window uncovered or resized shows the picture again.
  s.Report({DisplayEvent::Exposed});
  s.Screen.PointerPosition();
  EXPECT_EQ(s.Record.Presented.size(), 3u);
}

// The probe's redraw after a click: the loop polled a still pointer for a
// while, then draws a whole picture. It is shown once, complete.
TEST(WindowScreen, APictureDrawnAfterAPauseIsShownOnceWhenComplete) {
  OpenScreen s;
  s.Screen.StartMouse();
  s.Screen.PollMouseEvent();
  // Longer than a long drawing may go unshown.
  ::usleep(150 * 1000);
  s.Screen.PollMouseEvent();
  const std::size_t before = s.Record.Presented.size();
  s.Screen.ClearViewPort();
  for (int i = 0; i < 2000; ++i) {
    const auto x = static_cast<std::int16_t>(i % 640);
    const auto y = static_cast<std::int16_t>(i / 640);
    const std::array<PolyPoint, 3> dot = {{{x, y}, {x, y}, {x, y}}};
    s.Screen.SetColor(1 + i % 15);
    s.Screen.FillPoly(dot);
  }
  EXPECT_EQ(s.Record.Presented.size(), before);
  s.Screen.PollMouseEvent();
  ASSERT_EQ(s.Record.Presented.size(), before + 1);
  EXPECT_EQ(s.Record.Presented.back().At(1999 % 640, 1999 / 640), 1 + 1999 % 15);
}

TEST(WindowScreen, KeysComeInTheirOrderAndClosingTheWindowIsOneEscape) {
  OpenScreen s;
  s.Report(Key('a'));
  s.Report({DisplayEvent::CloseRequest});
  s.Report(Key(13));
  s.Report({DisplayEvent::CloseRequest});
  std::string keys;
  while (s.Keys.KeyWaiting()) keys += s.Keys.TakeKey();
  EXPECT_EQ(keys, "a\x1b\r");
}

TEST(WindowScreen, ThePointerIsInPicturePixelsInAnyWindowSize) {
  struct Case {
    WindowSize Window;
    int X, Y;
    PointerCell Cell;
  };
  const Case cases[] = {
      // Scale 2: four window pixels a picture pixel.
      {{1280, 960}, 401, 203, {25, 12}},
      {{1280, 960}, 1279, 959, {79, 59}},
      // Wider than the picture: 180-pixel bars left and right.
      {{1000, 480}, 180 + 320, 240, {40, 30}},
      {{1000, 480}, 179, 100, {0, 12}},
      {{1000, 480}, 180 + 640, 100, {79, 12}},
      // Taller: the picture 320 x 240 from y 80 on.
      {{320, 400}, 160, 80 + 120, {40, 30}},
      {{320, 400}, 160, 10, {40, 0}},
      // Outside the window altogether.
      {{640, 480}, 5000, -30, {79, 0}},
  };
  for (const Case& c : cases) {
    OpenScreen s;
    s.Record.Size = c.Window;
    s.Screen.StartMouse();
    s.Move(c.X, c.Y);
    const MouseEvent moved = s.Screen.PollMouseEvent();
    EXPECT_EQ(moved.Kind, MouseMoved);
    const PointerCell cell = s.Screen.PointerPosition();
    EXPECT_EQ(cell.Column, c.Cell.Column) << c.Window.Width << "x" << c.Window.Height << " " << c.X;
    EXPECT_EQ(cell.Row, c.Cell.Row) << c.Window.Width << "x" << c.Window.Height << " " << c.Y;
    EXPECT_EQ(moved.X / 8, c.Cell.Column);
    EXPECT_EQ(moved.Y / 8, c.Cell.Row);
  }
}

TEST(WindowScreen, MouseEventsOnlyOnceStartedMovesMergedButtonsAsFlags) {
  OpenScreen s;
  s.Move(10, 10);
  EXPECT_EQ(s.Screen.PollMouseEvent().Kind, MouseNothing);
  s.Screen.StartMouse();
  EXPECT_EQ(s.Record.PointerShown.back(), true);
  s.Move(400, 200);
  s.Move(402, 204);
  s.Report({DisplayEvent::ButtonDown, 0, 402, 204, LeftButton, true});
  s.Report({DisplayEvent::ButtonDown, 0, 402, 204, RightButton});
  s.Report({DisplayEvent::ButtonUp, 0, 402, 204, RightButton});
  s.Report({DisplayEvent::ButtonUp, 0, 402, 204, LeftButton});
  // Scale 1 here: the window is 640 x 480.
  const MouseEvent moved = s.Screen.PollMouseEvent();
  EXPECT_EQ(moved.Kind, MouseMoved);
  EXPECT_EQ(moved.X, 402);
  EXPECT_EQ(moved.Y, 204);
  const MouseEvent pressed = s.Screen.PollMouseEvent();
  EXPECT_EQ(pressed.Kind, MousePressed);
  EXPECT_EQ(pressed.Buttons, LeftButton);
  EXPECT_TRUE(pressed.DoubleClick);
  const MouseEvent released = s.Screen.PollMouseEvent();
  EXPECT_EQ(released.Kind, MouseReleased);
  EXPECT_EQ(released.Buttons, 0);
  EXPECT_EQ(s.Screen.PollMouseEvent().Kind, MouseNothing);
  s.Screen.HideMouse();
  EXPECT_EQ(s.Record.PointerShown.back(), false);
}

TEST(WindowScreen, WaitsOnlyWhenTheProgramHasNothingLeftToDo) {
  OpenScreen s;
  s.Screen.StartMouse();
  // Idle: the wait has no limit.
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts, std::vector<int>{-1});
  // A key or a mouse event still queued: no wait.
  s.Report(Key('k'));
  s.Keys.WaitForInput(0);
  s.Keys.TakeKey();
  s.Move(1, 1);
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 1u);
  // A mouse event handed out is being acted on until a poll finds nothing.
  s.Screen.PollMouseEvent();
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 1u);
  s.Screen.PollMouseEvent();
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 2u);
  // Mouse events that nobody polls hold up one wait, not every one.
  s.Move(2, 2);
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 2u);
  s.Keys.WaitForInput(0);
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 3u);
  s.Screen.PollMouseEvent();
  s.Screen.PollMouseEvent();
  // A held button repeats, so the wait ends in time for it.
  s.Report({DisplayEvent::ButtonDown, 0, 1, 1, LeftButton});
  s.Screen.PollMouseEvent();
  s.Screen.PollMouseEvent();
  s.Keys.WaitForInput(0);
  ASSERT_EQ(s.Record.WaitTimeouts.size(), 4u);
  EXPECT_GE(s.Record.WaitTimeouts[3], 0);
  EXPECT_LE(s.Record.WaitTimeouts[3], 500);
}

TEST(WindowScreen, KeysFromTheTerminalAndTheWindowComeInTheOrderTheyArrive) {
  OpenScreen s;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  auto console = OpenConsole(pipeFds[0], STDOUT_FILENO);
  console->AttachKeySource(&s.Keys);
  const auto typeAtTerminal = [&](char key) {
    return [&, key] { ASSERT_EQ(write(pipeFds[1], &key, 1), 1); };
  };
  const auto typeInWindow = [&](char key) { return [&, key] { s.Report(Key(key)); }; };
  s.Record.DuringWaits = {typeAtTerminal('t'), typeInWindow('w'), typeInWindow('x'),
                          typeAtTerminal('u')};
  std::string keys;
  for (int i = 0; i < 4; ++i) keys += console->ReadKey();
  EXPECT_EQ(keys, "twxu");
  // A program that tests for keys sleeps in the window's wait, and what
  // arrives meanwhile ends the wait.
  s.Record.DuringWaits = {typeInWindow('k')};
  EXPECT_FALSE(console->KeyPressed());
  EXPECT_TRUE(console->KeyPressed());
  EXPECT_EQ(s.Record.WaitTimeouts.size(), 5u);
  console->AttachKeySource(nullptr);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

// Explore mode: the window is taller by the bar, which the layer draws
// below an untouched copy of the picture with the outline over it; the
// pointer is followed without StartMouse; Home reaches the program only
// here; and a title set while the window is open shows at once.
TEST(WindowScreen, ExploreLayerBelowAndOverTheUntouchedPicture) {
  DisplayRecord record;
  WindowScreen screen("treemap", 1, [&] {
    return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record)));
  });
  screen.UseExploreLayer();
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  EXPECT_EQ(record.Height, ScreenHeight + BarHeight);
  EXPECT_EQ(record.PointerShown, std::vector<bool>{true});
  screen.SetColor(2);
  screen.SetFillStyle(SolidFill, 2);
  const std::array<PolyPoint, 4> square = {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}};
  screen.FillPoly(square);
  screen.ShowExploreLayer(
      {"A \u203a B", {Outline::Rectangle, 10, 10, 40, 40}, {}, {}, {"Lyon", "B"}, 1});
  ASSERT_FALSE(record.Shown.empty());
  const std::vector<std::uint8_t>& shown = record.Shown.back();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(ScreenWidth * (ScreenHeight + BarHeight)));
  const auto at = [&shown](int x, int y) { return shown[static_cast<std::size_t>(y * 640 + x)]; };
  EXPECT_EQ(at(10, 25), 14);
  EXPECT_EQ(at(25, 25), 2);
  EXPECT_EQ(screen.Pixels().At(10, 25), 2) << "the picture keeps its own outline";
  EXPECT_EQ(at(0, ScreenHeight), 1);
  // The bar's text in 16-pixel glyphs: 'A' from x 4 on the first line,
  // the trail's 'L' on the second.
  const auto inkIn = [&at](int top) {
    int ink = 0;
    for (int y = top; y < top + 16; ++y) {
      for (int x = 4; x < 12; ++x) ink += at(x, y) == 15 ? 1 : 0;
    }
    return ink;
  };
  EXPECT_GT(inkIn(ScreenHeight + 2), 15);
  EXPECT_GT(inkIn(ScreenHeight + 18), 10);

  // Further outlines, and the keys' lines on a box over the picture.
  screen.ShowExploreLayer(
      {"A", {}, {{Outline::Rectangle, 100, 100, 120, 120}}, {"q  end", "?  these keys"}, {}, 0});
  const std::vector<std::uint8_t>& over = record.Shown.back();
  const auto overAt = [&over](int x, int y) { return over[static_cast<std::size_t>(y * 640 + x)]; };
  EXPECT_EQ(overAt(100, 110), 14);
  EXPECT_EQ(overAt(10, 10), 1) << "the box covers the picture's square";
  int keysInk = 0;
  for (int y = 8; y < 40; ++y) {
    for (int x = 16; x < 80; ++x) keysInk += overAt(x, y) == 15 ? 1 : 0;
  }
  EXPECT_GT(keysInk, 20);
  EXPECT_EQ(overAt(200, 200), 0) << "the box ends after its widest line";

  // The pointer in the bar stands on the picture's bottom row.
  record.Events.push_back({DisplayEvent::PointerMoved, 0, 100, ScreenHeight + 10});
  const MouseEvent moved = screen.PollMouseEvent();
  EXPECT_EQ(moved.Kind, MouseMoved);
  EXPECT_EQ(moved.Y, ScreenHeight - 1);

  DisplayEvent home{DisplayEvent::Key};
  home.HomeKey = true;
  record.Events.push_back(home);
  KeySource& keys = *screen.WindowKeys();
  ASSERT_TRUE(keys.KeyWaiting());
  EXPECT_EQ(keys.TakeKey(), ExploreHomeKey);

  screen.SetWindowTitle("treemap \u2014 from B");
  EXPECT_EQ(record.Title, "treemap \u2014 from B");
  screen.CloseGraph();
}

TEST(WindowScreen, WithoutExploreTheHomeKeyIsNoKey) {
  OpenScreen s;
  EXPECT_EQ(s.Record.Height, ScreenHeight);
  DisplayEvent home{DisplayEvent::Key};
  home.HomeKey = true;
  s.Report(home);
  EXPECT_FALSE(s.Keys.KeyWaiting());
}

// Where two frames differ, in tiles of 32 columns: a run of changed rows in
// a tile column is one area, and so are changed tiles side by side where
// they begin; a tile without a change is in none.
TEST(WindowScreen, ChangedAreasCoverEveryChangeInTiles) {
  const int height = 40;
  std::vector<std::uint8_t> before(static_cast<std::size_t>(ScreenWidth * height), 3);
  std::vector<std::uint8_t> after = before;
  const auto set = [&after](int x, int y) { after[static_cast<std::size_t>(y * 640 + x)] = 9; };
  EXPECT_TRUE(ChangedAreas(before.data(), after.data(), height).empty());
  set(5, 0);
  set(639, 10);
  set(20, 11);
  set(0, 12);
  set(300, 39);
  for (int y = 20; y < 23; ++y) {
    for (int x = 40; x < 100; ++x) set(x, y);
  }
  EXPECT_EQ(ChangedAreas(before.data(), after.data(), height),
            (std::vector<FrameArea>{{0, 0, 32, 1},
                                    {608, 10, 640, 11},
                                    {0, 11, 32, 13},
                                    {32, 20, 128, 23},
                                    {288, 39, 320, 40}}));
}

// A window slow to open shows the black picture, then the first picture
// whole when the program asks for input: the drawing right after the open
// is no late drawing to be shown half done.
TEST(WindowScreen, AWindowSlowToOpenShowsNoHalfDrawnFirstPicture) {
  DisplayRecord record;
  record.OpenTime = std::chrono::milliseconds(150);
  WindowScreen screen("treemap", 1, [&] {
    return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record)));
  });
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  ASSERT_EQ(record.Presented.size(), 1u);
  screen.SetFillStyle(SolidFill, 4);
  // More calls than the window counts between looks at the clock.
  for (int i = 0; i < 300; ++i) {
    const auto x = static_cast<std::int16_t>(i % 600);
    const std::array<PolyPoint, 3> corner = {
        {{x, 10}, {static_cast<std::int16_t>(x + 5), 10}, {x, 15}}};
    screen.FillPoly(corner);
  }
  EXPECT_EQ(record.Presented.size(), 1u);
  EXPECT_FALSE(screen.WindowKeys()->KeyWaiting());
  ASSERT_EQ(record.Presented.size(), 2u);
  EXPECT_NE(record.Presented[1].Row(12)[1], 0);
  screen.CloseGraph();
}
