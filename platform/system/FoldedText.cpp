/*
 * Folds text by a binary search of the sorted folding table for each code point.
 */
#include <algorithm>

#include "platform/system/FoldedLetters.h"
#include "platform/system/Utf8.h"

std::string FoldedText(std::string_view text) {
  if (!IsValidUtf8(text)) return LowerCase(text);
  const std::span<const FoldedLetter> letters = FoldedLetters();
  std::string folded;
  folded.reserve(text.size());
  for (const char32_t c : CodePoints(text)) {
    const auto found = std::lower_bound(
        letters.begin(), letters.end(), c,
        [](const FoldedLetter& letter, char32_t wanted) { return letter.Character < wanted; });
    // The search gives the first entry not below c, which may be a later character or the end;
    // then c has no folding and is kept as it is.
    if (found != letters.end() && found->Character == c) {
      folded += found->Folded;
    } else {
      AppendUtf8(folded, c);
    }
  }
  return folded;
}
