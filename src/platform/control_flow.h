#pragma once
// Exceptions that unwind a program run to its top level instead of calling
// exit(), so that every destructor runs and the terminal is always restored.

#include <string>

namespace morvan::platform {

// The program ends (interrupt key, End Session, fatal error screen).
struct ProgramEnded {
  int status = 0;
};

// Thrown by the fake launcher where the real one replaces the process image.
struct ProgramReplaced {
  std::string path;
};

// Thrown by the fake console when a test's key script has run out while the
// program still waits for input; it ends the in-process run.
struct ScriptExhausted {};

}  // namespace morvan::platform
