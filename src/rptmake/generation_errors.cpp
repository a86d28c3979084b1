/*
 * Shows a generation error on the screen and appends it to the log, which is created on first
 * need. ReportTrumError only builds the text and passes it to ReportGenerationError.
 */
#include "rptmake/generation_errors.h"

#include "platform/run_time_error.h"
#include "shell/exits.h"
#include "toolkit/colours.h"
#include "toolkit/dos_name.h"

namespace morvan::rptmake {

std::vector<std::string> LogLines(const std::string& message) {
  // An empty message still gives one empty line.
  std::vector<std::string> lines{message.substr(0, 79)};
  for (size_t at = 79; at < message.size(); at += 77)
    lines.push_back("  " + message.substr(at, 77));
  return lines;
}

namespace {

void EnsureLogOpen(GeneratorRun& run) {
  // A log that is already open is used as it is, and log_opened_here keeps its value.
  if (run.channels.IsOpen(kLogChannel)) return;
  const std::string& program = run.generation.context.program_name;
  const std::string name = run.config.data_prefix + program + ".GEN";
  // The program name comes from the program generator; one that could name
  // a file elsewhere is refused like a log that cannot be created.
  if (!IsSafeFileName(program, 8)) platform::Raise(platform::kBadFileName, "open " + name);
  run.channels.Open(kLogChannel, name, platform::FileMode::kOutput);
  run.log_opened_here = true;
  run.log_name = name;
}

}  // namespace

void ReportGenerationError(GeneratorRun& run, const std::string& message) {
  run.console.Beep();
  ScrollWindow(run, 21, 1, 24, 80, 0, 1);
  Locate(run, 22, 1);
  ReverseColour(run);
  PrintAt(run, "FATAL ERROR IN GENERATION CYCLE ");
  NormalColour(run);
  PrintAt(run, message);
  // Presented before the log is opened, so the message is already on the screen if opening ends in
  // a run-time error.
  run.console.Present();
  EnsureLogOpen(run);
  for (const std::string& line : LogLines(message)) run.channels.PrintLine(kLogChannel, line);
}

void ReportTrumError(GeneratorRun& run) {
  ReportGenerationError(run, TrumErrorText(run.trum.engine_error) + " IN PROGRAM " + "RPTMAKE");
}

}  // namespace morvan::rptmake
