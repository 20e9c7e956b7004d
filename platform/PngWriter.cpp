/*
 * Packs the palette into RGB triples and passes them, with the framebuffer's bytes as indexes into
 * them, to libpng, which writes the file in one call.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/Palette.h"

bool WritePng(const Framebuffer& frame, const std::string& file, std::string& error) {
  std::array<png_byte, 3 * PaletteRgb.size()> colormap{};
  for (std::size_t i = 0; i < PaletteRgb.size(); ++i) {
    // The casts keep the low eight bits: 0x12AB34 gives 0x12, 0xAB, 0x34.
    colormap[3 * i] = static_cast<png_byte>(PaletteRgb[i] >> 16);
    colormap[3 * i + 1] = static_cast<png_byte>(PaletteRgb[i] >> 8);
    colormap[3 * i + 2] = static_cast<png_byte>(PaletteRgb[i]);
  }
  png_image image;
  // libpng needs the opaque pointer null and the flags clear before the write.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = ScreenWidth;
  image.height = ScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = PaletteRgb.size();
  const bool written = png_image_write_to_file(&image, file.c_str(), 0, frame.Pixels.data(),
                                               ScreenWidth, colormap.data()) != 0;
  if (!written) error = image.message;
  png_image_free(&image);
  return written;
}
