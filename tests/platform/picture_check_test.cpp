/*
 * Compares two small pictures that differ in two pixels and follows what SamePicture leaves
 * behind: its message, three PNG files, and the colours of the diff from DiffPicture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/PictureCheck.h"

TEST(PictureCheck, DifferentPicturesLeaveTheActualTheExpectedAndTheDiffAsPng) {
  Framebuffer expected;
  // Set before the copy, so this pixel is the same in both pictures. Row takes y first, At takes x
  // first.
  expected.Row(10)[20] = 4;
  Framebuffer actual = expected;
  actual.Row(30)[40] = 9;
  actual.Row(31)[40] = 9;
  const std::filesystem::path dir = FailedPictureDir();
  for (const char* kind : {"actual", "expected", "diff"}) {
    // Files left by an earlier run would answer the existence checks below wrongly.
    std::filesystem::remove(dir / (std::string("picture-check-") + kind + ".png"));
  }

  // Equal pictures come first, since the failing comparison writes files of the same names.
  EXPECT_TRUE(SamePicture(actual, actual, "picture-check"));
  EXPECT_FALSE(std::filesystem::exists(dir / "picture-check-actual.png"));

  const testing::AssertionResult result = SamePicture(actual, expected, "picture-check");
  EXPECT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("2 pixels differ, the first at (40, 30): 9 instead of 0."),
            std::string::npos)
      << message;
  for (const char* kind : {"actual", "expected", "diff"}) {
    const std::filesystem::path file = dir / (std::string("picture-check-") + kind + ".png");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  }
  // The diff marks the differing pixels and keeps the shapes in grey.
  const Framebuffer diff = DiffPicture(actual, expected);
  // 12 marks a difference, 8 a lit pixel that both share, and 0 the common background.
  EXPECT_EQ(diff.At(40, 30), 12);
  EXPECT_EQ(diff.At(20, 10), 8);
  EXPECT_EQ(diff.At(0, 0), 0);
  for (const char* kind : {"actual", "expected", "diff"}) {
    std::filesystem::remove(dir / (std::string("picture-check-") + kind + ".png"));
  }
}
