#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/KeySource.h"

// RETURN as a key read returns it.
inline constexpr char ReturnKey = 13;

// The text console with its keyboard. A terminal, a pipe or file, and an
// in-memory script are its implementations. Reads flush what was written.
// End of input in ReadLine or ReadKey raises run-time error 100; KeyPressed
// is true at end of input so that waits for a key end instead of hanging.
class Console {
 public:
  virtual ~Console() = default;
  virtual void ClearScreen() = 0;
  virtual void Write(std::string_view text) = 0;
  // A key the person typed, written back as its echo.
  virtual void WriteKey(char key) { Write(std::string_view(&key, 1)); }
  // The whole line without its end, cut to 255 characters.
  virtual std::string ReadLine() = 0;
  // One key without echo; RETURN is 13.
  virtual char ReadKey() = 0;
  // True when a key is waiting; the key stays unread. A test right after
  // one that found nothing may sleep until input or window events arrive,
  // so that a loop of key tests keeps no processor busy.
  virtual bool KeyPressed() = 0;
  // The window's keys, while a window is open; nullptr detaches.
  virtual void AttachKeySource(KeySource* keys) = 0;
  // True when a person types the input at a terminal: the dialogues then
  // answer a typing error and ask again, where a script's input ends the
  // program at the first error.
  virtual bool Interactive() const { return false; }
  // What Tab may complete the next line read to; that read forgets them.
  // Consoles without a line editor have no use for them.
  virtual void SetCompletions(std::vector<std::string> /*candidates*/) {}
  // The text that the next line read starts with, for the person to edit;
  // that read forgets it. Consoles without a line editor have no use for it.
  virtual void PresetLine(std::string /*text*/) {}
  // A key wait that the person must know of: at a terminal a hint line
  // says so while it waits, and is wiped when the key comes. Elsewhere the
  // same as ReadKey.
  virtual char PauseForKey() { return ReadKey(); }
  // The picture has ended: at a terminal the key that ended it is taken,
  // and whatever was typed meanwhile is dropped, so that none of it reaches
  // the shell. Never waits; elsewhere nothing happens.
  virtual void TakeEndingKey() {}
  // After the end of a standard input that is not the window's: from now on
  // only the window's keys are waited for and read, so that the window
  // alone ends what it shows. False, and nothing changes, without a window.
  virtual bool ReadWindowKeysOnly() { return false; }
};

// What a terminal shows while a key wait goes on.
inline constexpr std::string_view PressAKeyHint = "-- press a key --";

void WriteLine(Console& console, std::string_view text = {});
void WriteInteger(Console& console, long long value);
// The 17-character real format: " 5.0000000000E+00".
std::string FormatReal(double value);
void WriteReal(Console& console, double value);
// Blank lines and leading blanks skipped, the first blank-separated word
// taken, the rest of the line dropped; end of input raises run-time error 100
// at the caller's operation.
std::string ReadWord(Console& console, std::string_view location);
// A word read as above that is not such a number (IntegerOf, RealOf of
// platform/system/Numbers.h) raises run-time error 106 at the caller's
// operation.
long long ReadInteger(Console& console, std::string_view location);
double ReadReal(Console& console, std::string_view location);
