#include "grapheditor/program/ExploreLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <variant>

#include "grapheditor/graph/NodeNaming.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/Utf8.h"
#include "platform/window/WindowTitle.h"
#include "grapheditor/view/ExploreTexts.h"

namespace {

constexpr char EscapeKey = 27;
constexpr char BackspaceKey = 8;
constexpr char DeleteKey = 127;
constexpr char TabKey = 9;
// Backspace goes back through at least this many origins.
constexpr std::size_t HistoryLimit = 100;
// A file name's longest, in bytes, with room for the extension.
constexpr std::size_t LongestPictureName = 255 - 4;

// The bar's texts in a file, one line each, as they change.
class BarLog {
 public:
  BarLog(const std::string& file, FileFailures* failures) : name_(file), failures_(failures) {
    if (file.empty()) return;
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) Fail(errno);
  }
  ~BarLog() {
    if (file_ && std::fclose(file_) != 0) Fail(errno);
  }
  BarLog(const BarLog&) = delete;
  BarLog& operator=(const BarLog&) = delete;

  void Write(const std::string& text) {
    if (!file_ || failed_) return;
    if (std::fputs(text.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF ||
        std::fflush(file_) != 0) {
      Fail(errno);
    }
  }

 private:
  void Fail(int error) {
    if (failed_) return;
    failed_ = true;
    if (failures_) ReportFileFailure(*failures_, "explore log", name_, std::strerror(error));
  }

  std::string name_;
  FileFailures* failures_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// One run of explore mode: the origin and where it came from, the pointer,
// the bar, and the line typed after o.
class Explorer {
 public:
  Explorer(const ProgramTraits& traits, const GraphStore& store, Console& console, Graphics& screen,
           const std::string& graphName, const PictureOptions& picture,
           const ExploreChoices& choices)
      : traits_(traits),
        store_(store),
        console_(console),
        screen_(screen),
        graphName_(graphName),
        picture_(picture),
        choices_(choices),
        view_(traits.Explore(store, picture)),
        log_(choices.ExploreLog, choices.Failures) {}

  void Run(int origin) {
    first_ = origin;
    Show(origin);
    for (;;) {
      const MouseEvent event = screen_.PollMouseEvent();
      if (event.Kind != MouseNothing) {
        Mouse(event);
        continue;
      }
      if (!console_.KeyPressed()) continue;
      char key = 0;
      try {
        key = console_.ReadKey();
      } catch (const RunTimeError& error) {
        // The end of input ends the picture, as it ends the closing wait.
        if (error.Code == EndOfInput) return;
        throw;
      }
      if (typing_) {
        Type(key);
      } else if (!Key(key)) {
        return;
      }
    }
  }

 private:
  void Show(int origin) {
    origin_ = origin;
    view_->Draw(screen_, origin_);
    screen_.SetWindowTitle(WindowTitle(traits_.Name, graphName_, NameOf(origin_)));
    Point();
  }

  std::string_view NameOf(int node) const {
    return store_.Names[static_cast<std::size_t>(node)].Text();
  }

  void MoveTo(int origin) {
    if (origin == origin_) return;
    if (history_.size() >= HistoryLimit) history_.pop_front();
    history_.push_back(origin_);
    Show(origin);
  }

  void Back() {
    if (history_.empty()) return;
    const int origin = history_.back();
    history_.pop_back();
    Show(origin);
  }

  // The bar says what lies under the pointer.
  void Point() {
    const Hover hover = view_->At(x_, y_);
    Bar(hover.Text, hover.Highlight);
  }

  void Bar(const std::string& text, const Outline& highlight = {}) {
    screen_.ShowExploreLayer({text, highlight});
    if (text != shown_) log_.Write(text);
    shown_ = text;
  }

  void Mouse(const MouseEvent& event) {
    x_ = event.X;
    y_ = event.Y;
    if (typing_) return;
    if ((event.Kind & MouseMoved) != 0) {
      view_->PointerMoved(screen_, x_, y_);
      Point();
    }
    if ((event.Kind & MousePressed) == 0) return;
    if ((event.Buttons & LeftButton) != 0) {
      const int target = view_->At(x_, y_).Target;
      if (target >= 1 && target <= store_.NodeCount) MoveTo(target);
    } else if ((event.Buttons & RightButton) != 0) {
      Back();
    }
  }

  // False when the key ends the program.
  bool Key(char key) {
    switch (key) {
      case 'q':
      case 'Q':
      case EscapeKey:
        return false;
      case BackspaceKey:
      case DeleteKey:
        Back();
        break;
      case ExploreHomeKey:
        MoveTo(first_);
        break;
      case 'o':
      case 'O':
        typing_ = std::string();
        Prompt();
        break;
      case 's':
      case 'S':
        Save();
        break;
      default:
        break;
    }
    return true;
  }

  void Prompt(const std::string& note = {}) {
    std::string text = "origin: " + *typing_ + "_";
    text += note.empty() ? "   Tab completes, RETURN takes it, Esc gives up" : "   " + note;
    Bar(text);
  }

  void Type(char key) {
    std::string& typed = *typing_;
    if (key == EscapeKey) {
      typing_.reset();
      Point();
    } else if (key == ReturnKey || key == '\n') {
      const Result<int> node = NodeOfText(store_, typed);
      if (!node) {
        return Prompt(node.Error().Code == FitsSeveralNames ? node.Error().Reason
                                                            : "no node " + BarName(typed));
      }
      typing_.reset();
      if (*node == origin_) return Point();
      MoveTo(*node);
    } else if (key == BackspaceKey || key == DeleteKey) {
      // A whole character goes, not a byte of it.
      typed.resize(IsValidUtf8(typed) && !typed.empty() ? CutAtCharacter(typed, typed.size() - 1)
                                                        : (typed.empty() ? 0 : typed.size() - 1));
      Prompt();
    } else if (key == TabKey) {
      std::vector<std::string> fitting;
      typed = CompletedNodeText(store_, typed, fitting);
      std::string note;
      if (fitting.empty()) note = "no name begins so";
      if (fitting.size() > 1) {
        note = std::to_string(fitting.size()) + " fit:";
        for (std::size_t i = 0; i < fitting.size() && i < 5; ++i) {
          note += ' ';
          note += BarName(fitting[i]);
        }
        if (fitting.size() > 5) note += " ...";
      }
      Prompt(note);
    } else if (static_cast<unsigned char>(key) >= 0x20 && typed.size() < 255) {
      typed += key;
      Prompt();
    }
  }

  void Save() {
    if (!choices_.SaveScreen) return;
    std::string dir = choices_.SaveDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string name = SavedPictureName(traits_.Name, graphName_, NameOf(origin_));
    const std::string png = dir + name + ".png";
    const std::string svg = dir + name + ".svg";
    FileFailures failures{std::string(traits_.Name)};
    {
      // Drawn afresh on its own screen as a headless run draws it, so the
      // files are the ones that run would write.
      const std::unique_ptr<Graphics> saving = choices_.SaveScreen(png, svg, failures);
      if (!saving) return Bar("could not save " + BarName(png) + " (see the terminal)");
      int driver = Detect;
      int mode = 0;
      saving->InitGraph(driver, mode, " ");
      if (saving->GraphResult() == 0) {
        if (traits_.StartsMouse) saving->StartMouse();
        if (const auto* probe = std::get_if<ProbingView>(&traits_.Draw)) {
          (*probe)(store_, *saving, [] { return true; }, origin_, picture_, {});
        } else if (const View& view = std::get<View>(traits_.Draw)) {
          view(store_, *saving, origin_, picture_);
        }
      }
      saving->CloseGraph();
    }
    if (failures.Count > 0) return Bar("could not save " + BarName(png) + " (see the terminal)");
    Bar("saved " + dir + name + ".png and .svg");
  }

  const ProgramTraits& traits_;
  const GraphStore& store_;
  Console& console_;
  Graphics& screen_;
  const std::string& graphName_;
  const PictureOptions& picture_;
  const ExploreChoices& choices_;
  std::unique_ptr<ExploreView> view_;
  BarLog log_;
  int first_ = 0;
  int origin_ = 0;
  std::deque<int> history_;
  // Off the picture until the pointer moves.
  int x_ = -1;
  int y_ = -1;
  std::string shown_;
  std::optional<std::string> typing_;
};

}  // namespace

std::string SavedPictureName(std::string_view program, std::string_view graphName,
                             std::string_view originName) {
  std::string name(program);
  name += '-';
  if (!graphName.empty()) {
    name += graphName;
    name += '-';
  }
  name += originName;
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  if (name.size() > LongestPictureName) name.resize(CutAtCharacter(name, LongestPictureName));
  return name;
}

std::string CompletedNodeText(const Graph& graph, const std::string& typed,
                              std::vector<std::string>& fitting) {
  fitting.clear();
  for (int node = 1; node <= graph.NodeCount; ++node) {
    const std::string_view name = graph.Names[static_cast<std::size_t>(node)].Text();
    if (name.starts_with(typed)) fitting.emplace_back(name);
  }
  if (fitting.empty()) return typed;
  std::string shared = fitting.front();
  for (const std::string& name : fitting) {
    std::size_t same = 0;
    while (same < shared.size() && same < name.size() && shared[same] == name[same]) ++same;
    shared.resize(same);
  }
  // A completion ends on a whole character.
  if (IsValidUtf8(fitting.front())) shared.resize(CutAtCharacter(shared, shared.size()));
  return shared.size() > typed.size() ? shared : typed;
}

void ExploreLoop(const ProgramTraits& traits, const GraphStore& store, Console& console,
                 Graphics& screen, const std::string& graphName, int origin,
                 const PictureOptions& picture, const ExploreChoices& choices) {
  Explorer explorer(traits, store, console, screen, graphName, picture, choices);
  explorer.Run(origin);
}
