#pragma once

#include <string_view>

#include "grapheditor/editor/Wording.h"

// The prompts of the new-graph and modify dialogues that are worded
// differently from one program to another; the behaviour is the same.
struct DialogueTexts {
  std::string_view EnterNamesHeading;
  std::string_view CandidateQuestion;
  std::string_view ChosenNodePrompt;
  std::string_view LinkWith;
  std::string_view WeightBetween;
  std::string_view ArcsAssociatedWith;

  std::string_view ModifyQuestion;
  std::string_view RenameNumberPrompt;
  std::string_view ChooseNodeLine;
  std::string_view ArcNodeNumberPrompt;
  std::string_view NodesLinkedWith;
  std::string_view WeightOfTheseArcs;
  std::string_view ArcChoicePrompt;
};

const DialogueTexts& TextsFor(Wording wording);
