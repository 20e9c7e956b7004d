/*
 * Chooses which edge attribute gives the arcs their weight. A reader calls SeeAttribute for the
 * attributes of its edges, building a list in first-seen order, and passes the finished list to
 * WeightAttribute. The choice must wait for that whole pass, since a late value can still make an
 * attribute non-numeric.
 */
#include "interchange/EdgeAttributes.h"

#include <algorithm>

Result<std::string> WeightAttribute(const std::vector<EdgeAttribute>& seen, std::string_view wanted,
                                    std::string_view label, EdgeList& graph) {
  const auto named = [&](std::string_view name) {
    return std::find_if(seen.begin(), seen.end(),
                        [&](const EdgeAttribute& each) { return each.Name == name; });
  };
  if (!wanted.empty()) {
    if (named(wanted) == seen.end()) {
      return FailureAt(label, {},
                       "no edge has an attribute " + QuotedName(wanted) + " for --weight");
    }
    return std::string(wanted);
  }
  // Numeric is not looked at here: "weight" is chosen even when some value is no number, so the
  // bad value meets the reader's own check.
  if (named("weight") != seen.end()) return std::string("weight");
  const auto numeric = std::find_if(seen.begin(), seen.end(),
                                    [](const EdgeAttribute& each) { return each.Numeric; });
  if (numeric == seen.end()) return std::string();
  graph.Notes.push_back(MessageAt(label, {},
                                  "the arcs weigh their edge attribute " +
                                      QuotedName(numeric->Name) +
                                      ", the first that is a number (--weight chooses another)"));
  return numeric->Name;
}

void SeeAttribute(std::vector<EdgeAttribute>& seen, std::string_view name, bool numeric) {
  const auto found = std::find_if(seen.begin(), seen.end(),
                                  [&](const EdgeAttribute& each) { return each.Name == name; });
  if (found == seen.end()) {
    seen.push_back({std::string(name), numeric});
  } else if (!numeric) {
    // One such value settles it: 3, x, 5 leaves Numeric false, as nothing sets it back.
    found->Numeric = false;
  }
}
