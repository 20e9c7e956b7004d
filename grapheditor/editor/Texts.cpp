/*
 * Keeps one constant table of prompts for each wording and hands out the table that fits. A
 * dialogue takes its table from TextsFor and reads the prompts by field, so its own code need not
 * test the wording for them. The tables and the literals they view last for the whole run, so the
 * reference stays valid.
 */
#include "grapheditor/editor/Texts.h"

namespace {

// The two versions of this prompt differ only in "again" and "once again"; the tables below
// combine them differently.
constexpr std::string_view SeeAgain =
    "Number of the node to modify (RETURN to quit, 0 to see again) :";
constexpr std::string_view SeeOnceAgain =
    "Number of the node to modify (RETURN to quit, 0 to see once again) :";

// The initialisers must stand in the order of the fields in DialogueTexts. A field left out would
// still compile and give an empty prompt.
constexpr DialogueTexts TreemapTexts{
    .EnterNamesHeading = " Enter the name of the nodes please.",
    .CandidateQuestion = "Is this node among the following nodes ? (Y/N)",
    .ChosenNodePrompt = "Enter the chosen node :",
    .LinkWith = "Link with ",
    .WeightBetween = "       Weight of the link between ",
    .ArcsAssociatedWith = "Now enter the arcs associated with node ",
    .ModifyQuestion = "Modify the (N)ames of the nodes or the (L)inks between nodes ?",
    .RenameNumberPrompt = SeeAgain,
    .ChooseNodeLine = "Choose the node to modify :",
    .ArcNodeNumberPrompt = SeeAgain,
    .NodesLinkedWith = "Here are the nodes linked with ",
    .WeightOfTheseArcs = " and the weight of these arcs",
    .ArcChoicePrompt = "Enter the number of the link to modify",
};

// Renaming uses the "once again" prompt and the arc dialogue the shorter one.
constexpr DialogueTexts Treemap80Texts{
    .EnterNamesHeading = " Enter the name of the nodes please.",
    .CandidateQuestion = "Is this node present among the following nodes ? (Y/N)",
    .ChosenNodePrompt = "Enter the chosen node :",
    .LinkWith = "Arc with ",
    .WeightBetween = "       Weight of the arc between ",
    .ArcsAssociatedWith = "Now enter the links associated with node ",
    .ModifyQuestion = "Modify the (N)ames of the nodes or the (L)inks between nodes ?",
    .RenameNumberPrompt = SeeOnceAgain,
    .ChooseNodeLine = "Choose the node to modify :",
    .ArcNodeNumberPrompt = SeeAgain,
    .NodesLinkedWith = "Here are the nodes linked to ",
    .WeightOfTheseArcs = " and the weight of these links",
    .ArcChoicePrompt = "Enter the number of the arc to modify",
};

// The two number prompts are the other way round from Treemap80Texts.
constexpr DialogueTexts ProbeTexts{
    .EnterNamesHeading = " Enter the names of the nodes please.",
    .CandidateQuestion = "Is this node present among the following nodes ? (Y/N)",
    .ChosenNodePrompt = "Enter the node you chose :",
    .LinkWith = "Link with ",
    .WeightBetween = "       Weight of the arc between ",
    .ArcsAssociatedWith = "Now enter the arcs associated with node ",
    .ModifyQuestion = "Modify the (N)ames of the nodes or the (L)inks among the nodes ?",
    .RenameNumberPrompt = SeeAgain,
    .ChooseNodeLine = "Choose a node to modify :",
    .ArcNodeNumberPrompt = SeeOnceAgain,
    .NodesLinkedWith = "Here are the nodes linked with ",
    .WeightOfTheseArcs = " and the weight of these arcs",
    .ArcChoicePrompt = "Enter the name of the link to modify",
};

}  // namespace

// Treemap leaves the switch for the last return, which also gives a value outside the enum a valid
// table.
const DialogueTexts& TextsFor(Wording wording) {
  switch (wording) {
    case Wording::Treemap80:
      return Treemap80Texts;
    case Wording::Probe:
      return ProbeTexts;
    case Wording::Treemap:
      break;
  }
  return TreemapTexts;
}
