#pragma once

#include <string_view>

#include "platform/Console.h"

inline bool IsYes(char key) { return key == 'Y' || key == 'y'; }

// Writes the key that was read without echo, and ends the line.
void EchoKey(Console& console, char key);

// A weight as typed, rounded to the nearest 6-byte real so that the store,
// the views and the file agree. A word that is not a number, or a magnitude
// the 6-byte real cannot hold, is run-time error 106.
double ReadWeight(Console& console, std::string_view location);

// A node number typed as a text, read as a decimal integer with its error
// ignored: anything that is not such a number gives 0.
int NodeNumberOf(std::string_view text);
