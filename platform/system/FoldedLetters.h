#pragma once

#include <span>
#include <string>
#include <string_view>

// A character and what it folds to for finding a typed name: without case
// and without accents, in UTF-8 ("Ł" to "l", "ß" to "ss", a combining mark
// to nothing).
struct FoldedLetter {
  char32_t Character;
  // Ended by a NUL. Held in the entry rather than pointed at, so that the
  // table is read-only data the program maps as it is, with nothing for the
  // loader to relocate at every start.
  char Folded[8];
};

// Every character of the Basic Multilingual Plane that folds to something
// else, in increasing order of character. Made from Unicode's data by
// scripts/make-name-folding.py.
std::span<const FoldedLetter> FoldedLetters();

// The text folded character by character, so that "Łódź", "lodz" and
// "LODZ" compare equal. A text that is not valid UTF-8 has its ASCII
// letters made small, and nothing else changed.
std::string FoldedText(std::string_view text);
