/*
 * Resolves typed text to a node number by trying ever looser matches and returning at the first
 * that decides. FitsOf gathers the matches for one way of comparing, first as typed and then in
 * lower case, and SeveralFit words the failure when several names share the beginning.
 */
#include "grapheditor/graph/NodeNaming.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/system/Numbers.h"
#include "platform/system/Utf8.h"

namespace {

constexpr std::size_t ListedNames = 5;

// The nodes whose name, as compared, equals the text or begins with it.
struct Fits {
  std::vector<int> Exact;
  std::vector<int> Begun;
};

// An exact match lands in Begun as well, so Begun is never smaller than Exact.
template <class Compared>
Fits FitsOf(std::span<const std::string> names, std::string_view text, Compared compared) {
  Fits fits;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto name = compared(names[i]);
    const int node = static_cast<int>(i) + 1;
    if (name == text) fits.Exact.push_back(node);
    if (name.starts_with(text)) fits.Begun.push_back(node);
  }
  return fits;
}

Failure SeveralFit(std::span<const std::string> names, std::string_view text,
                   const std::vector<int>& nodes) {
  std::string line(text);
  line += " fits ";
  for (std::size_t k = 0; k < nodes.size() && k < ListedNames; ++k) {
    if (k > 0) line += ", ";
    line += names[static_cast<std::size_t>(nodes[k]) - 1];
  }
  if (nodes.size() > ListedNames) line += ", \xE2\x80\xA6";
  line += " : type more";
  return {FitsSeveralNames, line};
}

}  // namespace

Result<int> NodeOfText(std::span<const std::string> names, std::string_view text) {
  // Every name begins with an empty text, so without this a lone node would be chosen by typing
  // nothing.
  if (text.empty()) return Failure{NamesNoNode, std::string(text) + " names no node"};
  const auto asTyped = [](const std::string& name) { return std::string_view(name); };
  const Fits typed = FitsOf(names, text, asTyped);
  // Exact names come before numbers: a node named 7 is found by that name even when it is node 2.
  if (!typed.Exact.empty()) return typed.Exact.front();
  // Only plain digits are a number: "2 " and "+3" may begin a name.
  const int most = static_cast<int>(std::min<std::size_t>(names.size(), INT_MAX));
  if (const std::optional<int> number = WholeNumberIn(text, 1, most)) return *number;
  if (typed.Begun.size() == 1) return typed.Begun.front();
  if (typed.Begun.size() > 1) return SeveralFit(names, text, typed.Begun);
  const Fits anyCase = FitsOf(names, LowerCase(text), LowerCase);
  // Several exact matches decide nothing here: paris with nodes Paris and PARIS falls through to
  // the failure that lists both.
  if (anyCase.Exact.size() == 1) return anyCase.Exact.front();
  if (anyCase.Exact.empty() && anyCase.Begun.size() == 1) return anyCase.Begun.front();
  if (anyCase.Begun.size() > 1) return SeveralFit(names, text, anyCase.Begun);
  return Failure{NamesNoNode, std::string(text) + " names no node"};
}

Result<int> NodeOfText(const Graph& graph, std::string_view text) {
  // The span only points into this vector, which must live until the call returns.
  const std::vector<std::string> names = NodeNames(graph);
  return NodeOfText(std::span<const std::string>(names), text);
}
