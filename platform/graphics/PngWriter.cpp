#include "platform/graphics/PngWriter.h"

#include <libdeflate.h>

#include <array>
#include <memory>
#include <string_view>

#include "platform/graphics/Palette.h"
#include "platform/system/OutputFile.h"

namespace {

constexpr std::size_t RowBytes = ScreenWidth / 2;
// Each row of the image data starts with its filter byte.
constexpr std::size_t ImageBytes = (RowBytes + 1) * ScreenHeight;

struct FreeCompressor {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// A chunk whose data, already in place after its length and type, ends at
// the end of bytes: its length goes in front and its CRC after it.
void CloseChunk(std::vector<std::uint8_t>& bytes, std::size_t start) {
  const std::size_t length = bytes.size() - start - 8;
  for (int i = 0; i < 4; ++i) {
    bytes[start + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  }
  AppendBigEndian(bytes, libdeflate_crc32(0, bytes.data() + start + 4, length + 4));
}

std::size_t OpenChunk(std::vector<std::uint8_t>& bytes, std::string_view type) {
  const std::size_t start = bytes.size();
  bytes.insert(bytes.end(), 4, 0);
  bytes.insert(bytes.end(), type.begin(), type.end());
  return start;
}

// Two pixels a byte, the left one in the high half, as a 4-bit PNG row has
// them, after each row's filter byte 0: flat colours and 8-pixel patterns
// repeat within a few rows, which the deflate finds without row filters.
// Every byte is written, so none is cleared first.
void PackRows(const Framebuffer& frame, std::uint8_t* image) {
  const std::uint8_t* pixels = frame.Pixels.data();
  for (int y = 0; y < ScreenHeight; ++y) {
    *image++ = 0;
    for (std::size_t x = 0; x < RowBytes; ++x, pixels += 2) {
      *image++ = static_cast<std::uint8_t>(((pixels[0] & 15) << 4) | (pixels[1] & 15));
    }
  }
}

// The compressor and the buffers of one encode, kept for the next: a
// program that writes pictures again (explore's saves, the benchmarks)
// reuses their pages instead of having the heap given back and faulted in
// again each time. They hold nothing from one picture that the next reads.
struct Scratch {
  std::unique_ptr<libdeflate_compressor, FreeCompressor> Compressor{libdeflate_alloc_compressor(1)};
  std::size_t Bound = Compressor ? libdeflate_zlib_compress_bound(Compressor.get(), ImageBytes) : 0;
  std::unique_ptr<std::uint8_t[]> Image{new std::uint8_t[ImageBytes]};
  std::unique_ptr<std::uint8_t[]> Data{new std::uint8_t[Bound]};
};

Scratch& EncoderScratch() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace

// The file is the signature, the header, the palette, one chunk of image
// data and the end: nothing a reader needs beyond them. libdeflate's
// fastest level packs every program's picture smaller than zlib's fastest
// and in about half its instructions.
Result<std::vector<std::uint8_t>> EncodePng(const Framebuffer& frame) {
  Scratch& scratch = EncoderScratch();
  if (!scratch.Compressor) return Failure{0, "out of memory"};
  PackRows(frame, scratch.Image.get());
  // Packed apart and copied in, which costs less than clearing the room
  // for the worst case among the file's bytes.
  const std::size_t packed = libdeflate_zlib_compress(
      scratch.Compressor.get(), scratch.Image.get(), ImageBytes, scratch.Data.get(), scratch.Bound);
  if (packed == 0) return Failure{0, "the picture does not compress"};
  const std::uint8_t* data = scratch.Data.get();

  constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> bytes;
  // The signature, the header, the palette, the data and the end.
  bytes.reserve(Signature.size() + 25 + 60 + 12 + packed + 12);
  bytes.assign(Signature.begin(), Signature.end());

  std::size_t chunk = OpenChunk(bytes, "IHDR");
  AppendBigEndian(bytes, ScreenWidth);
  AppendBigEndian(bytes, ScreenHeight);
  // 4 bits a pixel, palette colours, deflate, filters by row, no interlace.
  bytes.insert(bytes.end(), {4, 3, 0, 0, 0});
  CloseChunk(bytes, chunk);

  chunk = OpenChunk(bytes, "PLTE");
  for (const std::uint32_t colour : frame.Colours) {
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                  static_cast<std::uint8_t>(colour)});
  }
  CloseChunk(bytes, chunk);

  chunk = OpenChunk(bytes, "IDAT");
  bytes.insert(bytes.end(), data, data + packed);
  CloseChunk(bytes, chunk);

  CloseChunk(bytes, OpenChunk(bytes, "IEND"));
  return bytes;
}

Result<void> WritePng(const Framebuffer& frame, const std::string& file) {
  Result<std::vector<std::uint8_t>> bytes = EncodePng(frame);
  if (!bytes) return bytes.Error();
  return WriteFileWhole(file, *bytes, {.TemporaryPrefix = ".png-"});
}
