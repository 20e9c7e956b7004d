/*
 * Runs FollowPointer on a recording screen with queued mouse events, then checks the logged
 * drawing calls or the pixels. Follow builds the view for a probe program and enters the loop,
 * which ends once its key test answers true; KeyAfterPolls ties that answer to the number of polls
 * the screen has seen. The tests cover the names listed under the pointer, the clearing of older
 * names, and the redrawing that a left click causes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KeyAfterPolls.h"
#include "grapheditor/program/ExploreLoop.h"
#include "probe/ProbeFixtures.h"
#include "probe/ProbeView.h"
#include "support/RecordingScreen.h"

// The pointer loop as the probe programs run it without explore mode.

namespace {

using Log = std::vector<std::string>;

// The loop's key test, answered by the scripted console.
KeyWaiting KeyTest(KeyAfterPolls& console) {
  // The console is captured by reference and must outlive the returned key test.
  return [&console] { return console.KeyPressed(); };
}

// The program is told apart by its ProbeDepth alone: that of Probe6 gets ProbeView6, any other
// ProbeView3. The view is owned here and lives until the loop returns.
void Follow(const GraphStore& store, Screen& screen, const KeyWaiting& keyWaiting, int origin,
            const ProbeProgram& program) {
  const std::unique_ptr<View> view =
      program.ProbeDepth == Probe6.ProbeDepth ? ProbeView6(store, {}) : ProbeView3(store, {});
  FollowPointer(*view, store, screen, origin, keyWaiting);
}

long Count(const Log& log, const std::string& line) {
  return std::count(log.begin(), log.end(), line);
}

// The lines of the n-th drawing (from 0), from its ClearViewPort up to the
// pointer being shown again.
Log Drawing(const Log& log, int n) {
  auto begin = log.begin();
  for (int i = 0; i <= n; ++i) {
    // Later searches start one past the previous match, or they would find the same line again. A
    // caller may only ask for a drawing that has n others before it in the log.
    begin = std::find(i == 0 ? log.begin() : begin + 1, log.end(), "ClearViewPort");
  }
  return Log(begin, std::find(begin, log.end(), "ShowMouse"));
}

TEST(FollowPointer, AShorterNameLeavesNoTailOfALongerOne) {
  GraphStore store = Quarters();
  // Twenty characters reach x 660, past the screen's edge.
  store.Names[2].Assign("Saint-Priest-Est-Sud");
  store.Names[5].Assign("Vienne");
  store.Weights(2, 1) = 0;
  store.Weights(2, 3) = 0;
  for (const ProbeProgram& program : {Probe6, Probe3}) {
    RecordingScreen screen;
    // Neither node 2 nor node 5 has arcs: pointing into node 2's quarter
    // lists the long name at every level, then node 5's the short one.
    screen.QueueMouseEvent({MouseMoved, 0, false, 320, 224});
    screen.QueueMouseEvent({MouseMoved, 0, false, 224, 80});
    // This key test counts its own calls instead of the polls: false the first time, true from the
    // second on.
    int tests = 0;
    Follow(
        store, screen, [&tests] { return ++tests >= 2; }, 1, program);
    const Framebuffer& pixels = screen.Pixels();
    // Vienne is 6 characters of 8 pixels starting at x 500, so whatever is lit from x 548 on is
    // left over from the longer name.
    const int shortEnd = 500 + 8 * 6;
    // The last level's text starts at y 50 + 20 * ProbeDepth, and 7 more reaches its eighth pixel
    // row; a depth of 6 gives 177.
    const int bottom = 50 + 20 * program.ProbeDepth + 7;
    int shortLit = 0;
    int tailLit = 0;
    for (int y = 65; y <= bottom; ++y) {
      for (int x = 500; x < shortEnd; ++x) shortLit += pixels.At(x, y) != 0;
      for (int x = shortEnd; x < ScreenWidth; ++x) tailLit += pixels.At(x, y) != 0;
    }
    // Without this check a panel with no text at all would pass the one for the tail.
    EXPECT_GT(shortLit, 0) << program.ProbeDepth;
    EXPECT_EQ(tailLit, 0) << program.ProbeDepth;
  }
}

TEST(FollowPointer, WithoutMouseEventsDrawsOnceAndLeavesTheKeyUnread) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  KeyAfterPolls console(screen, 5);
  Follow(store, screen, KeyTest(console), 1, Probe6);
  // Asserted because the lines below index the log and step back four lines from its end.
  ASSERT_GE(screen.LogLines().size(), 4u);
  EXPECT_EQ(screen.LogLines().front(), "HideMouse");
  EXPECT_EQ(screen.LogLines()[1], "ClearViewPort");
  const Log tail(screen.LogLines().end() - 4, screen.LogLines().end());
  EXPECT_EQ(tail, (Log{"ShowMouse", "SetColor 15",
                       "OutTextXY 500 20  POSITION :", "OutTextXY 500 50 Paris"}));
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 1);
  EXPECT_EQ(screen.Polls(), 5);
}

TEST(FollowPointer, KeyPressedDuringTheDrawingEndsAfterOnePoll) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  screen.Move(40, 28);
  KeyAfterPolls console(screen, 0);
  Follow(store, screen, KeyTest(console), 1, Probe6);
  // A key is waiting from the start, since 0 polls are asked for, yet the loop still polls once
  // before it ends.
  EXPECT_EQ(screen.Polls(), 1);
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 1);
}

TEST(FollowPointer, MovementListsTheNamesUnderThePointer) {
  const GraphStore store = Quarters();
  for (const ProbeProgram& program : {Probe6, Probe3}) {
    RecordingScreen screen;
    screen.Move(31, 33);
    KeyAfterPolls console(screen, 1);
    Follow(store, screen, KeyTest(console), 1, program);
    RecordingScreen panel;
    // Clearing the panel on a second screen records the lines that this program's panel gives, so
    // the expectation follows program.Panel and needs no copy of them.
    ClearPathPanel(panel, program.Panel);
    Log expected = panel.LogLines();
    expected.push_back("OutTextXY 500 70 Lyon");
    // Level i is written at y 50 + 20 * i: level 1 at 70 above, level 2 at 90.
    for (int i = 2; i <= program.ProbeDepth; ++i) {
      expected.push_back("OutTextXY 500 " + std::to_string(50 + 20 * i) + " Nice");
    }
    const Log tail(screen.LogLines().end() - static_cast<long>(expected.size()),
                   screen.LogLines().end());
    EXPECT_EQ(tail, expected) << program.ProbeDepth;
  }
}

TEST(FollowPointer, LeftClickRecentresOnTheFirstLevelNode) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  // Right presses, releases and held buttons do nothing; the left press is
  // probed where the pointer is by then.
  screen.Press(40, 28, RightButton);
  screen.QueueMouseEvent({MouseReleased, 0, false, 0, 0}, {40, 28});
  screen.QueueMouseEvent({MouseHeld, LeftButton, false, 0, 0}, {40, 28});
  screen.Press(40, 28);
  KeyAfterPolls console(screen, 6);
  Follow(store, screen, KeyTest(console), 1, Probe6);
  // One drawing at the start and one for the left press; reacting to one of the other three events
  // would raise the count.
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 2);
  const Log second = Drawing(screen.LogLines(), 1);
  EXPECT_EQ(
      Log(second.begin(), second.begin() + 4),
      (Log{"ClearViewPort", "SetFillStyle 3 3", "SetColor 3", "FillEllipse 225 225 225 225"}));
  EXPECT_EQ(screen.LogLines().back(), "OutTextXY 500 50 Lyon");
  EXPECT_EQ(screen.Polls(), 6);
}

TEST(FollowPointer, ClickMatchingNoSectorRedrawsTheSamePicture) {
  const GraphStore store = Quarters();
  RecordingScreen screen;
  // Node 3 has no weighted arcs: every click keeps it.
  screen.Press(40, 28);
  screen.Press(10, 10);
  KeyAfterPolls console(screen, 3);
  Follow(store, screen, KeyTest(console), 3, Probe3);
  // The first drawing and one for each of the two clicks: a click that keeps the origin still
  // redraws.
  EXPECT_EQ(Count(screen.LogLines(), "ClearViewPort"), 3);
  EXPECT_EQ(Drawing(screen.LogLines(), 0), Drawing(screen.LogLines(), 1));
  EXPECT_EQ(Drawing(screen.LogLines(), 1), Drawing(screen.LogLines(), 2));
  EXPECT_EQ(Count(screen.LogLines(), "OutTextXY 500 50 Nice"), 3);
}

}  // namespace
