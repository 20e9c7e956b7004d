/*
 * Turns typed text into values: a bad weight raises a run-time error, while a bad node number just
 * becomes 0.
 */
#include "grapheditor/DialogueInput.h"

#include <charconv>

#include "grapheditor/Real48.h"
#include "platform/RunTimeError.h"

void EchoKey(Console& console, char key) {
  console.Write(std::string_view(&key, 1));
  WriteLine(console);
}

double ReadWeight(Console& console, std::string_view location) {
  const auto rounded = RoundToReal48(ReadReal(console, location));
  if (!rounded) RaiseRunTimeError(NotANumber, location);
  return *rounded;
}

int NodeNumberOf(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // One sign only: "+-3" is no number.
    if (!text.empty() && text.front() == '-') return 0;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text: "12a" stops at the "a" and gives 0, not 12; an overflow
  // gives 0 too.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return number;
}
