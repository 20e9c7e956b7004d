#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The 6-byte real of the graph file: byte 0 the biased exponent (0 means
// zero), bytes 1 to 4 and the low 7 bits of byte 5 the 39-bit mantissa,
// least significant byte first, bit 7 of byte 5 the sign.
using Real48 = std::array<std::uint8_t, 6>;

// 2^126 * (2 - 2^-39): exponent byte 255, every mantissa bit set.
inline constexpr double LargestReal48 = 0x1.fffffffffep+126;
// 2^-128: exponent byte 1, no mantissa bits.
inline constexpr double SmallestReal48 = 0x1p-128;

// Exact: every 6-byte value is an IEEE double.
double DecodeReal48(const Real48& bytes);
// Rounds to the nearest 6-byte value (ties to even). nullopt when the
// magnitude lies above the largest 6-byte value, or for nan and infinities;
// magnitudes below the smallest become 0.
std::optional<Real48> EncodeReal48(double value);
// The double that EncodeReal48 then DecodeReal48 gives.
std::optional<double> RoundToReal48(double value);

// The range of the 6-byte real, in words for messages.
inline constexpr char Real48RangeText[] = "up to about 1.7e38 either way";
