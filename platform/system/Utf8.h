#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names are bytes. Those that are valid UTF-8 are text of characters, drawn
// and measured character by character; any other name is drawn and measured
// byte by byte, so that every ASCII name stays as it always was.

bool IsValidUtf8(std::string_view text);

// The longest beginning of the text of at most maxBytes bytes that ends on
// a character boundary when the text is valid UTF-8 (any beginning else).
std::size_t CutAtCharacter(std::string_view text, std::size_t maxBytes);

// The characters of valid UTF-8 text, one code point each. Only for text
// that IsValidUtf8 accepts.
std::u32string CodePoints(std::string_view text);

// The character's UTF-8 bytes appended to the text.
void AppendUtf8(std::string& text, char32_t character);

// The text with its capital letters made small, so that two texts that
// differ only in case compare equal: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters when the text is valid UTF-8, ASCII letters
// alone else.
std::string LowerCase(std::string_view text);
