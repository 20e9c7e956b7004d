/*
 * Turns typed words into integers, weights and node numbers. AskInteger and AskWeight share Ask,
 * which handles the question, the retry and the error, and differ in the parser they hand it. The
 * node number functions work on text that was already read and ask nothing.
 */
#include "grapheditor/editor/DialogueInput.h"

#include <charconv>

#include "grapheditor/graph/Real48.h"
#include "platform/system/Numbers.h"
#include "platform/system/RunTimeError.h"

namespace {

// Empty when the word is no real and also when the rounding has no result, so Ask answers both as
// a typing error.
std::optional<double> WeightOf(std::string_view word) {
  const std::optional<double> real = RealOf(word);
  return real ? RoundToReal48(*real) : std::nullopt;
}

template <typename Number>
Number Ask(Console& console, std::string_view question, std::string_view location,
           std::optional<Number> (*numberOf)(std::string_view)) {
  for (;;) {
    console.Write(question);
    if (const std::optional<Number> number = numberOf(ReadWord(console, location))) {
      return *number;
    }
    // A script cannot correct its answer, so asking again would just consume its following words.
    if (!console.Interactive()) RaiseRunTimeError(NotANumber, location);
    WriteLine(console, NotANumberLine);
  }
}

}  // namespace

void EchoKey(Console& console, char key) {
  console.WriteKey(key);
  WriteLine(console);
}

long long AskInteger(Console& console, std::string_view question, std::string_view location) {
  return Ask(console, question, location, IntegerOf);
}

double AskWeight(Console& console, std::string_view question, std::string_view location) {
  for (;;) {
    const double weight = Ask(console, question, location, WeightOf);
    // A negative weight gives pictures that make no sense; a script from a
    // pipe still gets what it typed.
    if (weight >= 0 || !console.Interactive()) return weight;
    WriteLine(console, NegativeWeightLine);
  }
}

std::optional<int> ParseNodeNumber(std::string_view text) {
  // from_chars takes a minus sign but no plus, so +7 has to lose its sign first.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // One sign only: "+-3" is no number.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit: 12a gives 12 with end on the a, and
  // this test rejects it.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Nodes count from 1, so 0 can stand for no node.
int NodeNumberOf(std::string_view text) { return ParseNodeNumber(text).value_or(0); }
