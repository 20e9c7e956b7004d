#include "platform/SdlScreen.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/Palette.h"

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
constexpr std::uint32_t RepeatDelayMs = 500;
constexpr std::uint32_t RepeatIntervalMs = 100;
// Long enough that an idle loop sleeps, short enough that nobody notices.
constexpr int IdleWaitMs = 5;
// How often a long drawing lets the window show its progress.
constexpr std::uint32_t DrawingPresentMs = 100;
constexpr unsigned DrawsPerClockCheck = 256;
constexpr std::size_t MouseQueueLimit = 64;

int DesktopScale() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  return std::max(1, std::min(bounds.w / ScreenWidth, bounds.h / ScreenHeight));
}

int ButtonFlag(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return LeftButton;
  if (button == SDL_BUTTON_RIGHT) return RightButton;
  return 0;
}

// The character of a text-input event: ASCII as it is, a character up to
// U+00FF as its Latin-1 byte, anything else as '?'.
char TextKey(const char* utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return static_cast<char>(lead);
  const auto next = static_cast<unsigned char>(utf8[1]);
  if ((lead == 0xC2 || lead == 0xC3) && (next & 0xC0) == 0x80) {
    return static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
  }
  return '?';
}

}  // namespace

SdlScreen::SdlScreen(std::string title, int scale) : title_(std::move(title)), scale_(scale) {}

SdlScreen::~SdlScreen() { CloseWindow(); }

std::uint32_t SdlScreen::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlScreen::InitGraph(int& driver, int& mode, std::string_view path) {
  FramebufferGraphics::InitGraph(driver, mode, path);
  if (!window_) OpenWindow();
}

void SdlScreen::OpenWindow() {
  // The console restores the terminal on SIGINT itself; SDL must not take
  // the signal over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const auto fail = [this](const char* what) {
    Fail(GrNotDetected, std::string("Graphics hardware not detected: no display could be opened "
                                    "(SDL: ") +
                            what + "). Run with --headless to draw without a window.");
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
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display reachable, only the invisible driver");
  }
  const int scale = scale_ > 0 ? scale_ : DesktopScale();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_) {
    // The picture keeps its proportions in any window size, letterboxed.
    SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
  }
  if (!texture_) {
    const std::string error = SDL_GetError();
    CloseWindow();
    return fail(error.c_str());
  }
  // Without a started mouse there is no pointer, as on the original screen.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  keys_.clear();
  mouseQueue_.clear();
  closeRequested_ = false;
  mouseStarted_ = false;
  buttons_ = 0;
  Present();
}

void SdlScreen::CloseWindow() {
  const bool open = window_ != nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  // The whole of SDL is shut down, its message bus connection included: the
  // window is the program's only use of it.
  if (open || SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

void SdlScreen::CloseGraph() {
  if (window_) Pump(false);
  FramebufferGraphics::CloseGraph();
  CloseWindow();
  mouseStarted_ = false;
}

void SdlScreen::Present() {
  if (!texture_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const Framebuffer& frame = Pixels();
    for (int y = 0; y < ScreenHeight; ++y) {
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      const std::uint8_t* in = frame.Row(y);
      for (int x = 0; x < ScreenWidth; ++x) out[x] = 0xFF000000u | PaletteRgb[in[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  exposed_ = false;
  lastPresent_ = SDL_GetTicks();
}

void SdlScreen::Pump(bool wait) {
  if (!window_) return;
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    Handle(event);
    any = true;
  }
  if (buttons_ != 0 && mouseStarted_ && SDL_TICKS_PASSED(SDL_GetTicks(), nextRepeat_)) {
    QueueMouse(MouseHeld, false);
    nextRepeat_ = SDL_GetTicks() + RepeatIntervalMs;
  }
  if (TakeChanged() || exposed_) Present();
  if (wait && !any && keys_.empty() && mouseQueue_.empty()) {
    if (SDL_WaitEventTimeout(&event, IdleWaitMs)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
      if (exposed_) Present();
    }
  }
}

void SdlScreen::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window counts as a key, once.
      if (!closeRequested_) keys_.push_back(EscapeKey);
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (!closeRequested_) keys_.push_back(EscapeKey);
        closeRequested_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        exposed_ = true;
      }
      break;
    case SDL_TEXTINPUT:
      keys_.push_back(TextKey(event.text.text));
      break;
    case SDL_KEYDOWN: {
      // Printable keys arrive as text input; these have no text.
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        keys_.push_back(13);
      } else if (key == SDLK_ESCAPE) {
        keys_.push_back(EscapeKey);
      } else if (key == SDLK_BACKSPACE) {
        keys_.push_back(8);
      } else if (key == SDLK_TAB) {
        keys_.push_back(9);
      } else if ((event.key.keysym.mod & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) {
        keys_.push_back(static_cast<char>(key - SDLK_a + 1));
      }
      break;
    }
    case SDL_MOUSEMOTION:
      pointerX_ = event.motion.x;
      pointerY_ = event.motion.y;
      QueueMouse(MouseMoved, false);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const int flag = ButtonFlag(event.button.button);
      if (flag == 0) break;
      pointerX_ = event.button.x;
      pointerY_ = event.button.y;
      const bool noneHeld = buttons_ == 0;
      buttons_ |= flag;
      if (noneHeld) {
        QueueMouse(MousePressed, event.button.clicks >= 2);
        nextRepeat_ = SDL_GetTicks() + RepeatDelayMs;
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const int flag = ButtonFlag(event.button.button);
      if (flag == 0 || (buttons_ & flag) == 0) break;
      pointerX_ = event.button.x;
      pointerY_ = event.button.y;
      buttons_ &= ~flag;
      if (buttons_ == 0) QueueMouse(MouseReleased, false);
      break;
    }
    default:
      break;
  }
}

void SdlScreen::QueueMouse(int kind, bool doubleClick) {
  if (!mouseStarted_) return;
  // Positions outside the picture (in the letterbox) are taken to its edge.
  const int x = std::clamp(pointerX_, 0, ScreenWidth - 1);
  const int y = std::clamp(pointerY_, 0, ScreenHeight - 1);
  // A run of movements is one movement to the latest position: the loop
  // reads the pointer's current position anyway.
  if (kind == MouseMoved && !mouseQueue_.empty() && mouseQueue_.back().Kind == MouseMoved) {
    mouseQueue_.back().X = x;
    mouseQueue_.back().Y = y;
    return;
  }
  if (mouseQueue_.size() >= MouseQueueLimit) mouseQueue_.pop_front();
  mouseQueue_.push_back({kind, buttons_, doubleClick, x, y});
}

void SdlScreen::StartMouse() {
  if (!window_) return;
  Pump(false);
  mouseQueue_.clear();
  mouseStarted_ = true;
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlScreen::HideMouse() {
  if (window_ && mouseStarted_) SDL_ShowCursor(SDL_DISABLE);
}

void SdlScreen::ShowMouse() {
  if (window_ && mouseStarted_) SDL_ShowCursor(SDL_ENABLE);
}

MouseEvent SdlScreen::PollMouseEvent() {
  Pump(true);
  if (mouseQueue_.empty()) return {};
  const MouseEvent event = mouseQueue_.front();
  mouseQueue_.pop_front();
  return event;
}

PointerCell SdlScreen::PointerPosition() {
  Pump(false);
  return {std::clamp(pointerX_, 0, ScreenWidth - 1) / 8,
          std::clamp(pointerY_, 0, ScreenHeight - 1) / 8};
}

bool SdlScreen::KeyWaiting() {
  if (keys_.empty()) Pump(true);
  return !keys_.empty();
}

char SdlScreen::TakeKey() {
  if (keys_.empty()) return EscapeKey;
  const char key = keys_.front();
  keys_.pop_front();
  return key;
}

void SdlScreen::AfterDrawing() {
  if (!window_ || ++drawsSinceCheck_ < DrawsPerClockCheck) return;
  drawsSinceCheck_ = 0;
  if (SDL_TICKS_PASSED(SDL_GetTicks(), lastPresent_ + DrawingPresentMs)) Pump(false);
}
