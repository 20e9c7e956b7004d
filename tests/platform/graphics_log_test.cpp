#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/CallLog.h"
#include "platform/FramebufferGraphics.h"
#include "platform/Palette.h"
#include "platform/RecordingGraphics.h"
#include "platform/Screen.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The calls of a small picture, the same on every screen.
void DrawSample(Graphics& g) {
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
  g.PollMouseEvent();
  g.PointerPosition();
  g.GetMaxColor();
  g.GraphErrorMsg(0);
}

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

struct TempDir {
  std::filesystem::path Path;
  TempDir() {
    Path = std::filesystem::temp_directory_path() /
           ("graphics_log_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Path);
  }
  ~TempDir() { std::filesystem::remove_all(Path); }
};

}  // namespace

TEST(GraphicsLog, WritesOneLineForEveryCallButTheReadingOnes) {
  RecordingGraphics g;
  DrawSample(g);
  EXPECT_EQ(g.Log(), SampleLog);
  EXPECT_EQ(g.GraphResult(), 0);
}

TEST(GraphicsLog, RedundantCallsAndNegativeNumbersAreWrittenAsMade) {
  RecordingGraphics g;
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
    RecordingGraphics g;
    g.OutTextXY(1, -2, c.Text);
    EXPECT_EQ(g.Log(), "OutTextXY 1 -2 " + c.Logged + "\n");
  }
}

TEST(GraphicsLog, InitGraphLineCarriesTheResultWithoutConsumingIt) {
  std::string log;
  CallLog g(std::make_unique<NoDisplay>(), [&](std::string_view line) {
    log += line;
    log += '\n';
  });
  int driver = Detect, mode = 0;
  g.InitGraph(driver, mode, " ");
  EXPECT_EQ(log, "InitGraph -2\n");
  EXPECT_EQ(g.GraphResult(), GrNotDetected);
  EXPECT_EQ(g.GraphResult(), 0);
  EXPECT_EQ(g.GraphErrorMsg(GrNotDetected), "no display");
  EXPECT_EQ(log, "InitGraph -2\n");
}

TEST(GraphicsLog, HeadlessMouseReportsNothingUnlessScripted) {
  RecordingGraphics g;
  g.StartMouse();
  EXPECT_EQ(g.PollMouseEvent().Kind, MouseNothing);
  g.SetPointer({3, 4});
  EXPECT_EQ(g.PointerPosition().Column, 3);
  g.QueueMouseEvent({MouseMoved, 0, false, 223, 100});
  g.QueueMouseEvent({MousePressed, LeftButton, true, 700, -5});
  MouseEvent moved = g.PollMouseEvent();
  EXPECT_EQ(moved.Kind, MouseMoved);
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

TEST(GraphicsLog, HeadlessRunWritesTheLogAsItGoesAndThePictureAtClose) {
  TempDir dir;
  Options options;
  options.Headless = true;
  options.PngFile = (dir.Path / "picture.png").string();
  options.GraphicsLog = (dir.Path / "calls.log").string();
  std::ofstream(options.GraphicsLog) << "old contents\n";
  auto screen = MakeScreen(options, "treemap");
  DrawSample(*screen);
  // Written through: the lines are there before the screen closes.
  EXPECT_EQ(ReadFile(options.GraphicsLog), SampleLog);
  EXPECT_FALSE(std::filesystem::exists(options.PngFile));
  screen->CloseGraph();
  EXPECT_EQ(ReadFile(options.GraphicsLog), std::string(SampleLog) + "CloseGraph\n");

  RecordingGraphics expected;
  DrawSample(expected);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, options.PngFile.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  for (int i = 0; i < 640 * 480; ++i) {
    const std::uint32_t colour = PaletteRgb[expected.Pixels().Pixels[i]];
    const std::uint32_t seen = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    ASSERT_EQ(seen, colour) << "pixel " << i % 640 << "," << i / 640;
  }
}
