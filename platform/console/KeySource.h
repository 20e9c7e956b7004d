#pragma once

// Keys that reach the program somewhere other than the terminal: the
// graphics window. The console asks its key source before the terminal, so
// a key typed in the window counts exactly like one typed at the console.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Handles pending window events without blocking; true when a key is
  // queued. Closing the window queues a key too.
  virtual bool KeyWaiting() = 0;
  // Takes the oldest queued key; called only after KeyWaiting() was true.
  virtual char TakeKey() = 0;
  // The one place where a program with a window waits: sleeps until the
  // window has something new or the terminal on fd has input to read. It
  // returns at once while there is work: a queued key, mouse events that
  // came since the last wait, or a mouse event handed out that the program
  // is still acting on.
  virtual void WaitForInput(int fd) = 0;
};
