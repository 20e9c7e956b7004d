/*
 * Checks, cuts, decodes, lowercases and encodes UTF-8 without any shared state. SequenceLength
 * holds the rules of well-formed text, and both the validity check and the decoder step through a
 * text by the lengths it gives. LowerCase validates first, then decodes, maps each character and
 * encodes it again; invalid text takes a bytewise path instead.
 */
#include "platform/system/Utf8.h"

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when none
// begins there (RFC 3629: no overlong forms, no surrogates, at most
// U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These bounds are for the second byte alone. After 0xE0 or 0xF0 a lower one would make an
  // overlong form, after 0xED a higher one a surrogate, and after 0xF4 a higher one a value beyond
  // U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a truncated
  // sequence.
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// The small letter of a capital, for the scripts the font draws; any other
// character stays as it is.
char32_t SmallLetter(char32_t c) {
  // In these ranges capital and small letter alternate, so capitals sit at even distances from
  // first: 0x139 gives 0x13A, while 0x13A stays.
  const auto evenCapital = [&](char32_t first, char32_t last) {
    return c >= first && c <= last && (c - first) % 2 == 0;
  };
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  if (evenCapital(0x100, 0x12F) || evenCapital(0x132, 0x137) || evenCapital(0x139, 0x148) ||
      evenCapital(0x14A, 0x177) || evenCapital(0x179, 0x17E)) {
    return c + 1;
  }
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  // The final sigma is the same letter as the sigma.
  if (c == 0x3C2) return 0x3C3;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c == 0x4C0) return 0x4CF;
  if (evenCapital(0x460, 0x481) || evenCapital(0x48A, 0x4BF) || evenCapital(0x4C1, 0x4CE) ||
      evenCapital(0x4D0, 0x52F)) {
    return c + 1;
  }
  return c;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t CutAtCharacter(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  if (!IsValidUtf8(text)) return maxBytes;
  // text[cut] is the first byte left out; while it is a continuation byte, the cut would split a
  // character. With C3 A9 and maxBytes 1, the cut moves back to 0.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    // A valid lead byte keeps 7, 5, 4 or 3 bits of the character.
    char32_t c = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    characters += c;
    // An invalid byte has length 0 and must still advance the loop, or it would never end.
    i += length == 0 ? 1 : length;
  }
  return characters;
}

std::string LowerCase(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  if (!IsValidUtf8(text)) {
    for (const char c : text) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
    return lower;
  }
  // The result can be shorter than the text: U+0130 takes two bytes, its small i one.
  for (const char32_t c : CodePoints(text)) AppendUtf8(lower, SmallLetter(c));
  return lower;
}

void AppendUtf8(std::string& text, char32_t c) {
  const auto add = [&](unsigned value) { text += static_cast<char>(value); };
  // Taking the shortest form that holds the character avoids the overlong forms that
  // SequenceLength refuses.
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    add(0xC0 | (c >> 6));
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | (c >> 12));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | (c >> 18));
    add(0x80 | ((c >> 12) & 0x3F));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  }
}
