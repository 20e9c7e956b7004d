#pragma once

#include <string>
#include <string_view>

// The window's title once the graph and its origin are known:
// "treemap — city_roads from Lyon", or "treemap — from Lyon" for a graph
// that has no name yet (typed in and not saved). Names are the graph's
// bytes: a name that is no UTF-8 is taken as Latin-1, as the window's keys
// type it, and control characters show as '?', so the title is always
// UTF-8.
std::string WindowTitle(std::string_view program, std::string_view graphName,
                        std::string_view originName);
