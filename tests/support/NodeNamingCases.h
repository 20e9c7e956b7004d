#pragma once

#include <string>
#include <vector>

// How a typed text names a node, the same for every program's origin and
// the converter's --around: the names, the text, and the node it names
// (from 1), or 0 with the line that a text fitting several names gives
// ("" when it names none) and, for one that names none, the line that
// suggests the nearest names ("" when none is near).
struct NodeNamingCase {
  std::vector<std::string> Names;
  std::string Typed;
  int Node;
  std::string SeveralLine;
  std::string Suggestion = "";
};

inline std::vector<NodeNamingCase> NodeNamingCases() {
  const std::vector<std::string> numbered = {"0", "1", "2", "3"};
  const std::vector<std::string> places = {"Lyon", "Grenoble", "2 Alpes", "+3 Vallees", "Annecy"};
  const std::vector<std::string> towns = {
      "Paris", "Parma", "Tour", "Tours", "Valjean", "Gen\xC3\xA8ve", "\xC3\x89vian", "ann", "Ann"};
  // Zürich, Kraków, Łódź, Lodz, Straße, Αθήνα, Москва.
  const std::vector<std::string> accented = {
      "Z\xC3\xBC"
      "rich",
      "Krak\xC3\xB3w",
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA",
      "Lodz",
      "Stra\xC3\x9F"
      "e",
      "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
      "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"};
  const std::vector<std::string> mmes = {"Mme Thenardier", "Mme Magloire",  "Mme Hucheloup",
                                         "Mme Victurnien", "Mme Pontmercy", "Mme Burgon"};
  return {
      // An exact name comes before a number: "1" is the node named 1.
      {numbered, "1", 2, ""},
      {numbered, "0", 1, ""},
      {numbered, "4", 4, ""},
      // Only plain digits are a number; a blank, a sign or a leading zero
      // makes the text the beginning of a name.
      {numbered, " 4 ", 0, ""},
      {places, "2", 2, ""},
      {places, "2 ", 3, ""},
      {places, " 2", 0, ""},
      {places, "+3", 4, ""},
      {places, "3", 3, ""},
      {places, "03", 0, ""},
      {places, "+5", 0, ""},
      {numbered, "5", 0, "", "Did you mean 0, 1, 2 or 3?"},
      {towns, "Tour", 3, ""},
      {towns, "Tours", 4, ""},
      {towns, "Val", 5, ""},
      {towns, "2", 2, ""},
      // The same without regard to case, in every script the font draws.
      {towns, "valjean", 5, ""},
      {towns, "VAL", 5, ""},
      {towns, "GEN\xC3\x88VE", 6, ""},
      {towns, "\xC3\xA9vi", 7, ""},
      {towns, "Ann", 9, ""},
      // The beginning of one name as typed comes before those of any case.
      {towns, "An", 9, ""},
      {towns, "ANN", 0, "ANN fits ann, Ann : type more"},
      {towns, "Par", 0, "Par fits Paris, Parma : type more"},
      {towns, "par", 0, "par fits Paris, Parma : type more"},
      {towns, "Tou", 0, "Tou fits Tour, Tours : type more"},
      {towns, "Lyon", 0, ""},
      {towns, "", 0, ""},
      {towns, "0", 0, ""},
      {towns, "-1", 0, ""},
      {mmes, "Mme", 0,
       "Mme fits Mme Thenardier, Mme Magloire, Mme Hucheloup, Mme Victurnien, Mme Pontmercy, "
       "\xE2\x80\xA6 : type more"},
      {mmes, "Mme B", 6, ""},
      {mmes, "mme p", 5, ""},
      // Then with accents folded, and the letters that have no
      // decomposition made plain (\xC5\x82 to l, \xC3\x9F to ss).
      {accented, "zurich", 1, ""},
      {accented, "Z\xC3\x9CRICH", 1, ""},
      {accented, "Krakow", 2, ""},
      {accented, "krak", 2, ""},
      {accented, "strasse", 5, ""},
      {accented, "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1", 6, ""},
      {accented, "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", 7, ""},
      // Case comes before accents: lodz is Lodz, but \xC5\x82odz fits both.
      {accented, "lodz", 4, ""},
      {accented, "\xC5\x82odz", 0,
       "\xC5\x82odz fits \xC5\x81\xC3\xB3"
       "d\xC5\xBA, Lodz : type more"},
      {accented, "zurik", 0, "",
       "Did you mean Z\xC3\xBC"
       "rich?"},
      {accented, "Lyon", 0, "", ""},
  };
}
