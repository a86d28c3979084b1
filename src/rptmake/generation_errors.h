#pragma once
// The generation error report: the message on rows 21 to 24 behind "FATAL
// ERROR IN GENERATION CYCLE ", and in the generation error log (data path +
// ProgramName + ".GEN" on channel 10), appended when the log is open
// already, otherwise created at the first error of the run. The generation
// goes on; only a log that can be neither found open nor created is a
// run-time error.

#include <string>
#include <vector>

#include "rptmake/generator_run.h"

namespace morvan::rptmake {

void ReportGenerationError(GeneratorRun& run, const std::string& message);

// The lines a message is logged as: its first 79 characters, then two blanks
// and the next 77 characters, until nothing is left.
std::vector<std::string> LogLines(const std::string& message);

// A failed keyed-file request (run.trum): the text ShowTrumError shows,
// extended by the program name, as a generation error.
void ReportTrumError(GeneratorRun& run);

}  // namespace morvan::rptmake
