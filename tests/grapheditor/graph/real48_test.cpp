/*
 * Checks the conversion between a double and a 6-byte real in both directions, and RoundToReal48,
 * which gives the nearest value such a real can hold. Known values fix the bytes, random bytes
 * check the round trip, and the rest covers ties, the ends of the range and the inputs that have
 * no encoding and give std::nullopt.
 */
#include "grapheditor/graph/Real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct ByteExample {
  double Value;
  Real48 Bytes;
};

const ByteExample ByteExamples[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},     {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},    {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
    {20.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x20}},    {80.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {10000.0, {0x8E, 0x00, 0x00, 0x00, 0x40, 0x1C}},
};

TEST(Real48, EncodesAndDecodesTheByteExamples) {
  for (const ByteExample& example : ByteExamples) {
    SCOPED_TRACE(example.Value);
    EXPECT_EQ(EncodeReal48(example.Value), example.Bytes);
    EXPECT_EQ(DecodeReal48(example.Bytes), example.Value);
  }
}

TEST(Real48, ExponentZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(DecodeReal48({0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
}

TEST(Real48, NegativeZeroEncodesAsSixZeroBytes) { EXPECT_EQ(EncodeReal48(-0.0), (Real48{})); }

TEST(Real48, EveryEncodingDecodesAndEncodesBackBitForBit) {
  // The fixed seed gives the same patterns on every run, so a failure can be repeated.
  std::mt19937_64 random(48);
  for (int i = 0; i < 20000; ++i) {
    Real48 bytes;
    const std::uint64_t bits = random();
    for (int b = 0; b < 6; ++b) bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    // A zero first byte decodes to 0.0 whatever follows, and 0.0 encodes as six zero bytes, so
    // such patterns cannot come back bit for bit.
    if (bytes[0] == 0) continue;
    const double value = DecodeReal48(bytes);
    ASSERT_EQ(EncodeReal48(value), bytes) << value;
  }
}

TEST(Real48, RoundsToNearestWithTiesToEven) {
  // Near 1 one step of the 6-byte real is 2^-39.
  const double step = std::ldexp(1.0, -39);
  EXPECT_EQ(RoundToReal48(1.0 + step * 0.25), 1.0);
  EXPECT_EQ(RoundToReal48(1.0 + step * 0.75), 1.0 + step);
  EXPECT_EQ(RoundToReal48(1.0 + step * 0.5), 1.0);
  // One and a half steps is a tie between 1 and 2 and goes up to the even 2, while the half step
  // above goes down to the even 0.
  EXPECT_EQ(RoundToReal48(1.0 + step * 1.5), 1.0 + 2 * step);
  EXPECT_EQ(RoundToReal48(-(1.0 + step * 1.5)), -(1.0 + 2 * step));
  // Rounding up out of the mantissa carries into the exponent.
  EXPECT_EQ(RoundToReal48(2.0 - step * 0.25), 2.0);
  EXPECT_EQ(EncodeReal48(2.0 - step * 0.25), (Real48{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, DecimalFractionsLandOnTheNearestValue) {
  // 0.1 is not a 6-byte value; the nearest one is within half a step.
  const double rounded = *RoundToReal48(0.1);
  // 0.1 lies between 2^-4 and 2^-3, where one step is 2^-4 * 2^-39 = 2^-43, so half a step is
  // 2^-44.
  EXPECT_LE(std::fabs(rounded - 0.1), std::ldexp(1.0, -4 - 40));
  EXPECT_EQ(RoundToReal48(rounded), rounded);
}

TEST(Real48, RangeLimits) {
  // This is 2^40 - 1 scaled by 2^87, just under 2^127 or about 1.7e38.
  const double largest = std::ldexp(std::ldexp(1.0, 40) - 1, 126 - 39);
  const double smallest = std::ldexp(1.0, -128);
  EXPECT_EQ(RoundToReal48(largest), largest);
  EXPECT_EQ(EncodeReal48(largest), (Real48{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(RoundToReal48(-largest), -largest);
  // The very next double above the largest value is refused, not rounded back down to it.
  EXPECT_EQ(EncodeReal48(std::nextafter(largest, INFINITY)), std::nullopt);
  EXPECT_EQ(EncodeReal48(1e300), std::nullopt);
  EXPECT_EQ(EncodeReal48(-1e39), std::nullopt);
  EXPECT_EQ(RoundToReal48(smallest), smallest);
  EXPECT_EQ(EncodeReal48(smallest), (Real48{0x01, 0, 0, 0, 0, 0}));
  // Too small a value becomes 0 instead of failing, even this one, which lies far nearer to
  // smallest than to 0.
  EXPECT_EQ(RoundToReal48(std::nextafter(smallest, 0.0)), 0.0);
  EXPECT_EQ(RoundToReal48(-1e-300), 0.0);
  EXPECT_EQ(RoundToReal48(std::numeric_limits<double>::denorm_min()), 0.0);
}

TEST(Real48, NoValueForNanOrInfinity) {
  EXPECT_EQ(EncodeReal48(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(EncodeReal48(INFINITY), std::nullopt);
  EXPECT_EQ(EncodeReal48(-INFINITY), std::nullopt);
}

}  // namespace
