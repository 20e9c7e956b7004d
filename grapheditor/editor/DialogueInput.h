#pragma once

#include <optional>
#include <string_view>

#include "platform/console/Console.h"

inline bool IsYes(char key) { return key == 'Y' || key == 'y'; }

// The line that answers a typing error of a number at an interactive
// console, before the question comes again.
inline constexpr std::string_view NotANumberLine = "Please type a number.";

// Writes the key that was read without echo, and ends the line.
void EchoKey(Console& console, char key);

// Writes the question and reads an integer as its answer. A word that is
// no integer is run-time error 106 at location; at an interactive console
// it is answered with NotANumberLine and the question comes again.
long long AskInteger(Console& console, std::string_view question, std::string_view location);

// The line that answers a negative weight at an interactive console.
inline constexpr std::string_view NegativeWeightLine = "Weights are 0 or more.";

// The same for a weight, rounded to the nearest 6-byte real so that the
// store, the views and the file agree. A magnitude the 6-byte real cannot
// hold counts as no number. At an interactive console a negative weight
// is answered with NegativeWeightLine and the question comes again; from
// a pipe it is taken as typed.
double AskWeight(Console& console, std::string_view question, std::string_view location);

// A node number typed as a text: a decimal integer with an optional sign;
// nullopt for any other text and for one beyond the range of int.
std::optional<int> ParseNodeNumber(std::string_view text);

// The same with its error ignored: anything that is not such a number
// gives 0.
int NodeNumberOf(std::string_view text);
