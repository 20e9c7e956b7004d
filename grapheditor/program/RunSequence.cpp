#include "grapheditor/program/RunSequence.h"

#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "grapheditor/editor/OriginNode.h"
#include "grapheditor/editor/StartMenu.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/TerminalText.h"
#include "platform/window/WindowTitle.h"

namespace {

// The window's keys reach the console only while graphics are open, and
// never after the window is gone, whatever way the view is left.
class WindowKeysAttached {
 public:
  WindowKeysAttached(Console& console, Screen& screen) : console_(console) {
    console_.AttachKeySource(screen.WindowKeys());
  }
  ~WindowKeysAttached() { console_.AttachKeySource(nullptr); }
  WindowKeysAttached(const WindowKeysAttached&) = delete;
  WindowKeysAttached& operator=(const WindowKeysAttached&) = delete;

 private:
  Console& console_;
};

}  // namespace

std::string NegativeWeightNote(const Graph& graph) {
  for (int from = 1; from <= graph.NodeCount; ++from) {
    for (int to = 1; to <= graph.NodeCount; ++to) {
      if (!(graph.Weights(from, to) < 0)) continue;
      char weight[32];
      std::snprintf(weight, sizeof weight, "%.10g", graph.Weights(from, to));
      return "the graph holds negative weights (the arc from " +
             std::string(graph.Names[static_cast<std::size_t>(from)].Text()) + " to " +
             std::string(graph.Names[static_cast<std::size_t>(to)].Text()) + " weighs " + weight +
             "); the picture shows what they give, not shares of a whole";
    }
  }
  return {};
}

std::unique_ptr<GraphStore> AllocateStore(const ProgramTraits& traits) {
  try {
    return std::make_unique<GraphStore>(traits.MaxNodes, traits.KeepsOrder);
  } catch (const std::bad_alloc&) {
    RaiseRunTimeError(OutOfMemory, "RunSequence");
  }
}

int RunSequence(const ProgramTraits& traits, Console& console, Screen& screen,
                const std::string& graphDir, const StartChoices& choices,
                const ExploreChoices& explore) {
  const std::unique_ptr<GraphStore> store = AllocateStore(traits);
  std::string graphName;
  if (choices.Graph.empty()) {
    graphName = StartMenu(*store, console, traits.Prompts, graphDir);
  } else {
    const std::string fileName = GivenGraphFile(graphDir, choices.Graph);
    RefuseGraphSource(fileName, graphDir);
    LoadGivenGraph(*store, fileName);
    graphName = GraphNameOfFile(fileName);
  }
  int origin = 0;
  if (choices.Origin.empty()) {
    origin = ReadOriginNode(console, *store);
  } else {
    const Result<int> given = GivenOrigin(*store, choices.Origin, graphName);
    if (!given) {
      // The names in it are escaped for a terminal.
      const std::string line = std::string(traits.Name) + ": " + given.Error().Reason + "\n";
      std::fputs(TextForDescriptor(STDERR_FILENO, line).c_str(), stderr);
      return 2;
    }
    origin = *given;
  }
  screen.SetWindowTitle(
      WindowTitle(traits.Name, graphName, store->Names[static_cast<std::size_t>(origin)].Text()));
  if (const std::string note = NegativeWeightNote(*store); !note.empty()) {
    const std::string line = std::string(traits.Name) + ": " + note + "\n";
    std::fputs(TextForDescriptor(STDERR_FILENO, line).c_str(), stderr);
  }

  int driver = Detect;
  int mode = 0;
  screen.InitGraph(driver, mode, " ");
  const int result = screen.GraphResult();
  WriteLine(console, screen.GraphErrorMsg(result));
  if (result != 0) return 1;
  if (traits.StartsMouse) screen.StartMouse();
  std::vector<std::string> hovers;
  {
    const WindowKeysAttached windowKeys(console, screen);
    // A run that ends after drawing has the key it waits for at once.
    const bool ends = choices.EndsAfterDrawing;
    const KeyWaiting keyWaiting = [&console, ends] { return ends || console.KeyPressed(); };
    // The title names the origin that a probe's click moves to.
    const OriginShown originShown = [&](int shown) {
      screen.SetWindowTitle(WindowTitle(traits.Name, graphName,
                                        store->Names[static_cast<std::size_t>(shown)].Text()));
    };
    // The frame only chooses the loop; the view draws every picture.
    const std::unique_ptr<View> view = traits.MakeView(*store, choices.Picture);
    if (explore.Explore) {
      ExploreLoop(traits, *view, *store, console, screen, graphName, origin, choices.Picture,
                  explore, originShown);
    } else if (view->FollowsPointer() && explore.Hovers.empty()) {
      FollowPointer(*view, *store, screen, origin, keyWaiting, originShown);
    } else {
      view->Draw(screen, origin);
      // The key stays unread: it only ends the picture.
      while (!keyWaiting()) {
      }
      for (const ExploreChoices::Point& point : explore.Hovers) {
        hovers.push_back(view->At(point.X, point.Y).Text);
      }
    }
    // At a terminal nothing typed for the picture is left for the shell.
    console.TakeEndingKey();
  }
  screen.CloseGraph();
  if (!traits.ClosingLine.empty()) WriteLine(console, traits.ClosingLine);
  for (const std::string& hover : hovers) WriteLine(console, hover);
  return 0;
}
