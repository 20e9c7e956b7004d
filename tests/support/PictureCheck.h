#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/PngWriter.h"

// Where a failed picture comparison leaves its pictures: beside the build's
// programs.
inline std::filesystem::path FailedPictureDir() {
  return std::filesystem::path(TREEMAP_BIN_DIR).parent_path() / "failed-pictures";
}

// The differences between two pictures: every differing pixel in light red,
// every other pixel that is not black in dark grey, so the shapes still show
// where the differences are.
inline Framebuffer DiffPicture(const Framebuffer& actual, const Framebuffer& expected) {
  Framebuffer diff;
  for (std::size_t i = 0; i < diff.Pixels.size(); ++i) {
    if (actual.Pixels[i] != expected.Pixels[i]) {
      diff.Pixels[i] = 12;
    } else if (actual.Pixels[i] != 0) {
      diff.Pixels[i] = 8;
    }
  }
  return diff;
}

// Compares two pictures pixel by pixel. When they differ, the actual
// picture, the expected one and the difference are written as NAME-actual,
// NAME-expected and NAME-diff PNG files, and the failure names them with
// the first differing pixel.
inline testing::AssertionResult SamePicture(const Framebuffer& actual, const Framebuffer& expected,
                                            const std::string& name) {
  std::size_t first = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < actual.Pixels.size(); ++i) {
    if (actual.Pixels[i] == expected.Pixels[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << name << ": " << count << " pixels differ, the first at (" << first % ScreenWidth
          << ", " << first / ScreenWidth << "): " << int(actual.Pixels[first]) << " instead of "
          << int(expected.Pixels[first]) << ".";
  std::error_code made;
  std::filesystem::create_directories(FailedPictureDir(), made);
  const std::pair<const char*, Framebuffer> pictures[] = {
      {"actual", actual}, {"expected", expected}, {"diff", DiffPicture(actual, expected)}};
  for (const auto& [kind, picture] : pictures) {
    const std::string file = (FailedPictureDir() / (name + "-" + kind + ".png")).string();
    if (const Result<void> written = WritePng(picture, file); written) {
      failure << "\n  " << kind << ": " << file;
    } else {
      failure << "\n  " << kind << " not written: " << written.Error().Reason;
    }
  }
  return failure;
}
