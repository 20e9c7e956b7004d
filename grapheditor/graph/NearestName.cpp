/*
 * Suggests names for a misspelt one by counting edits between folded texts. DidYouMean scans the
 * names once, keeping the indices of those at the smallest distance so far, and EditDistance
 * measures only those whose length lets them compete.
 */
#include "grapheditor/graph/NearestName.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/system/FoldedLetters.h"

std::size_t EditDistance(std::string_view from, std::string_view to) {
  // One row of the distance table at a time: the distances of from's
  // beginnings to the beginning of to seen so far.
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
    // The cell up and to the left, saved because row[j - 1] already belongs to the new row.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

std::string DidYouMean(std::string_view typed, std::span<const std::string> names) {
  constexpr std::size_t MostEdits = 2;
  constexpr std::size_t MostNames = 5;
  const std::string folded = FoldedText(typed);
  std::vector<std::size_t> nearest;
  std::size_t best = MostEdits;
  // An empty text would lie within two edits of any name of up to two bytes, so it gets no
  // suggestion.
  for (std::size_t i = 0; i < names.size() && !folded.empty(); ++i) {
    const std::string name = FoldedText(names[i]);
    const std::size_t apart =
        name.size() > folded.size() ? name.size() - folded.size() : folded.size() - name.size();
    // Lengths that differ by more than best already cost more edits than that, so the table is
    // skipped.
    const std::size_t distance = apart > best ? best + 1 : EditDistance(folded, name);
    if (distance > best) continue;
    if (distance < best) nearest.clear();
    best = distance;
    if (nearest.size() < MostNames) nearest.push_back(i);
  }
  if (nearest.empty()) return {};
  std::string line = "Did you mean ";
  for (std::size_t k = 0; k < nearest.size(); ++k) {
    if (k > 0) line += k + 1 == nearest.size() ? " or " : ", ";
    line += names[nearest[k]];
  }
  line += "?";
  return line;
}
