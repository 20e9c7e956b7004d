#include "platform/graphics/PngWriter.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <vector>

#include "platform/graphics/Palette.h"
#include "platform/system/OutputFile.h"

namespace {

constexpr int RowBytes = ScreenWidth / 2;

void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The PNG is made in memory and written in one go, so that the file's
// failures are the host's own, with their reasons.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void FlushNothing(png_structp) {}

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
bool Encode(png_structp png, png_infop info, std::vector<std::uint8_t>& bytes, png_bytepp rows,
            const png_color* palette) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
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

Result<std::vector<std::uint8_t>> EncodePng(const Framebuffer& frame) {
  const PaletteTable& colours = frame.Colours;
  std::array<png_color, PaletteTable{}.size()> palette{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    palette[i] = {static_cast<png_byte>(colours[i] >> 16), static_cast<png_byte>(colours[i] >> 8),
                  static_cast<png_byte>(colours[i])};
  }
  std::vector<png_byte> packed = PackedRows(frame);
  std::array<png_bytep, ScreenHeight> rows{};
  for (int y = 0; y < ScreenHeight; ++y) rows[y] = packed.data() + y * RowBytes;

  std::string error = "out of memory";
  std::vector<std::uint8_t> bytes;
  // A flat picture packs to a few KiB: room for most at once.
  bytes.reserve(std::size_t{64} << 10);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool encoded = info && Encode(png, info, bytes, rows.data(), palette.data());
  png_destroy_write_struct(&png, &info);
  if (!encoded) return Failure{0, error};
  return bytes;
}

Result<void> WritePng(const Framebuffer& frame, const std::string& file) {
  Result<std::vector<std::uint8_t>> bytes = EncodePng(frame);
  if (!bytes) return bytes.Error();
  return WriteFileWhole(file, *bytes, {.TemporaryPrefix = ".png-"});
}
