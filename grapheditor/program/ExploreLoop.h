#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/program/ProgramTraits.h"
#include "grapheditor/view/View.h"
#include "platform/console/Console.h"
#include "platform/graphics/Screen.h"
#include "platform/system/FileFailures.h"

// True when a key is waiting; the key stays unread.
using KeyWaiting = std::function<bool()>;

// Told each origin that a loop shows after the first, so the window's title
// can follow it.
using OriginShown = std::function<void(int origin)>;

// What the command line asks of explore mode.
struct ExploreChoices {
  // The window shows the bar and answers the pointer and the keys.
  bool Explore = false;
  // Headless: the bar's text at these screen points, printed at the end.
  struct Point {
    int X = 0;
    int Y = 0;
  };
  std::vector<Point> Hovers;
  // Where s saves; empty: the current directory.
  std::string SaveDir;
  // Every text the bar shows, one line each; empty: none.
  std::string ExploreLog;
  // The screen that s draws the saved pictures on: headless, writing the
  // PNG and the SVG at CloseGraph as --png and --svg do.
  using SaveScreenMaker = std::function<std::unique_ptr<Screen>(
      const std::string& png, const std::string& svg, FileFailures& failures)>;
  SaveScreenMaker SaveScreen;
  // Where a log that cannot be written is counted; may be null.
  FileFailures* Failures = nullptr;
};

// The file name, without folder and extension, under which s saves:
// PROGRAM-GRAPH-ORIGIN (PROGRAM-ORIGIN for a graph without a name), with
// '/' and control characters as '_' so the name stays in its folder, and
// cut to fit a file name; a number above 1 is added as "-2", "-3", ...
// after the cut.
std::string SavedPictureName(std::string_view program, std::string_view graphName,
                             std::string_view originName, int number = 1);

// The saved name of the lowest number for which neither the PNG nor the SVG
// exists in dir (empty, or ending in '/').
std::string FreePictureName(const std::string& dir, std::string_view program,
                            std::string_view graphName, std::string_view originName);

// The candidates among the node names for a typed beginning: Tab's
// completion is what they all begin with.
std::string CompletedNodeText(const Graph& graph, const std::string& typed,
                              std::vector<std::string>& fitting);

// Both loops below are one: it draws the view's picture around the origin,
// polls the pointer, hands its moves to the view and makes the node under
// a left click the origin.

// The run of a view that follows the pointer, in place of the closing
// wait: a left click draws the picture again around the node under it (or
// around the same origin where there is none), and the loop returns,
// leaving the key unread, once a key is waiting.
void FollowPointer(View& view, const GraphStore& store, Screen& screen, int origin,
                   const KeyWaiting& keyWaiting, const OriginShown& originShown = {});

// Explore mode in the window: shows what lies under the pointer in the bar,
// and answers clicks and keys until q, Esc, the window's closing or the end
// of input. s draws the picture afresh from the traits' view on the save
// screen.
void ExploreLoop(const ProgramTraits& traits, View& view, const GraphStore& store, Console& console,
                 Screen& screen, const std::string& graphName, int origin,
                 const PictureOptions& picture, const ExploreChoices& choices,
                 const OriginShown& originShown = {});
