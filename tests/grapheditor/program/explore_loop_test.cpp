#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grapheditor/program/ExploreLoop.h"
#include "platform/console/KeySource.h"
#include "platform/system/Options.h"
#include "platform/system/RunTimeError.h"
#include "platform/window/ExploreBar.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowScreen.h"
#include "support/FakeDisplay.h"
#include "support/RecordingScreen.h"

// Explore mode's loop driven by scripted keys and mouse events, without
// --hover: what the bar says, what is drawn, and what is saved.

namespace {

// A console that gives its keys one at a time with a moment between them,
// in which the loop finds nothing queued and shows what the key did; keys
// of an attached window come first and all at once. Input ends a moment
// after the last key.
class PacedConsole : public Console {
 public:
  explicit PacedConsole(std::string keys = {}) : keys_(std::move(keys)) {}

  void ClearScreen() override {}
  void Write(std::string_view) override {}
  std::string ReadLine() override { return {}; }
  bool KeyPressed() override {
    if (window_ && window_->KeyWaiting()) return true;
    paused_ = !paused_;
    return !paused_;
  }
  char ReadKey() override {
    if (window_ && window_->KeyWaiting()) return window_->TakeKey();
    if (next_ >= keys_.size()) RaiseRunTimeError(EndOfInput, "ReadKey");
    return keys_[next_++];
  }
  void AttachKeySource(KeySource* keys) override { window_ = keys; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool paused_ = false;
  KeySource* window_ = nullptr;
};

// A picture whose node under a point is the point's x; it notes the
// origins it drew.
class TargetView : public View {
 public:
  explicit TargetView(std::vector<int>& drawn) : drawn_(drawn) {}
  void Draw(Graphics& screen, int origin) override {
    drawn_.push_back(origin);
    screen.ClearViewPort();
  }
  Hover At(int x, int) const override { return {"over " + std::to_string(x), {}, x, {}}; }

 private:
  std::vector<int>& drawn_;
};

// A screen that keeps every text the bar was given, and every trail of
// origins that the bar's second line showed.
class BarScreen : public RecordingScreen {
 public:
  void ShowExploreLayer(const ExploreLayer& layer) override {
    Bars.push_back(layer.Bar);
    const std::string trail = FitTrail(layer.Trail, layer.TrailAt, {});
    if (Trails.empty() || Trails.back() != trail) Trails.push_back(trail);
  }
  std::vector<std::string> Bars;
  std::vector<std::string> Trails;
};

GraphStore ThreeNodes() {
  GraphStore store(20, true);
  store.NodeCount = 3;
  store.Names[1].Assign("A");
  store.Names[2].Assign("B");
  store.Names[3].Assign("C");
  return store;
}

struct Explore {
  GraphStore Store = ThreeNodes();
  std::vector<int> Drawn;
  ProgramTraits Traits;
  ExploreChoices Choices;

  Explore() {
    Choices.Explore = true;
    Traits.Name = "treemap";
    Traits.MakeView = [this](const GraphStore&, const PictureOptions&) {
      return std::make_unique<TargetView>(Drawn);
    };
  }
  void Run(Console& console, Screen& screen) {
    TargetView view(Drawn);
    ExploreLoop(Traits, view, Store, console, screen, "g", 1, {}, Choices);
  }
};

TEST(ExploreLoop, WhatChangesNothingSaysSo) {
  Explore explore;
  BarScreen screen;
  // A click on the origin; Backspace and Home at the first origin.
  screen.QueueMouseEvent({MousePressed, LeftButton, false, 1, 0});
  PacedConsole console("\b\x01");
  explore.Run(console, screen);
  EXPECT_EQ(screen.Bars,
            (std::vector<std::string>{"over -1", "already the origin", "nothing to go back to",
                                      "already the first origin"}));
  EXPECT_EQ(explore.Drawn, std::vector<int>{1});
}

TEST(ExploreLoop, ClicksAndKeysMoveTheOriginAndBackspaceGoesBack) {
  Explore explore;
  BarScreen screen;
  screen.QueueMouseEvent({MousePressed, LeftButton, false, 2, 0});
  // Node 3 typed, then back to 2, then Home to 1; Backspace and Home move
  // along the trail, and a new origin takes the place of those after the
  // current one.
  PacedConsole console(std::string("oC\r\b") + ExploreHomeKey + "oC\r\b\b");
  explore.Run(console, screen);
  EXPECT_EQ(explore.Drawn, (std::vector<int>{1, 2, 3, 2, 1, 3, 1}));
  EXPECT_EQ(screen.Trails,
            (std::vector<std::string>{"[A]", "A \u203a [B]", "A \u203a B \u203a [C]",
                                      "A \u203a [B] \u203a C", "[A] \u203a B \u203a C",
                                      "A \u203a [C]", "[A] \u203a C"}));
  EXPECT_EQ(screen.Bars.back(), "nothing to go back to");
}

// Every key already queued is answered before anything is drawn: hundreds
// of queued keys cost one picture and one present.
TEST(ExploreLoop, QueuedKeysAreAnsweredThenDrawnOnce) {
  DisplayRecord record;
  WindowScreen screen("treemap", 1, [&record] {
    return Result(std::unique_ptr<Display>(std::make_unique<FakeDisplay>(record)));
  });
  screen.UseExploreLayer();
  int driver = Detect, mode = 0;
  screen.InitGraph(driver, mode, " ");
  const std::size_t opened = record.Presented.size();
  const auto type = [&record](const std::string& keys) {
    for (const char key : keys) record.Events.push_back({DisplayEvent::Key, key});
  };
  for (int i = 0; i < 30; ++i) type("oB\roC\r");
  type(std::string(59, '\b'));
  Explore explore;
  PacedConsole console;
  console.AttachKeySource(screen.WindowKeys());
  explore.Run(console, screen);
  // The first picture, then the last one.
  EXPECT_EQ(explore.Drawn, (std::vector<int>{1, 2}));
  EXPECT_EQ(record.Presented.size() - opened, 2u);
  screen.CloseGraph();
}

class SaveFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/explore-saves-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

// s never replaces a file: it takes the first number under which both
// files are free, and the bar names it.
TEST_F(SaveFolder, SaveTakesTheNextFreeNameForBothFiles) {
  { std::ofstream(File("treemap-g-A.svg")) << "kept"; }
  Explore explore;
  explore.Choices.SaveDir = dir_;
  FileFailures failures{"treemap"};
  explore.Choices.SaveScreen = [](const std::string& png, const std::string& svg,
                                  FileFailures& saveFailures) {
    Options options;
    options.Headless = true;
    options.PngFile = png;
    options.SvgFile = svg;
    return MakeScreen(options, "", saveFailures);
  };
  BarScreen screen;
  PacedConsole console("ss");
  explore.Run(console, screen);
  ASSERT_EQ(screen.Bars.size(), 3u);
  EXPECT_EQ(screen.Bars[1], "saved " + dir_ + "/treemap-g-A-2.png and .svg");
  EXPECT_EQ(screen.Bars[2], "saved " + dir_ + "/treemap-g-A-3.png and .svg");
  EXPECT_FALSE(std::filesystem::exists(File("treemap-g-A.png")));
  std::ifstream kept(File("treemap-g-A.svg"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  for (const char* name :
       {"treemap-g-A-2.png", "treemap-g-A-2.svg", "treemap-g-A-3.png", "treemap-g-A-3.svg"}) {
    EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
  }
}

// The number goes after the cut, so a long name keeps it and still fits.
TEST(SavedPictureName, TheNumberFollowsTheCutName) {
  const std::string name =
      SavedPictureName("treemap", std::string(200, 'g'), std::string(200, 'o'), 12);
  EXPECT_EQ(name.size(), 251u);
  EXPECT_TRUE(name.ends_with("o-12"));
  EXPECT_EQ(SavedPictureName("treemap", "g", "A", 2), "treemap-g-A-2");
}

}  // namespace
