#pragma once
// The report generator's run: start-up, the generation context and the files
// handed over, the report's code written to the work file, and the hand-over
// to the next generation stage (FRMMAKE) or, when the run is abandoned (the
// Tab key, a run-time error), back to the program generator (MODBUILD).

#include <functional>
#include <string>

#include "platform/platform.h"
#include "rptmake/generator_run.h"

namespace morvan::rptmake {

// The Tab key between generated lines.
struct GenerationAborted {};

// Exit statuses when no next program is installed beside this one.
inline constexpr int kNormalEndStatus = 0;
inline constexpr int kAbortStatus = 3;

// The whole program on a machine. Returns the exit status; when the next
// program is started the process is replaced (the fake launcher throws
// ProgramReplaced instead). A failure to start an installed program gives
// status 1 with the reason in failure. With abort_report (a line on standard
// error when there is no terminal to show the run-time error screen), every
// abandoned run gives it one line saying why, before the next program starts.
using AbortReport = std::function<void(const std::string& line)>;
int RunReportGenerator(platform::Platform& machine, std::string& failure,
                       const AbortReport& abort_report = {});

// Steps of the run, for tests: the generation itself, from the context to
// the last line of the work file (run-time errors and GenerationAborted pass
// through), and the two ends.
void Generate(GeneratorRun& run);
int HandOver(GeneratorRun& run, std::string& failure);
int AbortRun(GeneratorRun& run, std::string& failure);

}  // namespace morvan::rptmake
