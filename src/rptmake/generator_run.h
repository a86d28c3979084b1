#pragma once
// One run of the report generator: the program's context with the
// generator's own state beside it. The keyed-file error hook of the context
// reaches the generation error report through it.

#include <string>

#include "rptmake/generation_state.h"
#include "toolkit/context.h"

namespace morvan::rptmake {

// Channels of the run.
inline constexpr int kWorkChannel = 12;
inline constexpr int kLogChannel = 10;
inline constexpr int kPrinterChannel = 3;
inline constexpr int kDefinitionChannel = 4;
inline constexpr int kProgramIndexChannel = 1;  // keyed
inline constexpr int kDictionaryChannel = 2;    // keyed
inline constexpr int kProcessingChannel = 3;    // keyed

struct GeneratorRun : Context {
  explicit GeneratorRun(platform::Platform& p) : Context(p) {}

  GenerationState generation;
  bool processing_open = false;  // the .RV index on its keyed channel
  bool log_opened_here = false;
  std::string log_name;  // the log's DOS name when this run created it
};

// The run behind a context whose keyed-file error hook is the generator's.
inline GeneratorRun& RunOf(Context& ctx) {
  return static_cast<GeneratorRun&>(ctx);
}

}  // namespace morvan::rptmake
