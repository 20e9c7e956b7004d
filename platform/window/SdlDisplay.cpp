#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/graphics/ExploreLayer.h"
#include "platform/graphics/Mouse.h"
#include "platform/graphics/Palette.h"
#include "platform/window/Display.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/XWindowName.h"

#if defined(__SANITIZE_ADDRESS__)
#define TREEMAP_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREEMAP_LEAK_CHECKS 1
#endif
#endif
#ifdef TREEMAP_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The display libraries that SDL loads keep a few blocks until the process
// ends, and some are unloaded before the leak check can name them. What
// they allocate while the window opens is not ours to free, so a leak check
// leaves it out; everything else stays checked.
class ForeignAllocations {
 public:
#ifdef TREEMAP_LEAK_CHECKS
  ForeignAllocations() { __lsan_disable(); }
  ~ForeignAllocations() { __lsan_enable(); }
#else
  ForeignAllocations() = default;
  ~ForeignAllocations() {}
#endif
  ForeignAllocations(const ForeignAllocations&) = delete;
  ForeignAllocations& operator=(const ForeignAllocations&) = delete;
};

constexpr char EscapeKey = 27;

// The window system takes the title in the characters of the C library's
// locale: "C" until the line editor takes the user's, which need not be
// UTF-8 either. An ASCII locale would refuse the title's dash and any name
// beyond ASCII, and the window would keep no title a desktop can show.
// While the title is set, the characters are UTF-8, as the title is.
class Utf8Characters {
 public:
  Utf8Characters() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (current) saved_ = current;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) saved_.clear();
  }
  ~Utf8Characters() {
    if (!saved_.empty()) std::setlocale(LC_CTYPE, saved_.c_str());
  }
  Utf8Characters(const Utf8Characters&) = delete;
  Utf8Characters& operator=(const Utf8Characters&) = delete;

 private:
  std::string saved_;
};

int DesktopScale(int height) {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  return std::max(1, std::min(bounds.w / ScreenWidth, bounds.h / height));
}

int ButtonFlag(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return LeftButton;
  if (button == SDL_BUTTON_RIGHT) return RightButton;
  return 0;
}

// The key of a key press that brings no text; printable keys arrive as
// text input instead.
std::optional<char> PressedKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return 13;
  if (key.sym == SDLK_ESCAPE) return EscapeKey;
  if (key.sym == SDLK_BACKSPACE) return 8;
  if (key.sym == SDLK_TAB) return 9;
  if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<char>(key.sym - SDLK_a + 1);
  }
  return std::nullopt;
}

// The arrow keys and F1 (the keys' help, as ?), which only explore mode
// reads.
std::optional<char> ArrowKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_F1:
      return '?';
    case SDLK_LEFT:
      return ExploreLeftKey;
    case SDLK_RIGHT:
      return ExploreRightKey;
    case SDLK_UP:
      return ExploreUpKey;
    case SDLK_DOWN:
      return ExploreDownKey;
    default:
      return std::nullopt;
  }
}

// One window row of a picture row: each window pixel takes the colour of
// its picture column, in the surface's own pixel value and size.
template <int Bytes>
void ConvertRow(std::uint8_t* out, const std::uint8_t* in, const int* columns, const int* end,
                const std::array<std::uint32_t, 16>& colours) {
  // The low-order bytes of the value are the pixel's.
  constexpr int skip = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 4 - Bytes : 0;
  for (; columns != end; ++columns) {
    const std::uint32_t pixel = colours[in[*columns] & 15];
    std::memcpy(out, reinterpret_cast<const std::uint8_t*>(&pixel) + skip, Bytes);
    out += Bytes;
  }
}

// Watches the terminal while the window waits for events: SDL can only
// sleep on its own events, so a thread that sleeps in poll() on the
// terminal posts one when input arrives there. It never reads the input.
class TerminalWatch {
 public:
  TerminalWatch() = default;
  TerminalWatch(const TerminalWatch&) = delete;
  TerminalWatch& operator=(const TerminalWatch&) = delete;
  ~TerminalWatch() { End(); }

  bool Begin(std::uint32_t eventType) {
    eventType_ = eventType;
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    // Signals stay with the main thread, whose handlers restore the
    // terminal.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    bool started = true;
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& error) {
      errno = error.code().value();
      started = false;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!started) {
      const int reason = errno;
      close(wake_[0]);
      close(wake_[1]);
      errno = reason;
    }
    return started;
  }

  void End() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
      Wake();
    }
    changed_.notify_one();
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
  }

  // Posts one event when fd has input, unless Stop comes first.
  void Watch(int fd) {
    {
      const std::lock_guard lock(mutex_);
      fd_ = fd;
      watching_ = true;
    }
    changed_.notify_one();
  }

  void Stop() {
    const std::lock_guard lock(mutex_);
    if (!watching_) return;
    watching_ = false;
    Wake();
  }

 private:
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  void Wake() { [[maybe_unused]] const ssize_t n = write(wake_[1], "w", 1); }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return watching_ || quit_; });
      if (quit_) return;
      const int fd = fd_;
      lock.unlock();
      std::array<pollfd, 2> fds = {{{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
      const int ready = poll(fds.data(), fds.size(), -1);
      lock.lock();
      if (fds[1].revents != 0) {
        char drained[64];
        while (read(wake_[0], drained, sizeof drained) > 0) {
        }
      }
      if (ready > 0 && fds[0].revents != 0 && watching_ && fd_ == fd) {
        watching_ = false;
        SDL_Event event{};
        event.type = eventType_;
        SDL_PushEvent(&event);
      }
    }
  }

  std::uint32_t eventType_ = 0;
  int wake_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable changed_;
  int fd_ = -1;
  bool watching_ = false;
  bool quit_ = false;
  std::thread thread_;
};

// The window on SDL's video, drawn through the window's own surface: a
// 640 x 480 picture of 16 colours needs no graphics processor, and the
// surface spares the program the libraries that one would need.
class SdlDisplay : public Display {
 public:
  SdlDisplay() = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay() override { Close(); }

  Result<int> Open(const std::string& title, int height, int scale) override;
  void Present(const ShownFrame& frame) override;
  void SetTitle(const std::string& title) override;
  bool NextEvent(DisplayEvent& event) override;
  void WaitForInput(int fd, int timeoutMs) override;
  void ShowPointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
  WindowSize Size() override;

 private:
  void Close();
  bool Translate(const SDL_Event& event, DisplayEvent& out) const;
  // Converts the window's pixels of the viewport's columns x0 to x1 and
  // rows y0 to y1 (the ends excluded) from the frame's.
  void ScaleInto(SDL_Surface& surface, const PictureViewport& view, const ShownFrame& frame,
                 const SDL_Rect& part);
  void MapViewport(const PictureViewport& view);

  SDL_Window* window_ = nullptr;
  std::uint32_t terminalEvent_ = 0;
  // The X connection's descriptor, on which a wait sleeps with the
  // terminal's; -1 for other video drivers, whose waits the terminal watch
  // wakes.
  int xConnection_ = -1;
  TerminalWatch terminal_;
  // An event that a wait took from the queue, given out first.
  std::optional<SDL_Event> held_;
  // The bytes of typed text not given out yet: text arrives as UTF-8, as
  // the terminal gives it, one key per byte.
  std::string typed_;
  // The picture's column for each column of the viewport, kept while the
  // window keeps its size.
  std::vector<int> columns_;
  // The frame's row for each row of the viewport.
  std::vector<int> rows_;
  PictureViewport mappedView_{0, 0, 0, 0};
  // What the surface shows: the viewport and the colours it was drawn for,
  // for the surface it was drawn on.
  const SDL_Surface* drawnSurface_ = nullptr;
  PictureViewport drawnView_{0, 0, 0, 0};
  PaletteTable drawnColours_{};
  // The height of the frames shown: the picture's, or with the bar below.
  int height_ = ScreenHeight;
};

// Whether a Wayland client can reach a compositor at all: through a socket
// it was handed, an absolute socket path, or a socket of that name (by
// default wayland-0) in the runtime directory, which must then exist.
bool WaylandReachable() {
  const char* socket = SDL_getenv("WAYLAND_SOCKET");
  if (socket && *socket) return true;
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  if (display && display[0] == '/') return true;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::string path = runtime;
  path += '/';
  path += display && *display ? display : "wayland-0";
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Keeps what cannot serve this window from speaking on stderr or starting
// processes of its own. Without a session bus, libdbus would fork
// dbus-launch to start one when SDL asks about input methods and the screen
// saver: the bus is left to sessions that have one. Without a runtime
// directory, Wayland's client library says so on stderr before SDL turns to
// X11: SDL is given its drivers in its own order, less Wayland. A driver
// that the user names in SDL_VIDEODRIVER still comes first, as the
// environment outranks a hint.
void KeepSdlQuiet() {
  const char* bus = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  if (WaylandReachable()) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (driver == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

Result<int> SdlDisplay::Open(const std::string& title, int height, int scale) {
  height_ = std::max(ScreenHeight, height);
  KeepSdlQuiet();
  // The console restores the terminal on SIGINT itself; SDL must not take
  // the signal over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window's surface in the host's memory, not a texture: otherwise
  // SDL would start an OpenGL renderer behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const auto fail = [](std::string_view what) {
    std::string reason = "SDL: ";
    reason += what;
    return Failure{0, std::move(reason)};
  };
  const ForeignAllocations foreign;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  // Without a reachable display SDL falls back to drivers that show nothing;
  // a window nobody can see is a failed start, unless asked for by name.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (videoDriver &&
      (std::string_view(videoDriver) == "offscreen" || std::string_view(videoDriver) == "dummy") &&
      !(asked && std::string_view(asked) == videoDriver)) {
    SDL_Quit();
    return fail("no display reachable, only the invisible driver");
  }
  // A window larger than the desktop would show only part of the picture.
  const int largest = DesktopScale(height_);
  scale = scale > 0 ? std::min(scale, largest) : largest;
  {
    const Utf8Characters utf8;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               ScreenWidth * scale, height_ * scale, SDL_WINDOW_RESIZABLE);
  }
  if (window_) NameXWindow(window_, title);
  terminalEvent_ = SDL_RegisterEvents(1);
  if (!window_ || !SDL_GetWindowSurface(window_) || terminalEvent_ == std::uint32_t(-1)) {
    const std::string reason = SDL_GetError();
    Close();
    return fail(reason);
  }
  xConnection_ = XConnectionOf(window_);
  if (xConnection_ < 0 && !terminal_.Begin(terminalEvent_)) {
    const std::string reason = std::strerror(errno);
    Close();
    return fail("the terminal cannot be watched: " + reason);
  }
  SDL_StartTextInput();
  return scale;
}

void SdlDisplay::Close() {
  terminal_.End();
  xConnection_ = -1;
  // What the X server reports of the window's end is no failure of the
  // program's.
  const QuietXErrors quiet;
  const bool open = window_ != nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  held_.reset();
  // The whole of SDL is shut down, its message bus connection included: the
  // window is the program's only use of it.
  if (open || SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

WindowSize SdlDisplay::Size() {
  WindowSize size;
  if (window_) SDL_GetWindowSize(window_, &size.Width, &size.Height);
  return size;
}

void SdlDisplay::SetTitle(const std::string& title) {
  if (!window_) return;
  const Utf8Characters utf8;
  SDL_SetWindowTitle(window_, title.c_str());
  // SDL has named WM_NAME again in its own type.
  NameXWindow(window_, title);
}

void SdlDisplay::Present(const ShownFrame& frame) {
  // The surface is made anew after the window changed its size.
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface || surface->w <= 0 || surface->h <= 0 || frame.Height != height_) return;
  const PictureViewport view = FitPicture({surface->w, surface->h}, height_);
  MapViewport(view);
  if (frame.Changed && surface == drawnSurface_ && view == drawnView_ &&
      frame.Colours == drawnColours_) {
    // Only what changed is converted and sent to the window: a key that
    // moves an outline or a line of the bar costs that much, not the frame.
    std::vector<SDL_Rect> parts;
    for (const FrameArea& area : *frame.Changed) {
      const auto first = [](const std::vector<int>& sources, int source) {
        return static_cast<int>(std::lower_bound(sources.begin(), sources.end(), source) -
                                sources.begin());
      };
      const int x0 = first(columns_, area.Left);
      const int y0 = first(rows_, area.Top);
      const SDL_Rect part{x0, y0, first(columns_, area.Right) - x0, first(rows_, area.Bottom) - y0};
      if (part.w > 0 && part.h > 0) parts.push_back(part);
    }
    if (parts.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (SDL_Rect& part : parts) {
      ScaleInto(*surface, view, frame, part);
      part.x += view.X;
      part.y += view.Y;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size()));
    return;
  }
  const std::array<SDL_Rect, 4> bars = {{{0, 0, surface->w, view.Y},
                                         {0, view.Y + view.Height, surface->w, surface->h},
                                         {0, 0, view.X, surface->h},
                                         {view.X + view.Width, 0, surface->w, surface->h}}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  drawnSurface_ = nullptr;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  ScaleInto(*surface, view, frame, {0, 0, view.Width, view.Height});
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
  drawnSurface_ = surface;
  drawnView_ = view;
  drawnColours_ = frame.Colours;
}

void SdlDisplay::MapViewport(const PictureViewport& view) {
  if (view == mappedView_ && rows_.size() == static_cast<std::size_t>(view.Height)) return;
  columns_.resize(static_cast<std::size_t>(view.Width));
  for (int x = 0; x < view.Width; ++x) {
    columns_[static_cast<std::size_t>(x)] =
        LogicalCoordinate(view.X + x, view.X, view.Width, ScreenWidth);
  }
  rows_.resize(static_cast<std::size_t>(view.Height));
  for (int y = 0; y < view.Height; ++y) {
    rows_[static_cast<std::size_t>(y)] =
        LogicalCoordinate(view.Y + y, view.Y, view.Height, height_);
  }
  mappedView_ = view;
}

void SdlDisplay::ScaleInto(SDL_Surface& surface, const PictureViewport& view,
                           const ShownFrame& frame, const SDL_Rect& part) {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] =
        SDL_MapRGB(surface.format, static_cast<Uint8>(frame.Colours[i] >> 16),
                   static_cast<Uint8>(frame.Colours[i] >> 8), static_cast<Uint8>(frame.Colours[i]));
  }
  const int bytes = surface.format->BytesPerPixel;
  auto* base = static_cast<std::uint8_t*>(surface.pixels);
  const int* columns = columns_.data() + part.x;
  const int* end = columns + part.w;
  int previousSource = -1;
  std::uint8_t* previousRow = nullptr;
  for (int y = part.y; y < part.y + part.h; ++y) {
    std::uint8_t* row = base + static_cast<std::ptrdiff_t>(view.Y + y) * surface.pitch +
                        static_cast<std::ptrdiff_t>(view.X + part.x) * bytes;
    const int source = rows_[static_cast<std::size_t>(y)];
    // A picture row shown on several window rows is converted once.
    if (source == previousSource) {
      std::memcpy(row, previousRow, static_cast<std::size_t>(part.w) * bytes);
      continue;
    }
    const std::uint8_t* in = frame.Row(source);
    switch (bytes) {
      case 4:
        ConvertRow<4>(row, in, columns, end, colours);
        break;
      case 3:
        ConvertRow<3>(row, in, columns, end, colours);
        break;
      case 2:
        ConvertRow<2>(row, in, columns, end, colours);
        break;
      default:
        ConvertRow<1>(row, in, columns, end, colours);
        break;
    }
    previousSource = source;
    previousRow = row;
  }
}

bool SdlDisplay::Translate(const SDL_Event& event, DisplayEvent& out) const {
  out = {};
  switch (event.type) {
    case SDL_QUIT:
      out.Kind = DisplayEvent::CloseRequest;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.Kind = DisplayEvent::CloseRequest;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.Kind = DisplayEvent::Exposed;
        return true;
      }
      return false;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_HOME) {
        out.Kind = DisplayEvent::Key;
        out.HomeKey = true;
        return true;
      }
      if (const std::optional<char> arrow = ArrowKeyCode(event.key.keysym.sym)) {
        out.Kind = DisplayEvent::Key;
        out.ArrowKey = true;
        out.KeyCode = *arrow;
        return true;
      }
      if (const std::optional<char> key = PressedKey(event.key.keysym)) {
        out.Kind = DisplayEvent::Key;
        out.KeyCode = *key;
        return true;
      }
      return false;
    case SDL_MOUSEMOTION:
      out.Kind = DisplayEvent::PointerMoved;
      out.X = event.motion.x;
      out.Y = event.motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.Kind =
          event.type == SDL_MOUSEBUTTONDOWN ? DisplayEvent::ButtonDown : DisplayEvent::ButtonUp;
      out.Button = ButtonFlag(event.button.button);
      out.DoubleClick = event.button.clicks >= 2;
      out.X = event.button.x;
      out.Y = event.button.y;
      return out.Button != 0;
    default:
      return false;
  }
}

bool SdlDisplay::NextEvent(DisplayEvent& event) {
  if (!window_) return false;
  SDL_Event next;
  for (;;) {
    if (!typed_.empty()) {
      event = {};
      event.Kind = DisplayEvent::Key;
      event.KeyCode = typed_.front();
      typed_.erase(0, 1);
      return true;
    }
    if (held_) {
      next = *held_;
      held_.reset();
    } else if (!SDL_PollEvent(&next)) {
      return false;
    }
    if (next.type == SDL_TEXTINPUT) {
      typed_ = next.text.text;
      continue;
    }
    if (Translate(next, event)) return true;
  }
}

void SdlDisplay::WaitForInput(int fd, int timeoutMs) {
  if (!window_ || held_ || !typed_.empty()) return;
  SDL_Event next;
  if (xConnection_ >= 0) {
    // On X the program sleeps on the X connection and the terminal itself.
    // A thread posting an event would have SDL send the window a wake-up
    // through a connection of its own, which the X server may take after
    // the window is destroyed on the other one.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    std::array<pollfd, 2> fds = {{{xConnection_, POLLIN, 0}, {fd, POLLIN, 0}}};
    poll(fds.data(), fds.size(), timeoutMs);
    return;
  }
  terminal_.Watch(fd);
  const int arrived = timeoutMs < 0 ? SDL_WaitEvent(&next) : SDL_WaitEventTimeout(&next, timeoutMs);
  terminal_.Stop();
  if (arrived) held_ = next;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) Display* TreemapNewDisplay(int interfaceVersion) {
  if (interfaceVersion != DisplayInterfaceVersion) return nullptr;
  return new SdlDisplay;
}
