#pragma once
// The console: video memory, keyboard, clock and bell. It is the only way a
// program reaches the screen and the keyboard. Two implementations exist: the
// real terminal (terminal_console.h) and the fake console for tests
// (fake_console.h).
//
// Keys are returned as the PC keyboard gives them: a one-byte string for a
// plain key (code page 437), or two bytes, NUL and the scan code, for an
// extended key (see docs/platform.md for the scan-code table).

#include <string>

#include "platform/video_memory.h"

namespace morvan::platform {

class Console {
 public:
  virtual ~Console() = default;

  virtual VideoMemory& Video() = 0;
  // True for a colour display, false for monochrome.
  virtual bool IsColour() const = 0;
  // Brings the display up to date with video memory. Waiting calls present
  // first on their own; a program only calls this before long work.
  virtual void Present() = 0;

  // True when a key is waiting. Never blocks.
  virtual bool KeyPending() = 0;
  // Presents, then waits at most timeout_ms for a key. True when one is pending.
  virtual bool WaitForKey(int timeout_ms) = 0;
  // Takes the next key, waiting for it when none is pending.
  virtual std::string TakeKey() = 0;
  // What ended a WaitForKeyOrFile.
  enum class Wakeup { kTimeout, kKey, kFile };
  // Presents, then waits at most timeout_ms for a key or for the file
  // descriptor fd to be ready for the poll(2) events given (a print command
  // that takes its input again, a process that ends). Keys stay pending. The
  // default waits on the file alone and reports keys already pending.
  virtual Wakeup WaitForKeyOrFile(int fd, short events, int timeout_ms);
  // Discards every pending key (whole keys, never half a sequence).
  virtual void DiscardTypeAhead() = 0;
  virtual void Beep() = 0;

  // Time of day in seconds since midnight, with fractions.
  virtual double SecondsSinceMidnight() = 0;
  // Lets ms milliseconds pass (the fake console advances its clock instead).
  virtual void Sleep(int ms) = 0;

  // Hands the terminal back to ordinary line mode (before a shell or another
  // program) and takes it again afterwards, redrawing the whole screen.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // As Suspend, before another program that takes the terminal over at once:
  // the full-screen mode stays on, so that the terminal goes on showing this
  // screen until the next program draws its own, never the line-mode screen
  // in between. Resume takes the terminal back as after Suspend.
  virtual void SuspendForHandOver() { Suspend(); }
};

// "HH:MM:SS" for a time of day in seconds since midnight.
std::string FormatTimeOfDay(double seconds);

}  // namespace morvan::platform
