#include "platform/window/Screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/SvgPicture.h"
#include "platform/window/WindowScreen.h"

namespace {

// The graphics log's file. Each line goes to the file at once, so a run
// that dies leaves the lines so far; the first write that fails is
// reported and ends the writing, and so does a failed close.
class LogFile {
 public:
  LogFile(std::FILE* file, std::string name, FileFailures& failures)
      : file_(file), name_(std::move(name)), failures_(failures) {}
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() {
    if (std::fclose(file_) != 0 && !failed_) Fail(errno);
  }

  void Write(std::string_view line) {
    if (failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
      Fail(errno);
    }
  }

 private:
  void Fail(int error) {
    failed_ = true;
    ReportFileFailure(failures_, "graphics log", name_, std::strerror(error));
  }

  std::FILE* file_;
  std::string name_;
  FileFailures& failures_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<Graphics> MakeScreen(const Options& options, std::string_view title,
                                     FileFailures& failures) {
  std::shared_ptr<LogFile> log;
  if (!options.GraphicsLog.empty()) {
    std::FILE* file = std::fopen(options.GraphicsLog.c_str(), "w");
    if (!file) {
      ReportFileFailure(failures, "graphics log", options.GraphicsLog, std::strerror(errno));
      return nullptr;
    }
    log = std::make_shared<LogFile>(file, options.GraphicsLog, failures);
  }
  const PaletteTable& colours = PaletteOf(options.Palette);
  std::unique_ptr<Graphics> screen;
  if (options.Headless) {
    auto framebuffer = std::make_unique<FramebufferGraphics>();
    framebuffer->SetPalette(colours);
    framebuffer->SetPngFile(options.PngFile, failures);
    screen = std::move(framebuffer);
  } else {
    auto window = std::make_unique<WindowScreen>(std::string(title), options.Scale);
    window->SetPalette(colours);
    window->SetPngFile(options.PngFile, failures);
    if (options.Explore) window->UseExploreLayer();
    screen = std::move(window);
  }
  // The SVG is kept from the same calls as the framebuffer's pixels.
  if (!options.SvgFile.empty()) {
    auto svg = std::make_unique<SvgPicture>(std::move(screen), options.SvgFile, failures);
    svg->SetPalette(colours);
    screen = std::move(svg);
  }
  if (!log) return screen;
  return std::make_unique<CallLog>(std::move(screen),
                                   [log](std::string_view line) { log->Write(line); });
}
