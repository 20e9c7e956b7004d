#pragma once

#include <optional>
#include <string_view>

// The one grammar of numbers that the programs and the converter read, at
// the console, on the command line and in graph sources.

// [sign] digits [. digits] [(e|E) [sign] digits], with at least one digit
// before the exponent; nothing else (no nan, inf or hex forms).
bool IsDecimalReal(std::string_view word);

// The word as a decimal real of that form, the nearest double to it;
// nullopt for anything else or a magnitude beyond every double.
std::optional<double> RealOf(std::string_view word);

// The word as an integer with an optional sign; nullopt for anything else
// or a value beyond 64 bits.
std::optional<long long> IntegerOf(std::string_view word);

// A whole number written in plain digits, without a sign or leading zeros,
// from low to high; nullopt for anything else.
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);
