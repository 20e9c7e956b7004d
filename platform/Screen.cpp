#include "platform/Screen.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/CallLog.h"
#include "platform/FramebufferGraphics.h"
#include "platform/SvgPicture.h"
#include "platform/WindowScreen.h"

namespace {

// A screen whose start fails with the given words, for a log file that
// could not be created: the program reports it like any failed start.
class FailedScreen : public FramebufferGraphics {
 public:
  explicit FailedScreen(std::string message) : message_(std::move(message)) {}
  void InitGraph(int&, int&, std::string_view) override { Fail(GrFileError, message_); }

 private:
  std::string message_;
};

}  // namespace

std::unique_ptr<Graphics> MakeScreen(const Options& options, std::string_view title) {
  std::unique_ptr<Graphics> screen;
  if (options.Headless) {
    auto framebuffer = std::make_unique<FramebufferGraphics>();
    framebuffer->SetPngFile(options.PngFile);
    screen = std::move(framebuffer);
  } else {
    auto window = std::make_unique<WindowScreen>(std::string(title), options.Scale);
    window->SetPngFile(options.PngFile);
    screen = std::move(window);
  }
  // The SVG is kept from the same calls as the framebuffer's pixels.
  std::unique_ptr<Graphics> drawing = std::move(screen);
  if (!options.SvgFile.empty()) {
    drawing = std::make_unique<SvgPicture>(std::move(drawing), options.SvgFile, std::string(title));
  }
  if (options.GraphicsLog.empty()) return drawing;
  auto file = std::make_shared<std::ofstream>(options.GraphicsLog, std::ios::trunc);
  if (!*file) {
    return std::make_unique<FailedScreen>("The graphics log " + options.GraphicsLog +
                                          " could not be created: " + std::strerror(errno) + ".");
  }
  // Each line goes to the file at once, so a run that dies leaves the
  // lines so far.
  return std::make_unique<CallLog>(std::move(drawing), [file](std::string_view line) {
    *file << line << '\n' << std::flush;
  });
}
