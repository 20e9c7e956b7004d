/*
 * Holds the texts expected of seven programs, for use as parameters of GoogleTest tests.
 * TreemapWords and ProbeWords take a program name because several programs share each wording,
 * while Treemap80Words serves one program. AllPrograms lists an entry for each program and
 * OnePerWording an entry for each builder; PrintTo and ProgramName both identify an entry by its
 * Program.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The texts that one program words its own way, character for character.
struct ProgramWords {
  std::string Program;
  std::size_t RecordSize;
  // The builders fill these by position. All are strings, so two values in the wrong order still
  // compile and only show up as wrong texts.
  std::string EnterNames, CandidateQuestion, ChosenNode, LinkWith, WeightBetween, ArcsAssociated,
      NameOfGraph, SavedAs, ModifyQuestion, RenamePrompt, ChooseLine, ArcNodePrompt, LinkedWith,
      WeightOfArcs, ArcChoice;
  // GoogleTest finds this by argument-dependent lookup and prints the program's name for a
  // parameter instead of its bytes.
  friend void PrintTo(const ProgramWords& w, std::ostream* out) { *out << w.Program; }
};

// Differs from SeeOnceAgain by a single word. The builders use the pair for RenamePrompt and
// ArcNodePrompt, and which goes where depends on the program.
inline const std::string SeeAgain =
    "Number of the node to modify (RETURN to quit, 0 to see again) :";
inline const std::string SeeOnceAgain =
    "Number of the node to modify (RETURN to quit, 0 to see once again) :";

// Both prompts are SeeAgain here. Blanks at the start or end of a text belong to it and must be
// kept.
inline ProgramWords TreemapWords(const std::string& program) {
  return {program,
          7640,
          " Enter the name of the nodes please.",
          "Is this node among the following nodes ? (Y/N)",
          "Enter the chosen node :",
          "Link with ",
          "       Weight of the link between ",
          "Now enter the arcs associated with node ",
          "Name of the graph : ",
          "graph saved as ",
          "Modify the (N)ames of the nodes or the (L)inks between nodes ?",
          SeeAgain,
          "Choose the node to modify :",
          SeeAgain,
          "Here are the nodes linked with ",
          " and the weight of these arcs",
          "Enter the number of the link to modify"};
}

// RenamePrompt has the longer wording and ArcNodePrompt the shorter, the reverse of ProbeWords.
// The record size differs from the 7640 of the other two builders.
inline ProgramWords Treemap80Words() {
  return {"treemap80",
          59360,
          " Enter the name of the nodes please.",
          "Is this node present among the following nodes ? (Y/N)",
          "Enter the chosen node :",
          "Arc with ",
          "       Weight of the arc between ",
          "Now enter the links associated with node ",
          "Name of the graph : ",
          "graph saved as ",
          "Modify the (N)ames of the nodes or the (L)inks between nodes ?",
          SeeOnceAgain,
          "Choose the node to modify :",
          SeeAgain,
          "Here are the nodes linked to ",
          " and the weight of these links",
          "Enter the number of the arc to modify"};
}

// Small differences count: "names" is plural in the first text, "Graph saved as" has a capital,
// and the last text asks for a name, not a number.
inline ProgramWords ProbeWords(const std::string& program) {
  return {program,
          7640,
          " Enter the names of the nodes please.",
          "Is this node present among the following nodes ? (Y/N)",
          "Enter the node you chose :",
          "Link with ",
          "       Weight of the arc between ",
          "Now enter the arcs associated with node ",
          "Name of your graph : ",
          "Graph saved as ",
          "Modify the (N)ames of the nodes or the (L)inks among the nodes ?",
          SeeAgain,
          "Choose a node to modify :",
          SeeOnceAgain,
          "Here are the nodes linked with ",
          " and the weight of these arcs",
          "Enter the name of the link to modify"};
}

inline std::vector<ProgramWords> AllPrograms() {
  return {TreemapWords("treemap"),        Treemap80Words(),
          TreemapWords("treemap_plain"),  TreemapWords("treemap_heat"),
          TreemapWords("treemap_relief"), ProbeWords("treemap_probe6"),
          ProbeWords("treemap_probe3")};
}

// One program stands for all that share its builder, for checks that depend on the wording alone.
inline std::vector<ProgramWords> OnePerWording() {
  return {TreemapWords("treemap"), Treemap80Words(), ProbeWords("treemap_probe6")};
}

// GoogleTest needs distinct names within a suite, so no two entries of one list may share a
// Program.
inline std::string ProgramName(const testing::TestParamInfo<ProgramWords>& info) {
  return info.param.Program;
}
