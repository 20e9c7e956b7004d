#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

// Checks of an SVG picture against the PNG of the same screen: the SVG is
// rendered by rsvg-convert, both are read as RGB and compared pixel by
// pixel, leaving out the cells that texts cover (a font's letters are not
// the bitmap font's).

// 640 x 480 pixels as 0xRRGGBB, rows top down; empty when the file could
// not be read.
struct RgbPicture {
  std::vector<std::uint32_t> Pixels;
  std::string Error;
};

inline RgbPicture ReadPng(const std::string& file) {
  RgbPicture picture;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    picture.Error = image.message;
    return picture;
  }
  if (image.width != ScreenWidth || image.height != ScreenHeight) {
    png_image_free(&image);
    picture.Error =
        file + " is " + std::to_string(image.width) + " x " + std::to_string(image.height);
    return picture;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    picture.Error = image.message;
    return picture;
  }
  picture.Pixels.resize(ScreenWidth * ScreenHeight);
  for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
    picture.Pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  }
  return picture;
}

// The SVG rendered at 640 x 480 into a PNG; the error words when it fails.
inline std::string RenderSvg(const std::string& svg, const std::string& png) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    return "rsvg-convert is missing (Debian package librsvg2-bin)";
  }
  const std::string command = "rsvg-convert -w 640 -h 480 -o '" + png + "' '" + svg + "' 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "rsvg-convert failed on " + svg;
  return "";
}

// The XML parser's complaint about the file, empty when it is well formed
// and its root is an SVG 1.1 element.
inline std::string XmlProblem(const std::string& svg) {
  const std::string command =
      "python3 -c 'import sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "assert root.tag == \"{http://www.w3.org/2000/svg}svg\", root.tag\n"
      "assert root.get(\"version\") == \"1.1\"' '" +
      svg + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "python3 could not be started";
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return output.empty() ? "python3 failed" : output;
  }
  return "";
}

// Marks the cells of a text drawn at (x, y), 8 x 8 pixels a byte.
inline void MarkTextCells(std::vector<bool>& mask, long long x, long long y, std::size_t bytes) {
  for (long long row = y; row < y + 8; ++row) {
    for (long long column = x; column < x + 8 * static_cast<long long>(bytes); ++column) {
      if (row >= 0 && row < ScreenHeight && column >= 0 && column < ScreenWidth) {
        mask[row * ScreenWidth + column] = true;
      }
    }
  }
}

// The cells of the texts a graphics log drew after its last ClearViewPort.
inline std::vector<bool> TextCellsOfLog(const std::string& log) {
  std::vector<bool> mask(ScreenWidth * ScreenHeight, false);
  std::size_t start = log.rfind("ClearViewPort\n");
  start = start == std::string::npos ? 0 : start;
  for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = log.substr(start, end - start);
    if (!line.starts_with("OutTextXY ")) continue;
    char* rest = nullptr;
    const long long x = std::strtoll(line.c_str() + 10, &rest, 10);
    const long long y = std::strtoll(rest, &rest, 10);
    std::string_view text(rest);
    if (!text.empty()) text.remove_prefix(1);
    // Escapes stand for one byte each: \\ and \xHH.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++bytes) {
      if (text[i] == '\\') i += text.substr(i + 1, 1) == "x" ? 3 : 1;
    }
    MarkTextCells(mask, x, y, std::min<std::size_t>(bytes, 255));
  }
  return mask;
}

// How many of the pixels outside the mask are equal in both pictures.
struct Agreement {
  long long Compared = 0;
  long long Equal = 0;
  double Share() const { return Compared ? static_cast<double>(Equal) / Compared : 1.0; }
};

inline Agreement ComparePictures(const RgbPicture& a, const RgbPicture& b,
                                 const std::vector<bool>& leftOut) {
  Agreement agreement;
  for (std::size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); ++i) {
    if (leftOut[i]) continue;
    ++agreement.Compared;
    if (a.Pixels[i] == b.Pixels[i]) ++agreement.Equal;
  }
  return agreement;
}

// Expects the picture seen to show the expected one in at least leastShare
// of the pixels outside the texts of the call log, and gives how many agree.
inline Agreement ExpectPicturesAgree(const RgbPicture& seen, const RgbPicture& expected,
                                     const std::string& log, double leastShare) {
  EXPECT_EQ(expected.Error + seen.Error, "");
  if (!expected.Error.empty() || !seen.Error.empty()) return {};
  const Agreement agreement = ComparePictures(seen, expected, TextCellsOfLog(log));
  EXPECT_GE(agreement.Share(), leastShare)
      << agreement.Equal << " of " << agreement.Compared << " pixels equal";
  return agreement;
}
