#include "platform/window/WindowModule.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#ifndef TREEMAP_WINDOW_MODULE
#define TREEMAP_WINDOW_MODULE ""
#endif

namespace {

// The module's path relative to the program's folder; empty when the
// window was left out of the build.
constexpr char ModuleFromProgram[] = TREEMAP_WINDOW_MODULE;

}  // namespace

std::string WindowModulePath() {
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) return {};
  const std::filesystem::path program(std::string(self.data(), static_cast<std::size_t>(length)));
  return (program.parent_path() / ModuleFromProgram).lexically_normal().string();
}

Result<std::unique_ptr<Display>> LoadDisplay() {
  if (ModuleFromProgram[0] == '\0') return Failure{0, "this build of the program has no window"};
  // A program that runs with more rights than its user loads no code from
  // beside itself.
  if (getauxval(AT_SECURE) != 0) {
    return Failure{0, "no window for a program with raised privileges"};
  }
  const std::string path = WindowModulePath();
  if (path.empty()) return Failure{0, "the program's own folder cannot be found"};
  // Never closed: the window system's libraries stay until the process
  // ends, as they expect.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return Failure{0, std::string("the window module could not be loaded: ") + dlerror()};
  const auto entry = reinterpret_cast<NewDisplayFunction>(dlsym(module, DisplayEntryPoint));
  Display* display = entry ? entry(DisplayInterfaceVersion) : nullptr;
  if (!display) {
    return Failure{0, "the window module " + path + " belongs to another version of the program"};
  }
  return std::unique_ptr<Display>(display);
}
