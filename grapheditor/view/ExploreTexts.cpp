/*
 * Puts the numbers, shares and node names of the explore bar into short text. OriginText joins the
 * pieces: it counts the origin's arcs in the graph's weights, takes the name through BarNameOf and
 * BarName, and formats the total handed to it with PersonNumber. BarName and WholeBarName share
 * one test for names that look like numbers, so both quote the same ones. The functions keep no
 * state and can be called in any order.
 */
#include "grapheditor/view/ExploreTexts.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/TextFit.h"
#include "platform/system/Utf8.h"

std::string PersonNumber(double value) {
  // NaN is the one value unequal to itself, so it gives "?".
  if (!std::isfinite(value)) return value != value ? "?" : value > 0 ? "huge" : "-huge";
  if (value == 0) return "0";
  char text[64];
  const double size = std::fabs(value);
  if (size >= 1e15 || size < 1e-4) {
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
  }
  if (value == std::trunc(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // Six significant digits, then the zeros at the end dropped.
  const int decimals = std::max(0, 5 - static_cast<int>(std::floor(std::log10(size))));
  // 1234.5 has a log10 floor of 3, so 2 decimals give "1234.50"; 0.0123 has -2, so 7 give
  // "0.0123000".
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Without a point the zeros count: 1234570.4 prints as "1234570" and must not shrink to
  // "123457".
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::string PercentOf(double part, double whole) {
  if (whole == 0 || !std::isfinite(part / whole)) return {};
  const double percent = part / whole * 100.0;
  // One decimal would round such a share to 0.0 and make it look like none.
  if (percent != 0 && std::fabs(percent) < 0.05) return percent < 0 ? "> -0.1 %" : "< 0.1 %";
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %%", percent);
  return text;
}

namespace {

// Digits, with signs, points, commas or blanks at most.
bool ReadsAsNumber(std::string_view name) {
  bool digit = false;
  for (const char c : name) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '-' && c != '+' && c != '.' && c != ',' && c != ' ') {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::string BarName(std::string_view name) {
  if (ReadsAsNumber(name)) {
    // The quotes take two of the columns.
    const std::size_t room = BarNameColumns - 2;
    // Bytes equal columns here, since ReadsAsNumber lets through ASCII characters only.
    if (name.size() <= room) return WholeBarName(name);
    std::string quoted = "\u201c";
    // 29 characters, the '~' and two quotes make the 32 columns.
    quoted += name.substr(0, room - 1);
    quoted += "~\u201d";
    return quoted;
  }
  if (TextColumns(name) <= BarNameColumns) return std::string(name);
  // One column is left for the '~'.
  std::string_view cut = name;
  while (TextColumns(cut) > BarNameColumns - 1) {
    cut = cut.substr(0, CutAtCharacter(cut, cut.size() - 1));
  }
  std::string shown(cut);
  shown += '~';
  return shown;
}

std::string WholeBarName(std::string_view name) {
  if (!ReadsAsNumber(name)) return std::string(name);
  std::string quoted = "\u201c";
  quoted += name;
  quoted += "\u201d";
  return quoted;
}

std::string BarNameOf(const Graph& graph, int node) {
  return BarName(graph.Names[static_cast<std::size_t>(node)].Text());
}

std::string OriginText(const Graph& graph, int origin, double outgoingTotal) {
  int arcs = 0;
  for (int j = 1; j <= graph.NodeCount; ++j) {
    // An arc from the origin to itself counts too.
    if (graph.Weights(origin, j) != 0) ++arcs;
  }
  const std::string name = BarNameOf(graph, origin);
  std::string text;
  if (arcs == 0) {
    text = "no arcs from " + name;
  } else {
    text = name + ": " + PersonNumber(outgoingTotal) + " out over " + std::to_string(arcs) +
           (arcs == 1 ? " arc" : " arcs");
  }
  text += "   ";
  text += ExploreKeys;
  return text;
}
