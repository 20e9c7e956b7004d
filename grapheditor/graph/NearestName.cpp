#include "grapheditor/graph/NearestName.h"

#include <algorithm>
#include <numeric>

std::size_t EditDistance(std::string_view from, std::string_view to) {
  // One row of the distance table at a time: the distances of from's
  // beginnings to the beginning of to seen so far.
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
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

std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& names,
                                       std::size_t mostEdits) {
  std::optional<std::string> nearest;
  std::size_t best = mostEdits + 1;
  for (const std::string& name : names) {
    // Names that differ in length by more than the edits allowed are never
    // near enough, and cost nothing to pass over.
    const std::size_t apart =
        name.size() > typed.size() ? name.size() - typed.size() : typed.size() - name.size();
    if (apart >= best) continue;
    const std::size_t distance = EditDistance(typed, name);
    if (distance == 0 || distance >= best) continue;
    best = distance;
    nearest = name;
  }
  return nearest;
}
