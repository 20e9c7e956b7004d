/*
 * Checks the short texts built for a person exploring a graph: numbers, percentages, picture file
 * names, completed node names and the line about the origin. The tests call these functions
 * directly and compare whole strings, so a change of wording or spacing shows here. Graphs are
 * filled in by hand, with nodes numbered from 1 to NodeCount.
 */
#include <gtest/gtest.h>

#include "grapheditor/program/ExploreLoop.h"
#include "grapheditor/view/ExploreTexts.h"

TEST(PersonNumber, AsAPersonWritesThem) {
  // Fractions keep six significant digits, so 2/3 ends in a rounded 7. 1234567.5 has seven digits
  // before its point and comes out as a whole number, not in exponent form.
  const std::pair<double, const char*> cases[] = {
      {12, "12"},
      {985, "985"},
      {-2, "-2"},
      {0, "0"},
      {12.5, "12.5"},
      {2.0 / 3, "0.666667"},
      {0.0123768, "0.0123768"},
      {1234567.5, "1234568"},
      {1e20, "1e+20"},
      {-0.00001, "-1e-05"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(PersonNumber(value), text) << value;
}

TEST(PercentOf, OneDecimalSmallSharesAndNoWhole) {
  // 12 / 180 is 6.67 %, rounded to one decimal. 1 / 100000 is 0.001 %, which would read as 0.0 %
  // and so gets the "less than" form.
  EXPECT_EQ(PercentOf(12, 180), "6.7 %");
  EXPECT_EQ(PercentOf(1, 100000), "< 0.1 %");
  EXPECT_EQ(PercentOf(-2, 1), "-200.0 %");
  EXPECT_EQ(PercentOf(5, 0), "");
}

// A name stays in its folder and within a file name's length.
TEST(SavedPictureName, ProgramGraphOrigin) {
  EXPECT_EQ(SavedPictureName("treemap", "city_roads", "Lyon"), "treemap-city_roads-Lyon");
  EXPECT_EQ(SavedPictureName("treemap_heat", "", "A"), "treemap_heat-A");
  // Both slashes and the control character each become an underscore, while dots stay.
  EXPECT_EQ(SavedPictureName("treemap", "g", "../up/\x01x"), "treemap-g-.._up__x");
  const std::string name =
      SavedPictureName("treemap", std::string(200, 'g'), std::string(200, 'o'));
  // Uncut, the name would have 8 + 200 + 1 + 200 = 409 characters.
  EXPECT_EQ(name.size(), 251u);
}

TEST(CompletedNodeText, WhatTheFittingNamesShare) {
  Graph graph(20);
  graph.NodeCount = 3;
  graph.Names[1].Assign("Valence");
  graph.Names[2].Assign("Vienne");
  graph.Names[3].Assign("Lyon");
  std::vector<std::string> fitting;
  EXPECT_EQ(CompletedNodeText(graph, "L", fitting), "Lyon");
  EXPECT_EQ(fitting.size(), 1u);
  // Valence and Vienne share only their first letter, so nothing can be added to what was typed.
  EXPECT_EQ(CompletedNodeText(graph, "V", fitting), "V");
  EXPECT_EQ(fitting, (std::vector<std::string>{"Valence", "Vienne"}));
  // Case does not matter.
  EXPECT_EQ(CompletedNodeText(graph, "ly", fitting), "Lyon");
  // With several fits and nothing to add, the typed case stays; a single fit, as for "ly", takes
  // the name's own spelling.
  EXPECT_EQ(CompletedNodeText(graph, "v", fitting), "v");
  EXPECT_EQ(fitting.size(), 2u);
  EXPECT_EQ(CompletedNodeText(graph, "Q", fitting), "Q");
  EXPECT_TRUE(fitting.empty());
}

// The origin's arcs are counted to every node, the last one too.
TEST(OriginText, CountsTheOriginsArcs) {
  Graph graph(20);
  graph.NodeCount = 3;
  graph.Names[1].Assign("Valence");
  graph.Names[2].Assign("Vienne");
  graph.Names[3].Assign("Lyon");
  graph.Weights(1, 2) = 4;
  graph.Weights(1, 3) = 6;
  graph.Weights(2, 3) = 1.5;
  const auto withKeys = [](std::string text) {
    text += "   ";
    text += ExploreKeys;
    return text;
  };
  EXPECT_EQ(OriginText(graph, 1, 10), withKeys("Valence: 10 out over 2 arcs"));
  EXPECT_EQ(OriginText(graph, 2, 1.5), withKeys("Vienne: 1.5 out over 1 arc"));
  // Lyon has two incoming arcs but none going out, and only outgoing ones count.
  EXPECT_EQ(OriginText(graph, 3, 0), withKeys("no arcs from Lyon"));
}
