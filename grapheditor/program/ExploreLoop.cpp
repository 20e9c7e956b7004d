#include "grapheditor/program/ExploreLoop.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "grapheditor/graph/NearestName.h"
#include "grapheditor/graph/NodeNaming.h"
#include "grapheditor/view/ExploreTexts.h"
#include "platform/console/LineEditing.h"
#include "platform/system/NameLimit.h"
#include "platform/system/OutputFile.h"
#include "platform/system/RunTimeError.h"
#include "platform/system/Utf8.h"

namespace {

constexpr char EscapeKey = 27;
constexpr char BackspaceKey = 8;
constexpr char DeleteKey = 127;
constexpr char TabKey = 9;
// The trail keeps the first origin and at most this many origins in all:
// Backspace goes back through them.
constexpr std::size_t TrailLimit = 100;
// A file name's longest, in bytes, with room for the extension.
constexpr std::size_t LongestPictureName = MaxNameBytes - 4;

// The bar's texts in a file, one line each, as they change, written as
// they come so that a reader follows them.
class BarLog {
 public:
  BarLog(const std::string& file, FileFailures* failures) : name_(file), failures_(failures) {
    if (file.empty()) return;
    Result<OutputFile> opened = OutputFile::Open(file, {.TemporaryPrefix = ".log-", .Live = true});
    if (opened) {
      file_.emplace(std::move(*opened));
    } else {
      Fail(opened.Error());
    }
  }
  ~BarLog() {
    if (!file_ || failed_) return;
    if (const Result<void> done = file_->Finish(); !done) Fail(done.Error());
  }
  BarLog(const BarLog&) = delete;
  BarLog& operator=(const BarLog&) = delete;

  void Write(const std::string& text) {
    if (!file_ || failed_) return;
    std::string line = text;
    line += '\n';
    if (const Result<void> written = file_->Write(line); !written) Fail(written.Error());
  }

 private:
  void Fail(const Failure& failure) {
    if (failed_) return;
    failed_ = true;
    if (failures_) ReportFileFailure(*failures_, "explore log", name_, failure.Reason);
  }

  std::string name_;
  FileFailures* failures_;
  std::optional<OutputFile> file_;
  bool failed_ = false;
};

// What explore mode adds to the loop: the bar and its log, the keys, the
// way back and the saved pictures.
struct ExploreRun {
  const ProgramTraits& Traits;
  Console& Keys;
  const std::string& GraphName;
  const PictureOptions& Picture;
  const ExploreChoices& Choices;
};

// The one loop over a view's picture: the origin and where it came from,
// the pointer, and in explore mode the bar and the line typed after o.
// Without explore mode each event is answered at once and a waiting key
// ends the loop, unread. Explore mode answers every event already queued
// before it draws: a burst of keys or moves costs one picture and one bar.
class PointerLoop {
 public:
  PointerLoop(View& view, const GraphStore& store, Screen& screen, const OriginShown& originShown,
              const KeyWaiting& keyWaiting, const ExploreRun* explore)
      : view_(view),
        store_(store),
        screen_(screen),
        originShown_(originShown),
        keyWaiting_(keyWaiting),
        explore_(explore),
        log_(explore ? explore->Choices.ExploreLog : std::string(),
             explore ? explore->Choices.Failures : nullptr) {}

  void Run(int origin) {
    trail_ = {origin};
    at_ = 0;
    drawn_ = origin;
    Show(origin);
    Refresh();
    bool afterKey = false;
    for (;;) {
      const MouseEvent event = screen_.PollMouseEvent();
      if (event.Kind != MouseNothing) Mouse(event);
      if (!explore_) {
        Refresh();
        if (keyWaiting_()) return;
        continue;
      }
      if (event.Kind != MouseNothing) {
        afterKey = false;
        continue;
      }
      // The key test may sleep until the next input: what the mouse asked
      // for is shown first. After a key it answers at once, so a run of
      // queued keys is read whole before anything is shown.
      if (!afterKey) Refresh();
      if (!explore_->Keys.KeyPressed()) {
        Refresh();
        continue;
      }
      afterKey = true;
      char key = 0;
      try {
        key = explore_->Keys.ReadKey();
      } catch (const RunTimeError& error) {
        // In explore mode only the window ends the program: after the end
        // of a standard input that is not a terminal (a desktop launcher's
        // /dev/null), its keys alone are read. Without a window the end of
        // input ends the picture, as it ends the closing wait.
        if (error.Code == EndOfInput && explore_->Keys.ReadWindowKeysOnly()) continue;
        if (error.Code == EndOfInput) return;
        throw;
      }
      if (help_) {
        // The keys' help stays until the next key, which only closes it.
        help_ = false;
        Point();
      } else if (typing_) {
        Type(key);
      } else if (!Key(key)) {
        return;
      }
    }
  }

 private:
  // Shows what the events so far asked for: the view follows the pointer,
  // the picture is drawn for the origin, and the bar says what it was last
  // asked to.
  void Refresh() {
    if (moved_) view_.PointerMoved(screen_, x_, y_);
    moved_ = false;
    if (redraw_) {
      view_.Draw(screen_, origin_);
      selected_ = -1;
      pieces_.clear();
      found_.reset();
      if (origin_ != drawn_ && originShown_) originShown_(origin_);
      drawn_ = origin_;
    }
    redraw_ = false;
    if (!explore_ || !barDue_) return;
    barDue_ = false;
    // What was found stays outlined under what the bar says since.
    const std::vector<Outline> found = found_ ? FoundOutlines() : std::vector<Outline>();
    if (message_) {
      Bar(*message_, {}, found);
    } else if (found_ && !pointed_ && selected_ < 0) {
      Bar(found_->Text, found_->Highlight, found);
    } else if (selected_ >= 0) {
      const Hover& shown = pieces_[static_cast<std::size_t>(selected_)].Shown;
      Bar(shown.Text, shown.Highlight, found);
    } else {
      Hover hover = view_.At(x_, y_);
      hover.Also.insert(hover.Also.end(), found.begin(), found.end());
      Bar(hover.Text, hover.Highlight, hover.Also);
    }
  }

  std::string_view NameOf(int node) const {
    return store_.Names[static_cast<std::size_t>(node)].Text();
  }

  void Show(int origin) {
    origin_ = origin;
    redraw_ = true;
    Point();
  }

  // A new origin ends the trail, in place of those after the current one,
  // as a browser's history does.
  void MoveTo(int origin) {
    trail_.resize(at_ + 1);
    trail_.push_back(origin);
    if (trail_.size() > TrailLimit) trail_.erase(trail_.begin() + 1);
    at_ = trail_.size() - 1;
    Show(origin);
  }

  // Backspace and Home move back along the trail, which stays as it is.
  void Back() {
    if (at_ == 0) return Say("nothing to go back to");
    --at_;
    Show(trail_[at_]);
  }

  void Home() {
    if (at_ == 0) return Say("already the first origin");
    at_ = 0;
    Show(trail_[at_]);
  }

  // The bar is to say what lies under the pointer.
  void Point() {
    message_.reset();
    barDue_ = true;
  }

  // The bar is to show the text in place of what lies under the pointer.
  void Say(const std::string& text) {
    message_ = text;
    barDue_ = true;
  }

  static std::vector<std::string> KeysHelp() {
    return {
        "left click  its node becomes the origin",
        "Backspace   back along the origins below (right button too)",
        "Home        back to the first origin",
        "arrows      select a block, disc, cell or panel: Right,",
        "            Left in its parent, Down inside, Up out",
        "RETURN      the selected one's node becomes the origin",
        "/           find a node and outline its blocks; Esc clears",
        "o           type an origin      s   save the picture",
        "q, Esc      end                 ?, h, F1   these keys",
        "(any key closes this)",
    };
  }

  std::vector<Outline> FoundOutlines() const {
    std::vector<Outline> outlines{found_->Highlight};
    outlines.insert(outlines.end(), found_->Also.begin(), found_->Also.end());
    return outlines;
  }

  void Bar(const std::string& text, const Outline& highlight = {},
           const std::vector<Outline>& also = {}) {
    std::vector<std::string> trail;
    for (const int origin : trail_) trail.push_back(BarNameOf(store_, origin));
    screen_.ShowExploreLayer({text, highlight, also,
                              help_ ? KeysHelp() : std::vector<std::string>(), std::move(trail),
                              at_});
    if (text != shown_) log_.Write(text);
    shown_ = text;
  }

  // A move is the view's to follow. A left click makes the node under it
  // the origin; without explore mode it draws the picture again even where
  // there is none, as the probes always did. The click is answered from the
  // picture drawn last, the one on the screen.
  void Mouse(const MouseEvent& event) {
    x_ = event.X;
    y_ = event.Y;
    if (typing_) return;
    if ((event.Kind & MouseMoved) != 0) {
      moved_ = true;
      // The bar follows the pointer again.
      selected_ = -1;
      pointed_ = true;
      if (explore_) Point();
    }
    if ((event.Kind & MousePressed) == 0) return;
    if ((event.Buttons & LeftButton) != 0) {
      const int target = view_.At(x_, y_).Target;
      const bool node = target >= 1 && target <= store_.NodeCount;
      if (!explore_) {
        Show(node ? target : origin_);
      } else if (!node || target == origin_) {
        Say("already the origin");
      } else {
        MoveTo(target);
      }
    } else if ((event.Buttons & RightButton) != 0 && explore_) {
      Back();
    }
  }

  // False when the key ends the program.
  bool Key(char key) {
    switch (key) {
      case EscapeKey:
        // Esc first clears what was found.
        if (found_) {
          found_.reset();
          Point();
          break;
        }
        return false;
      case 'q':
      case 'Q':
        return false;
      case '?':
      case 'h':
        help_ = true;
        Point();
        break;
      case '/':
        typing_ = std::string();
        searching_ = true;
        Prompt();
        break;
      case BackspaceKey:
      case DeleteKey:
        Back();
        break;
      case ExploreHomeKey:
        Home();
        break;
      case 'o':
      case 'O':
        typing_ = std::string();
        searching_ = false;
        Prompt();
        break;
      case 's':
      case 'S':
        Save();
        break;
      case ExploreLeftKey:
      case ExploreRightKey:
      case ExploreUpKey:
      case ExploreDownKey:
        Select(key);
        break;
      case ReturnKey:
      case '\n':
        if (selected_ >= 0) {
          const int target = pieces_[static_cast<std::size_t>(selected_)].Shown.Target;
          if (target == origin_) {
            Say("already the origin");
          } else if (target >= 1 && target <= store_.NodeCount) {
            MoveTo(target);
          }
        }
        break;
      default:
        break;
    }
    return true;
  }

  // The arrows move the selection among the view's pieces: Right and Left
  // to the next and the previous one in the same piece, Down into the first
  // one inside, Up to the one it lies in (from a first-level piece: none).
  // From no selection Right and Down select the first piece. The bar says
  // what is selected as it says what lies under the pointer.
  void Select(char key) {
    // The pieces of the picture on the screen, drawn first if a key before
    // asked for another one.
    if (redraw_) Refresh();
    if (pieces_.empty()) pieces_ = view_.Pieces();
    const int count = static_cast<int>(pieces_.size());
    const auto parentOf = [this](int i) { return pieces_[static_cast<std::size_t>(i)].Parent; };
    int next = selected_;
    if (selected_ < 0) {
      if ((key == ExploreRightKey || key == ExploreDownKey) && count > 0) next = 0;
    } else if (key == ExploreUpKey) {
      next = parentOf(selected_);
    } else if (key == ExploreDownKey) {
      for (int i = selected_ + 1; i < count; ++i) {
        if (parentOf(i) == selected_) {
          next = i;
          break;
        }
      }
    } else if (key == ExploreRightKey) {
      for (int i = selected_ + 1; i < count; ++i) {
        if (parentOf(i) == parentOf(selected_)) {
          next = i;
          break;
        }
      }
    } else {
      for (int i = selected_ - 1; i >= 0; --i) {
        if (parentOf(i) == parentOf(selected_)) {
          next = i;
          break;
        }
      }
    }
    selected_ = next;
    Point();
  }

  void Prompt(const std::string& note = {}) {
    std::string text = searching_ ? "find: " : "origin: ";
    text += *typing_;
    text += "_";
    if (note.empty()) {
      text += searching_ ? "   Tab completes, RETURN finds it, Esc gives up"
                         : "   Tab completes, RETURN takes it, Esc gives up";
    } else {
      text += "   ";
      text += note;
    }
    Say(text);
  }

  // Every piece of the node found outlined, and the bar says what they
  // stand for together, until Esc or another picture.
  void Find(int node) {
    Hover found = view_.Found(node);
    if (found.Text.empty()) return Say("no blocks to find in this picture");
    found_ = std::move(found);
    pointed_ = false;
    Point();
  }

  void Type(char key) {
    std::string& typed = *typing_;
    if (key == EscapeKey) {
      typing_.reset();
      Point();
    } else if (key == ReturnKey || key == '\n') {
      const Result<int> node = NodeOfText(store_, typed);
      if (!node) {
        if (node.Error().Code == FitsSeveralNames) return Prompt(node.Error().Reason);
        std::string note = "no node " + BarName(typed);
        if (const std::string near = DidYouMean(typed, NodeNames(store_)); !near.empty()) {
          note += ". ";
          note += BarName(near);
        }
        return Prompt(note);
      }
      typing_.reset();
      if (searching_) return Find(*node);
      if (*node == origin_) return Point();
      MoveTo(*node);
    } else if (key == BackspaceKey || key == DeleteKey) {
      EraseLastCharacter(typed);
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
    } else if (AppendTypedByte(typed, key)) {
      Prompt();
    }
  }

  void Save() {
    const ExploreChoices& choices = explore_->Choices;
    const ProgramTraits& traits = explore_->Traits;
    if (!choices.SaveScreen) return;
    std::string dir = choices.SaveDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // A save never replaces a file: it takes the first number free for both.
    const std::string name =
        FreePictureName(dir, traits.Name, explore_->GraphName, NameOf(origin_));
    const std::string png = dir + name + ".png";
    const std::string svg = dir + name + ".svg";
    FileFailures failures{std::string(traits.Name)};
    {
      // Drawn afresh on its own screen as a headless run draws it, so the
      // files are the ones that run would write.
      const std::unique_ptr<Screen> saving = choices.SaveScreen(png, svg, failures);
      if (!saving) return Say("could not save " + BarName(png) + " (see the terminal)");
      int driver = Detect;
      int mode = 0;
      saving->InitGraph(driver, mode, " ");
      if (saving->GraphResult() == 0) {
        if (traits.StartsMouse) saving->StartMouse();
        traits.MakeView(store_, explore_->Picture)->Draw(*saving, origin_);
      }
      saving->CloseGraph();
    }
    if (!AllWritten(failures)) return Say("could not save " + BarName(png) + " (see the terminal)");
    Say("saved " + dir + name + ".png and .svg");
  }

  View& view_;
  const GraphStore& store_;
  Screen& screen_;
  const OriginShown& originShown_;
  const KeyWaiting& keyWaiting_;
  const ExploreRun* explore_;
  BarLog log_;
  // The origin the events ask for, and the one whose picture is drawn.
  int origin_ = 0;
  int drawn_ = 0;
  // The origins visited, the bar's second line; origin_ is trail_[at_].
  std::vector<int> trail_;
  std::size_t at_ = 0;
  // Off the picture until the pointer moves.
  int x_ = -1;
  int y_ = -1;
  // What Refresh is still to show.
  bool moved_ = false;
  bool redraw_ = false;
  bool barDue_ = false;
  std::optional<std::string> message_;
  std::string shown_;
  std::optional<std::string> typing_;
  // The pieces of the picture shown, asked for at the first arrow, and the
  // one selected (-1: none).
  std::vector<Piece> pieces_;
  int selected_ = -1;
  // The node found with /, and whether the pointer has moved since.
  std::optional<Hover> found_;
  bool pointed_ = false;
  // The line typed is a name to find (/), not an origin (o).
  bool searching_ = false;
  // The keys' help is shown over the picture.
  bool help_ = false;
};

}  // namespace

std::string SavedPictureName(std::string_view program, std::string_view graphName,
                             std::string_view originName, int number) {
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
  std::string suffix;
  if (number > 1) {
    suffix = '-';
    suffix += std::to_string(number);
  }
  const std::size_t longest = LongestPictureName - suffix.size();
  if (name.size() > longest) name.resize(CutAtCharacter(name, longest));
  name += suffix;
  return name;
}

std::string FreePictureName(const std::string& dir, std::string_view program,
                            std::string_view graphName, std::string_view originName) {
  const auto taken = [](const std::string& file) {
    std::error_code error;
    // A dangling link is taken too: writing through it would create its
    // target.
    return std::filesystem::symlink_status(file, error).type() !=
           std::filesystem::file_type::not_found;
  };
  for (int number = 1;; ++number) {
    std::string name = SavedPictureName(program, graphName, originName, number);
    if (!taken(dir + name + ".png") && !taken(dir + name + ".svg")) return name;
  }
}

std::string CompletedNodeText(const Graph& graph, const std::string& typed,
                              std::vector<std::string>& fitting) {
  fitting.clear();
  // Case does not matter: "gre" completes to Grenoble.
  const std::string small = LowerCase(typed);
  for (int node = 1; node <= graph.NodeCount; ++node) {
    const std::string_view name = graph.Names[static_cast<std::size_t>(node)].Text();
    if (LowerCase(name).starts_with(small)) fitting.emplace_back(name);
  }
  if (fitting.empty()) return typed;
  const std::string shared = SharedBeginning({fitting.begin(), fitting.end()});
  return shared.size() > typed.size() ? shared : typed;
}

void FollowPointer(View& view, const GraphStore& store, Screen& screen, int origin,
                   const KeyWaiting& keyWaiting, const OriginShown& originShown) {
  PointerLoop(view, store, screen, originShown, keyWaiting, nullptr).Run(origin);
}

void ExploreLoop(const ProgramTraits& traits, View& view, const GraphStore& store, Console& console,
                 Screen& screen, const std::string& graphName, int origin,
                 const PictureOptions& picture, const ExploreChoices& choices,
                 const OriginShown& originShown) {
  const ExploreRun explore{traits, console, graphName, picture, choices};
  PointerLoop(view, store, screen, originShown, {}, &explore).Run(origin);
}
