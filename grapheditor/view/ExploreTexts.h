#pragma once

#include <string>
#include <string_view>

#include "grapheditor/graph/Graph.h"

// A number as a person writes it: whole numbers without a point, others
// with up to six significant digits and no trailing zeros, a minus sign
// for negatives; exponents only far from 1.
std::string PersonNumber(double value);

// part / whole as a percentage with one decimal ("6.7 %"), "< 0.1 %" for a
// share too small to show; empty when whole is 0.
std::string PercentOf(double part, double whole);

// The longest name the bar shows whole, in characters; longer ones end in
// '~'. A name that reads as a number (nodes named 0, 1, 2, ...) is shown in
// quotes, “12”, so that it is not taken for a weight or a share beside it.
inline constexpr int BarNameColumns = 32;
std::string BarName(std::string_view name);
// The name whole, in quotes when it reads as a number, for the texts that
// name one node only (its legend row, its blocks found), where a tooltip
// shows it in full.
std::string WholeBarName(std::string_view name);

// The node's name as the bar shows it.
std::string BarNameOf(const Graph& graph, int node);

// The keys of explore mode, as the bar lists them over nothing.
// The rest are listed by ?.
inline constexpr std::string_view ExploreKeys = "Backspace: back  Home: first  ?: keys  q: quit";

// Over nothing: the origin, its outgoing total and the keys; or, for an
// origin without arcs, that it has none.
std::string OriginText(const Graph& graph, int origin, double outgoingTotal);
