#include "grapheditor/graph/Real48.h"

#include <cmath>

namespace {

constexpr int Bias = 129;
constexpr int MantissaBits = 39;
constexpr std::uint64_t HiddenBit = std::uint64_t{1} << MantissaBits;

}  // namespace

double DecodeReal48(const Real48& bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  // 40 significant bits fit a double's 53 exactly, and so does the scale.
  const double magnitude =
      std::ldexp(static_cast<double>(HiddenBit | mantissa), bytes[0] - Bias - MantissaBits);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

std::optional<Real48> EncodeReal48(double value) {
  if (!std::isfinite(value) || std::fabs(value) > LargestReal48) return std::nullopt;
  Real48 bytes{};
  // No 6-byte value lies below 2^-128 but zero.
  if (std::fabs(value) < SmallestReal48) return bytes;
  int exponent = 0;
  // magnitude = fraction * 2^exponent with fraction in [0.5, 1).
  const double fraction = std::frexp(std::fabs(value), &exponent);
  int biased = exponent - 1 + Bias;
  // The 40-bit significand, rounded to nearest with ties to even (the
  // default rounding mode of nearbyint).
  auto significand =
      static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, MantissaBits + 1)));
  if (significand == 2 * HiddenBit) {
    significand = HiddenBit;
    ++biased;
  }
  const std::uint64_t mantissa = significand - HiddenBit;
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 4; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
  bytes[5] = static_cast<std::uint8_t>((mantissa >> 32) & 0x7F);
  if (value < 0) bytes[5] |= 0x80;
  return bytes;
}

std::optional<double> RoundToReal48(double value) {
  const std::optional<Real48> bytes = EncodeReal48(value);
  if (!bytes) return std::nullopt;
  return DecodeReal48(*bytes);
}
