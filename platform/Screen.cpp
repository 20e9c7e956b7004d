#include "platform/Screen.h"

#include <fstream>

#include "platform/CallLog.h"
#include "platform/FramebufferGraphics.h"

std::unique_ptr<Graphics> MakeScreen(const Options& options, std::string_view /*title*/) {
  auto screen = std::make_unique<FramebufferGraphics>();
  screen->SetPngFile(options.PngFile);
  if (options.GraphicsLog.empty()) return screen;
  auto file = std::make_shared<std::ofstream>(options.GraphicsLog, std::ios::trunc);
  return std::make_unique<CallLog>(std::move(screen), [file](std::string_view line) {
    *file << line << '\n' << std::flush;
  });
}
