#include "platform/graphics/PngWriter.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graphics/Palette.h"
#include "platform/system/FileFailures.h"

namespace {

constexpr int RowBytes = ScreenWidth / 2;

void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Two pixels a byte, the left one in the high half, as a 4-bit PNG row has
// them.
std::vector<png_byte> PackedRows(const Framebuffer& frame) {
  std::vector<png_byte> packed(static_cast<std::size_t>(RowBytes) * ScreenHeight);
  for (std::size_t i = 0; i < packed.size(); ++i) {
    packed[i] =
        static_cast<png_byte>(((frame.Pixels[2 * i] & 15) << 4) | (frame.Pixels[2 * i + 1] & 15));
  }
  return packed;
}

// libpng reports a failure by a jump back into this function, so nothing on
// its frame may need destroying.
bool Encode(png_structp png, png_infop info, std::FILE* file, png_bytepp rows,
            const png_color* palette) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(PaletteTable{}.size()));
  // Flat colours and 8-pixel patterns repeat within a few rows: the fastest
  // deflate finds them without row filters, in a window of 8 KB (a pattern's
  // 8 rows are 2560 bytes), which is also quick to set up.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_window_bits(png, 13);
  png_set_compression_mem_level(png, 7);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(const Framebuffer& frame, const std::string& file, std::string& error) {
  const PaletteTable& colours = frame.Colours;
  std::array<png_color, PaletteTable{}.size()> palette{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    palette[i] = {static_cast<png_byte>(colours[i] >> 16), static_cast<png_byte>(colours[i] >> 8),
                  static_cast<png_byte>(colours[i])};
  }
  std::vector<png_byte> packed = PackedRows(frame);
  std::array<png_bytep, ScreenHeight> rows{};
  for (int y = 0; y < ScreenHeight; ++y) rows[y] = packed.data() + y * RowBytes;

  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  errno = 0;
  bool written = info && Encode(png, info, out, rows.data(), palette.data());
  // libpng words a failed write as "Write Error"; the host says why.
  if (!written && std::ferror(out) && errno != 0) error = std::strerror(errno);
  if (!png || !info) error = "out of memory";
  png_destroy_write_struct(&png, &info);
  if (std::fclose(out) != 0 && written) {
    written = false;
    error = std::strerror(errno);
  }
  if (!written) RemoveCutFile(file);
  return written;
}
