#include "platform/window/Screen.h"

#include <optional>
#include <string>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/SvgPicture.h"
#include "platform/window/WindowScreen.h"

namespace {

// The graphics log's file. It is written as a picture is, to a temporary
// file beside it that replaces the old log only once the run has closed it
// whole, so that a run that dies or fails leaves the old log as it was.
// Each line goes out at once, so that a FIFO or a descriptor given as the
// log can be followed while the program runs; the first write that fails is
// reported and ends the writing, and so does a failed close.
class LogFile {
 public:
  LogFile(OutputFile file, FileFailures& failures) : file_(std::move(file)), failures_(failures) {}
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() {
    if (failed_) return;
    if (Result<void> finished = file_.Finish(); !finished) Fail(finished.Error());
  }

  void Write(std::string_view line) {
    if (failed_) return;
    std::string text(line);
    text += '\n';
    if (Result<void> written = file_.Write(text); !written) Fail(written.Error());
  }

 private:
  void Fail(const Failure& failure) {
    failed_ = true;
    file_.Abandon();
    ReportFileFailure(failures_, "graphics log", file_.Path(), failure.Reason);
  }

  OutputFile file_;
  FileFailures& failures_;
  bool failed_ = false;
};

// A log can be made again by running again: like the pictures, it is not
// flushed to its disk before the rename.
constexpr OutputRules LogRules{.TemporaryPrefix = ".log-"};

// Opens an output file of the run at its start, so that a name that cannot
// be written ends the run before any dialogue.
std::optional<OutputFile> OpenAtStart(const std::string& path, std::string_view what,
                                      const OutputRules& rules, FileFailures& failures,
                                      bool& failed) {
  if (path.empty() || failed) return std::nullopt;
  Result<OutputFile> file = OutputFile::Open(path, rules);
  if (file) return std::move(*file);
  ReportFileFailure(failures, what, path, file.Error().Reason);
  failed = true;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Screen> MakeScreen(const Options& options, std::string_view title,
                                   FileFailures& failures) {
  bool failed = false;
  std::optional<OutputFile> logFile =
      OpenAtStart(options.GraphicsLog, "graphics log", LogRules, failures, failed);
  std::optional<OutputFile> pngFile =
      OpenAtStart(options.PngFile, "picture", {.TemporaryPrefix = ".png-"}, failures, failed);
  std::optional<OutputFile> svgFile =
      OpenAtStart(options.SvgFile, "picture", {.TemporaryPrefix = ".svg-"}, failures, failed);
  if (failed) return nullptr;
  std::shared_ptr<LogFile> log;
  if (logFile) log = std::make_shared<LogFile>(std::move(*logFile), failures);
  const PaletteTable& colours = PaletteOf(options.Palette);
  std::unique_ptr<Screen> screen;
  if (options.Headless) {
    // Default-initialised: the frame's own initialiser clears its pixels,
    // which value-initialisation would clear a second time.
    auto framebuffer = std::make_unique_for_overwrite<FramebufferGraphics>();
    framebuffer->SetPalette(colours);
    if (pngFile) framebuffer->SetPngFile(std::move(*pngFile), failures);
    screen = std::move(framebuffer);
  } else {
    auto window = std::make_unique<WindowScreen>(std::string(title), options.Scale);
    window->SetPalette(colours);
    if (pngFile) window->SetPngFile(std::move(*pngFile), failures);
    if (options.Explore) window->UseExploreLayer();
    screen = std::move(window);
  }
  // The SVG is kept from the same calls as the framebuffer's pixels.
  if (!options.SvgFile.empty()) {
    auto svg = std::make_unique<SvgPicture>(std::move(screen), std::move(svgFile), failures);
    svg->SetPalette(colours);
    screen = std::move(svg);
  }
  if (!log) return screen;
  return std::make_unique<CallLog>(std::move(screen),
                                   [log](std::string_view line) { log->Write(line); });
}
