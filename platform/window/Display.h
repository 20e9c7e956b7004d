#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Framebuffer.h"
#include "platform/system/Result.h"

// What a window reports. Positions are in the window's own pixels; the
// screen turns them into the picture's.
struct DisplayEvent {
  enum Type { Key, CloseRequest, PointerMoved, ButtonDown, ButtonUp, Exposed };
  Type Kind = Key;
  char KeyCode = 0;  // Key: the key as the console gives it
  int X = 0;         // pointer events
  int Y = 0;
  int Button = 0;            // ButtonDown, ButtonUp: LeftButton or RightButton
  bool DoubleClick = false;  // ButtonDown
  bool HomeKey = false;      // Key: the Home key, which brings no character
  bool ArrowKey = false;     // Key: an arrow key or F1, KeyCode its explore key code
};

// A part of a frame in its own pixels: columns Left to Right and rows Top to
// Bottom, the ends excluded.
struct FrameArea {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const FrameArea&) const = default;
};

// What the window shows: the 640-pixel-wide picture, with explore mode's
// bar below it when the window was opened with one; colour numbers 0..15,
// rows top down.
struct ShownFrame {
  const std::uint8_t* Pixels = nullptr;
  int Height = ScreenHeight;
  // The colours the numbers are shown in: the picture's palette.
  PaletteTable Colours = PaletteRgb;
  // Where it differs from the frame presented before, which the window
  // still shows; null when that is not known, and the whole frame is new.
  const std::vector<FrameArea>* Changed = nullptr;
  const std::uint8_t* Row(int y) const { return Pixels + y * ScreenWidth; }
};

// The areas where two frames of the same height differ: for each run of
// rows that differ, the columns from the first to the last that differ.
std::vector<FrameArea> ChangedAreas(const std::uint8_t* before, const std::uint8_t* after,
                                    int height);

// The size of the window's inside, in its own pixels.
struct WindowSize {
  int Width = 0;
  int Height = 0;
};

// A window that shows the framebuffer: all that the window system does for
// the graphics screen. The window module implements it; the screen keeps
// the keys, the mouse and what to show. Closed when destroyed.
class Display {
 public:
  virtual ~Display() = default;
  // Opens the window of frames 640 pixels wide and height high at a whole
  // scale: the one asked for, lowered to the largest that fits the desktop,
  // or with 0 that largest one. The scale the window opened at, or the
  // failure, with the reason, when no window can be shown.
  virtual Result<int> Open(const std::string& title, int height, int scale) = 0;
  // Shows the frame as large as the window allows in proportion, pixels
  // repeated (never blurred), the rest of the window black. Where the
  // frame names what changed, only that is drawn again, as long as the
  // window kept its size, its contents and the colours.
  virtual void Present(const ShownFrame& frame) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The next event that has arrived, without waiting; false when none.
  virtual bool NextEvent(DisplayEvent& event) = 0;
  // Sleeps until an event arrives, or fd has input to read, or timeoutMs
  // milliseconds pass (-1: no limit). What arrived is left for NextEvent
  // and for the reader of fd.
  virtual void WaitForInput(int fd, int timeoutMs) = 0;
  virtual void ShowPointer(bool shown) = 0;
  virtual WindowSize Size() = 0;
};

// The window module's entry point, which makes its Display. A module built
// for another version of this interface gives nullptr.
inline constexpr int DisplayInterfaceVersion = 5;
inline constexpr char DisplayEntryPoint[] = "TreemapNewDisplay";
using NewDisplayFunction = Display* (*)(int interfaceVersion);
