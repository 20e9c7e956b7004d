#pragma once

#include <string>

#include "ProgramWords.h"

// Scripts typed into the programs, and the transcripts they must give, for
// the graph of three cities used by the whole-program tests.

inline std::string MenuText(const std::string& dir) {
  return "(N)ew graph\n(M)odify or load a graph in " + dir + "\n(C)ontinue\n";
}

// Paris, Parma, Lyon: Paris to Parma 2 (through the candidate lookup),
// Paris to Lyon 3, Parma to Lyon 1.5, saved as cities.
inline const std::string NewCitiesScript =
    "n3\nParis\nParma\nLyon\nn"
    "par\nParxyz\nnPar\nyParma\n2\nLyon\n3\n\n"
    "Lyon\n1.5\n\n"
    "\n"
    "ycities\nk";

inline std::string SavedText(const ProgramWords& w, const std::string& file) {
  return "\n" + w.NameOfGraph + "\n      " + w.SavedAs + file + "\n";
}

inline std::string NewCitiesText(const ProgramWords& w, const std::string& dir) {
  auto linkWith = [&](const std::string& from) { return w.LinkWith + from + "   : "; };
  auto weight = [&](const std::string& from, const std::string& to) {
    return w.WeightBetween + from + " and " + to + "  : ";
  };
  const std::string candidates = w.CandidateQuestion + "\nParis     Parma     ";
  return MenuText(dir) + "n\n" + "Number of nodes : \n" + w.EnterNames + "\n" +
         "\n 1th node : \n 2th node : \n 3th node : \n\n" + "\n" +
         "Do you want the arcs to be symetric ? (Y/N)\nn\n" + "\n\n" + w.ArcsAssociated +
         "Paris please.\n" + linkWith("Paris") + "\nUnknown node !\n" + linkWith("Paris") +
         candidates + "\nUnknown node !\n" + linkWith("Paris") + candidates + "\n" + w.ChosenNode +
         weight("Paris", "Parma") + linkWith("Paris") + weight("Paris", "Lyon") +
         linkWith("Paris") + "\n\n" + w.ArcsAssociated + "Parma please.\n" + linkWith("Parma") +
         weight("Parma", "Lyon") + linkWith("Parma") + "\n\n" + w.ArcsAssociated +
         "Lyon please.\n" + linkWith("Lyon") + "\n" + " Save in " + dir + " ? (Y/N)\n" +
         SavedText(w, dir + "cities.gra");
}

inline std::string LoadedText(const std::string& file) {
  return "\nName of the graph to load : \n      name : " + file + "\n Graph " + file + " loaded.\n";
}
