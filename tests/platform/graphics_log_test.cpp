/*
 * Sends a fixed set of drawing calls through screens that log them and compares the log, the
 * pictures and the result codes with what is expected. DrawSample and SampleLog belong together: a
 * call added to one needs its line in the other, unless the call only reads. Some tests compare a
 * log held in memory, while those with MakeScreen read back the files or the FIFO it writes.
 * ReadPng opens a written picture with libpng and hands back the stored palette and colour
 * numbers, so the file itself is checked.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/graphics/Palette.h"
#include "platform/graphics/PngWriter.h"
#include "platform/system/FileFailures.h"
#include "platform/window/Screen.h"
#include "support/PictureCheck.h"
#include "support/RecordingScreen.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The calls of a small picture, the same on every screen.
void DrawSample(Screen& g) {
  int driver = Detect, mode = 0;
  g.InitGraph(driver, mode, " ");
  g.StartMouse();
  g.ClearViewPort();
  g.SetFillStyle(2, 2);
  g.SetColor(2);
  const std::array<PolyPoint, 4> square = {{{0, 0}, {450, 0}, {450, 450}, {0, 450}}};
  g.FillPoly(square);
  g.SetColor(15);
  g.OutTextXY(208, 335, "Paris");
  g.HideMouse();
  g.SetFillStyle(11, 12);
  g.FillEllipse(500, 100, 40, 40);
  g.ShowMouse();
  // These last four calls only read, and SampleLog ends before them, so a screen that logged one
  // of them would fail the comparison.
  g.PollMouseEvent();
  g.PointerPosition();
  g.GetMaxColor();
  g.GraphErrorMsg(0);
}

// The InitGraph line holds the result code of the start, 0 here, and not the arguments. A FillPoly
// line gives the number of points first and then the x and y of each.
const char* const SampleLog =
    "InitGraph 0\n"
    "StartMouse\n"
    "ClearViewPort\n"
    "SetFillStyle 2 2\n"
    "SetColor 2\n"
    "FillPoly 4 0 0 450 0 450 450 0 450\n"
    "SetColor 15\n"
    "OutTextXY 208 335 Paris\n"
    "HideMouse\n"
    "SetFillStyle 11 12\n"
    "FillEllipse 500 100 40 40\n"
    "ShowMouse\n";

class NoDisplay : public FramebufferGraphics {
 public:
  void InitGraph(int&, int&, std::string_view) override { Fail(GrNotDetected, "no display"); }
};

// A PNG as it is stored: its palette and, for an indexed picture of 4 bits
// a pixel, the colour number of each pixel.
struct StoredPng {
  png_uint_32 Width = 0, Height = 0;
  int BitDepth = 0, ColourType = 0;
  std::vector<std::uint32_t> Palette;
  Framebuffer Pixels;
};

// The bytes of a PNG as libpng reads them, from the front.
struct PngBytes {
  std::string Bytes;
  std::size_t Next = 0;
};

// libpng calls this for each stretch of the file it needs. png_error does not return but jumps to
// the setjmp in ReadStoredPng, so the copy is reached only when count bytes are left.
void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* bytes = static_cast<PngBytes*>(png_get_io_ptr(png));
  if (bytes->Bytes.size() - bytes->Next < count) png_error(png, "the PNG ends early");
  std::memcpy(out, bytes->Bytes.data() + bytes->Next, count);
  bytes->Next += count;
}

// libpng reports a failure by a jump back into this function.
bool ReadStoredPng(PngBytes& bytes, png_structp png, png_infop info, StoredPng& stored) {
  // setjmp gives 0 on the first pass and another value after a jump from libpng. The bytes and the
  // stored picture belong to the caller, so the jump skips no destructor here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &bytes, ReadPngBytes);
  png_read_info(png, info);
  png_get_IHDR(png, info, &stored.Width, &stored.Height, &stored.BitDepth, &stored.ColourType,
               nullptr, nullptr, nullptr);
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &entries, &count) != 0) {
    for (int i = 0; i < count; ++i) {
      // Packs an entry as 0xRRGGBB, the form compared with PaletteRgb: red 255, green 128, blue 0
      // gives 0xFF8000.
      stored.Palette.push_back((entries[i].red << 16) | (entries[i].green << 8) | entries[i].blue);
    }
  }
  // Another kind or size of picture still counts as read, with its header and palette but no
  // pixels, so the test can name the field that differs. The rows of a wider picture would run
  // past a Framebuffer row.
  if (stored.ColourType != PNG_COLOR_TYPE_PALETTE || stored.Width != ScreenWidth ||
      stored.Height != ScreenHeight) {
    return true;
  }
  // One byte a pixel, its colour number.
  png_set_packing(png);
  png_read_update_info(png, info);
  for (int y = 0; y < ScreenHeight; ++y) png_read_row(png, stored.Pixels.Row(y), nullptr);
  // Reads on to the end chunk, so a file cut off after its last row counts as unreadable.
  png_read_end(png, nullptr);
  return true;
}

std::optional<StoredPng> ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  PngBytes bytes;
  bytes.Bytes.assign(std::istreambuf_iterator<char>(in), {});
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  StoredPng stored;
  const bool read = ReadStoredPng(bytes, png, info, stored);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return std::nullopt;
  return stored;
}

// A folder that lives as long as the object. Tests declare it first, so it is destroyed last,
// after the screen that writes into it.
struct TempDir {
  std::filesystem::path Path;
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "graphics_log_test-XXXXXX").string();
    // mkdtemp replaces the six X in pattern itself, so pattern names the new folder afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    Path = pattern;
  }
  ~TempDir() { std::filesystem::remove_all(Path); }
};

}  // namespace

TEST(GraphicsLog, WritesOneLineForEveryCallButTheReadingOnes) {
  RecordingScreen g;
  DrawSample(g);
  EXPECT_EQ(g.Log(), SampleLog);
  EXPECT_EQ(g.GraphResult(), 0);
}

TEST(GraphicsLog, RedundantCallsAndNegativeNumbersAreWrittenAsMade) {
  RecordingScreen g;
  g.SetColor(3);
  g.SetColor(3);
  const std::array<PolyPoint, 3> tri = {{{-5, 7}, {-32768, 32767}, {0, -1}}};
  g.FillPoly(tri);
  g.FillEllipse(-10, 20, 0, 32767);
  g.CloseGraph();
  EXPECT_EQ(g.Log(),
            "SetColor 3\nSetColor 3\nFillPoly 3 -5 7 -32768 32767 0 -1\n"
            "FillEllipse -10 20 0 32767\nCloseGraph\n");
}

TEST(GraphicsLog, TextEscapesBackslashAndBytesOutsidePrintableAscii) {
  struct Case {
    std::string Text, Logged;
  };
  // A byte outside printable ASCII becomes \x and two lower-case hex digits, also within a UTF-8
  // letter. A backslash is doubled, so the plain characters \x41 in the last case cannot be taken
  // for an escaped byte. The zero byte needs the count constructor, since a literal would end at
  // it.
  const Case cases[] = {
      {"", ""},
      {"a b", "a b"},
      {"c:\\tmp\\", "c:\\\\tmp\\\\"},
      {std::string("\x01\x7f\n", 3), "\\x01\\x7f\\x0a"},
      {"\xc3\xa9t\xe9", "\\xc3\\xa9t\\xe9"},
      {std::string(1, '\0'), "\\x00"},
      {"~ \\x41", "~ \\\\x41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeLogText(c.Text), c.Logged) << c.Text;
    RecordingScreen g;
    g.OutTextXY(1, -2, c.Text);
    EXPECT_EQ(g.Log(), "OutTextXY 1 -2 " + c.Logged + "\n");
  }
}

TEST(GraphicsLog, InitGraphLineCarriesTheResultWithoutConsumingIt) {
  std::string log;
  // The callback gets a line without its newline and adds it. It writes to log, which is declared
  // first and so outlives g.
  CallLog g(std::make_unique<NoDisplay>(), [&](std::string_view line) {
    log += line;
    log += '\n';
  });
  int driver = Detect, mode = 0;
  g.InitGraph(driver, mode, " ");
  EXPECT_EQ(log, "InitGraph -2\n");
  // GraphResult clears the code as it returns it, so this call sees the failure only if logging
  // the start did not use it up. The words of the failure stay after the code is cleared.
  EXPECT_EQ(g.GraphResult(), GrNotDetected);
  EXPECT_EQ(g.GraphResult(), 0);
  EXPECT_EQ(g.GraphErrorMsg(GrNotDetected), "no display");
  EXPECT_EQ(log, "InitGraph -2\n");
}

TEST(GraphicsLog, HeadlessMouseReportsNothingUnlessScripted) {
  RecordingScreen g;
  g.StartMouse();
  EXPECT_EQ(g.PollMouseEvent().Kind, MouseNothing);
  g.SetPointer({3, 4});
  EXPECT_EQ(g.PointerPosition().Column, 3);
  // Events give pixels, the pointer gives cells of 8 pixels: 223 / 8 is column 27 and 100 / 8 is
  // row 12. The second event lies off the screen and is held to the last column, 79, and to row 0.
  g.QueueMouseEvent({MouseMoved, 0, false, 223, 100});
  g.QueueMouseEvent({MousePressed, LeftButton, true, 700, -5});
  MouseEvent moved = g.PollMouseEvent();
  EXPECT_EQ(moved.Kind, MouseMoved);
  // Both events are queued by now, but the pointer has followed only the one that was polled.
  EXPECT_EQ(g.PointerPosition().Column, 27);
  EXPECT_EQ(g.PointerPosition().Row, 12);
  MouseEvent pressed = g.PollMouseEvent();
  EXPECT_EQ(pressed.Buttons, LeftButton);
  EXPECT_TRUE(pressed.DoubleClick);
  EXPECT_EQ(g.PointerPosition().Column, 79);
  EXPECT_EQ(g.PointerPosition().Row, 0);
  EXPECT_EQ(g.PollMouseEvent().Kind, MouseNothing);
  EXPECT_EQ(g.WindowKeys(), nullptr);
}

TEST(GraphicsLog, HeadlessStartSucceedsInTheSixteenColourMode) {
  FramebufferGraphics g;
  int driver = Detect, mode = 0;
  g.InitGraph(driver, mode, " ");
  EXPECT_EQ(g.GraphResult(), 0);
  EXPECT_EQ(g.GraphErrorMsg(0), "No error");
  EXPECT_EQ(g.GetMaxColor(), 15);
}

// The words of each result code, and a failed start's own words for its
// code only.
TEST(GraphicsErrors, EachCodeHasItsWordsAndAFailureItsDetail) {
  FramebufferGraphics g;
  EXPECT_EQ(g.GraphErrorMsg(0), "No error");
  EXPECT_EQ(g.GraphErrorMsg(GrNotDetected), "Graphics hardware not detected");
  EXPECT_EQ(g.GraphErrorMsg(GrFileError), "File not found or not writable");
  EXPECT_EQ(g.GraphErrorMsg(-11), "Graphics error (-11)");
  g.Fail(GrNotDetected, "Graphics hardware not detected: no display could be opened (why)");
  EXPECT_EQ(g.GraphResult(), GrNotDetected);
  EXPECT_EQ(g.GraphErrorMsg(GrNotDetected),
            "Graphics hardware not detected: no display could be opened (why)");
  EXPECT_EQ(g.GraphErrorMsg(GrFileError), "File not found or not writable");
  EXPECT_EQ(g.GraphErrorMsg(0), "No error");
}

// A FIFO as the log is written as the calls are made, so that a reader
// follows the run.
TEST(GraphicsLog, ALogToAFifoHasEachLineAsItsCallIsMade) {
  TempDir dir;
  Options options;
  options.Headless = true;
  options.GraphicsLog = (dir.Path / "calls.fifo").string();
  ASSERT_EQ(mkfifo(options.GraphicsLog.c_str(), 0600), 0);
  // The reading end is opened before MakeScreen, as opening a FIFO to write waits for a reader by
  // default. O_NONBLOCK lets this open return although nobody writes yet, and makes the read below
  // fail instead of wait if nothing has arrived.
  const int reader = open(options.GraphicsLog.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FileFailures failures{"treemap"};
  auto screen = MakeScreen(options, "treemap", failures);
  DrawSample(*screen);
  std::string received(std::string_view(SampleLog).size() + 1, '\0');
  const ssize_t n = read(reader, received.data(), received.size());
  ASSERT_GE(n, 0);
  received.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(received, SampleLog);
  screen->CloseGraph();
  // The screen goes while the reader is still open, since a write to a FIFO without a reader
  // raises SIGPIPE.
  screen.reset();
  close(reader);
  EXPECT_TRUE(AllWritten(failures));
}

TEST(GraphicsLog, HeadlessRunWritesTheLogAndThePictureAtClose) {
  TempDir dir;
  Options options;
  options.Headless = true;
  options.PngFile = (dir.Path / "picture.png").string();
  options.GraphicsLog = (dir.Path / "calls.log").string();
  std::ofstream(options.GraphicsLog) << "old contents\n";
  FileFailures failures{"treemap"};
  auto screen = MakeScreen(options, "treemap", failures);
  DrawSample(*screen);
  // The old log stays whole until the new one is.
  EXPECT_EQ(ReadFile(options.GraphicsLog), "old contents\n");
  EXPECT_FALSE(std::filesystem::exists(options.PngFile));
  screen->CloseGraph();
  // The log ends with the screen, which may be opened again before it goes.
  EXPECT_EQ(ReadFile(options.GraphicsLog), "old contents\n");
  screen.reset();
  EXPECT_EQ(ReadFile(options.GraphicsLog), std::string(SampleLog) + "CloseGraph\n");

  // The picture is stored as it is drawn: the 16 colours as the palette,
  // each pixel its colour number in 4 bits.
  RecordingScreen expected;
  DrawSample(expected);
  const std::optional<StoredPng> stored = ReadPng(options.PngFile);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width, 640u);
  EXPECT_EQ(stored->Height, 480u);
  EXPECT_EQ(stored->ColourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(stored->BitDepth, 4);
  EXPECT_EQ(stored->Palette, std::vector<std::uint32_t>(PaletteRgb.begin(), PaletteRgb.end()));
  EXPECT_TRUE(SamePicture(stored->Pixels, expected.Pixels(), "png-sample"));

  // Every colour in every pattern survives the round trip.
  Framebuffer all;
  // x ^ y gives each row all 16 colours. Two pixels share a stored byte, and a colour falls in
  // either half of it: colour 5 is at x = 5 in row 0 and at x = 4 in row 1.
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) all.Row(y)[x] = static_cast<std::uint8_t>((x ^ y) % 16);
  }
  const Result<void> written = WritePng(all, (dir.Path / "all.png").string());
  ASSERT_TRUE(written) << written.Error().Reason;
  const std::optional<StoredPng> allStored = ReadPng((dir.Path / "all.png").string());
  ASSERT_TRUE(allStored);
  EXPECT_TRUE(SamePicture(allStored->Pixels, all, "png-all-colours"));
}

TEST(GraphicsLog, APictureThatCannotBeWrittenGivesTheReasonAndLeavesNoFile) {
  TempDir dir;
  Framebuffer frame;
  const Result<void> written = WritePng(frame, (dir.Path / "missing" / "picture.png").string());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().Reason, "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(dir.Path / "missing"));
}
