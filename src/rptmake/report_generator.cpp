#include "rptmake/report_generator.h"

#include <exception>

#include "keyed/trum3.h"
#include "keyed/trum_call.h"
#include "platform/appended_copy.h"
#include "platform/control_flow.h"
#include "platform/line_file.h"
#include "platform/run_time_error.h"
#include "rptmake/channel_source.h"
#include "rptmake/generation_errors.h"
#include "rptmake/number_text.h"
#include "rptmake/report_code.h"
#include "shell/config_reader.h"
#include "shell/error_mapping.h"
#include "shell/exits.h"
#include "shell/start_up.h"
#include "toolkit/colours.h"
#include "toolkit/dos_name.h"
#include "toolkit/error_screen.h"
#include "toolkit/file_routines.h"
#include "toolkit/file_search.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptmake {

namespace {

using platform::FileMode;

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"RPTMAKE", 110, nullptr};
  return spec;
}

// The work file takes the run's lines only at the end of the run, all at
// once, so that a run that is killed or abandoned leaves it exactly as the
// previous stage left it (see docs/generation-context.md). A small text is
// kept in memory and appended in one write. A large one goes, as it grows,
// into a copy of the work file made beside it, which then takes the work
// file's name in one step: memory first touched costs more than the file
// system's cache. A failure to write is a run-time error like any other.
class WorkFileWriter {
 public:
  explicit WorkFileWriter(GeneratorRun& run) : run_(run) {
    text_.OnOverflow(kKeptInMemory, [this](const std::vector<std::string_view>& pieces) {
      if (!copy_) {
        const std::string where = "PRINT " + run_.generation.context.work_file;
        const auto path = run_.files.Resolve(run_.generation.context.work_file);
        if (path) copy_ = platform::AppendedCopy::Begin(*path, where);
        if (!copy_) return false;
      }
      for (std::string_view piece : pieces) copy_->Append(piece);
      return true;
    });
  }
  GeneratedText& text() { return text_; }
  void Flush() {
    if (copy_) {
      for (std::string_view piece : text_.Pieces()) copy_->Append(piece);
      copy_->Commit();
    } else if (!text_.empty()) {
      run_.channels.AppendInOneWrite(kWorkChannel, text_.Pieces());
    }
    text_.Clear();
    copy_.reset();
  }

 private:
  static constexpr size_t kKeptInMemory = 256 * 1024;
  GeneratorRun& run_;
  GeneratedText text_;
  std::unique_ptr<platform::AppendedCopy> copy_;
};

// The marker character of a SCREEN.KYS item: its first character; an empty
// item or a NUL marks nothing.
char MarkerOf(const std::string& item) {
  return item.empty() ? '\0' : item[0];
}
// A placeholder text: the item up to its first NUL.
std::string PlaceholderOf(const std::string& item) {
  return CutAtChar(item, 0);
}

void OpenIndex(GeneratorRun& run, int channel, const std::string& name) {
  keyed::TrumRequest& r = run.trum;
  r.operation = keyed::OperationCode(keyed::TrumOperation::kOpen);
  r.channel = channel;
  r.file_name = name;
  keyed::TrumCall(r, run.engine);
  if (r.status != TrumStatus::kDone) ReportTrumError(run);
}

void CloseIndex(GeneratorRun& run, int channel) {
  keyed::TrumRequest& r = run.trum;
  r.operation = keyed::OperationCode(keyed::TrumOperation::kClose);
  r.channel = channel;
  keyed::TrumCall(r, run.engine);
}

// The context and the files the program generator left open for this stage.
void TakeOverContext(GeneratorRun& run) {
  GenerationState& g = run.generation;
  g.context = ParseGenerationContext(run.files.ReadWholeFile(kContextFileName));

  g.clipper = run.config.IsClipper();
  g.data_path = run.config.data_prefix;
  g.markers.section = MarkerOf(run.screen_keys.Item(ScreenKey::kSectionMarker));
  g.markers.loop = MarkerOf(run.screen_keys.Item(ScreenKey::kLoopMarker));
  g.markers.field = MarkerOf(run.screen_keys.Item(ScreenKey::kFieldMarker));
  g.markers.date = PlaceholderOf(run.screen_keys.Item(ScreenKey::kDatePlaceholder));
  g.markers.time = PlaceholderOf(run.screen_keys.Item(ScreenKey::kTimePlaceholder));
  g.markers.page = PlaceholderOf(run.screen_keys.Item(ScreenKey::kPagePlaceholder));

  const GenerationContext& c = g.context;
  if (c.work_file.empty()) platform::Raise(platform::kBadFileName, "open work file");
  run.channels.Open(kWorkChannel, c.work_file, FileMode::kAppend);
  if (c.error_log) run.channels.Open(kLogChannel, *c.error_log, FileMode::kAppend);
  OpenIndex(run, kProgramIndexChannel, c.program_index);
  if (!c.system_index.empty()) OpenIndex(run, kDictionaryChannel, c.system_index);
}

// The running size figure: the newest is put on the screen when the
// keyboard is polled, and when the generation ends, however it ends; the
// screen shows nothing in between.
class SizeFigure {
 public:
  explicit SizeFigure(GeneratorRun& run) : run_(run) {}
  ~SizeFigure() {
    try {
      Put();
    } catch (...) {  // the screen is of no more use then
    }
  }
  void Show(long figure) { pending_ = figure; }
  void Present() {
    // The run never waits, so the screen is brought up to date here.
    if (Put()) run_.console.Present();
  }

 private:
  bool Put() {
    if (pending_ < 0) return false;
    Locate(run_, 19, 24);
    PrintAt(run_, PadRight(Digits(pending_), 8, ' '));
    pending_ = -1;
    return true;
  }
  GeneratorRun& run_;
  long pending_ = -1;
};

// Every key typed ahead is read and dropped; a Tab among them abandons the
// run.
void PollKeys(GeneratorRun& run, SizeFigure& figure) {
  figure.Present();
  bool tab = false;
  while (run.console.KeyPending())
    if (run.console.TakeKey() == "\t") tab = true;
  if (tab) throw GenerationAborted{};
}

void OpenProcessingFile(GeneratorRun& run, const std::string& name) {
  keyed::TrumRequest& r = run.trum;
  r.operation = keyed::OperationCode(keyed::TrumOperation::kOpen);
  r.channel = kProcessingChannel;
  r.file_name = name;
  keyed::TrumCall(r, run.engine);
  // Only a file that is not there is created: creating would empty a
  // processing file that exists but cannot be opened just now.
  if (r.status != TrumStatus::kDone && !run.files.Exists(name)) {
    // Creating the index opens it as well.
    r.operation = keyed::OperationCode(keyed::TrumOperation::kCreate);
    r.channel = kProcessingChannel;
    r.file_name = name;
    r.key_length = 110;
    r.duplicate_flag = "U";
    keyed::TrumCall(r, run.engine);
  }
  run.processing_open = r.status == TrumStatus::kDone;
  if (!run.processing_open)
    ReportGenerationError(
        run, "UNABLE TO OPEN PROCESSING FILE FOR REPORT " + run.generation.info.report_name);
}

void WriteContextBack(GeneratorRun& run) {
  GenerationContext& c = run.generation.context;
  if (run.log_opened_here) c.error_log = run.log_name;
  // Atomic but not synced: the context only hands over within one generation
  // run (see docs/generation-context.md).
  run.files.WriteWholeFile(kContextFileName, FormatGenerationContext(c),
                           platform::FileSystem::Durability::kAtomicOnly);
}

int StartProgram(GeneratorRun& run, const std::string& program, int status_when_missing,
                 std::string& failure) {
  const auto path = run.platform.launcher.Find(program);
  // The next program finds the context and the open files by their names;
  // everything is closed (and so on disk) before it starts.
  keyed::TrumCloseAll(run.trum3, run.engine);
  run.channels.CloseAll();
  if (!path) return status_when_missing;
  run.platform.launcher.Replace(*path);
  failure = "RPTMAKE: cannot start " + *path;
  return 1;
}

void ReportAbort(const AbortReport& report, const GeneratorRun& run, const std::string& why) {
  if (!report) return;
  report("RPTMAKE: run abandoned: " + why + " (in " + ShownDirectory(run.files) + ")");
}

int AfterRunTimeError(GeneratorRun& run, const platform::RunTimeError& error, std::string& failure,
                      const AbortReport& report) {
  // Before the error screen, which ends the program itself after some errors.
  ReportAbort(report, run,
              "run-time error " + std::to_string(error.number()) + " " + ErrorText(error.number()) +
                  " (" + error.where() + ")");
  for (int i = 0; i < 3; ++i) run.console.Beep();
  RunTimeErrorScreen(run, 0, error.number(), "RPTMAKE");
  return AbortRun(run, failure);
}

}  // namespace

void Generate(GeneratorRun& run) {
  TakeOverContext(run);
  GenerationState& g = run.generation;
  GenerationContext& c = g.context;

  LineWriterSettings settings;
  settings.clipper = g.clipper;
  settings.subscript_open = c.subscript_open;
  settings.subscript_close = c.subscript_close;
  settings.report_proc_prefix = c.report_proc_prefix;
  WorkFileWriter work(run);
  SizeFigure figure(run);
  LineWriter out(
      settings, work.text(), [&](long n) { figure.Show(n); }, [&] { PollKeys(run, figure); });
  out.set_generated_size(c.generated_size);
  ChannelSource source(run);
  ReportCode code(g, out, source, [&](const std::string& m) { ReportGenerationError(run, m); });

  Locate(run, 18, 24);
  PrintAt(run, "Report Format");
  run.console.Present();

  if (auto key = FindNotBelow(run, kProgramIndexChannel, kProgramInfoSearch))
    if (auto info = DecodeProgramInfoKey(*key)) g.info = *info;

  // A report name that could name a file outside the data directory, or a
  // wildcard, counts as a report that is not there.
  const std::string& name = g.info.report_name;
  const bool safe_name = IsSafeFileName(name, 10);
  if (safe_name) {
    std::string pattern = g.data_path + name + ".RD";
    g.report_present = FindFirstFile(run, pattern);
  }
  if (!g.report_present) {
    if (c.run_mode == 4) {
      c.report_name.clear();
      return;
    }
    ReportGenerationError(run, "REPORT " + name + " NOT ON DEVELOPMENT DISK");
  }
  c.report_name = name;

  run.channels.Open(kPrinterChannel, "FD01A", FileMode::kInput);
  PrinterSearch printer = FindPrinter(run.channels, kPrinterChannel, g.info.printer_name);
  run.channels.Close(kPrinterChannel);
  g.printer = printer.printer;
  if (!printer.found) ReportGenerationError(run, "PRINTER " + g.info.printer_name + " NOT DEFINED");

  if (g.report_present) {
    run.channels.Open(kDefinitionChannel, g.data_path + name + ".RD", FileMode::kRandom,
                      kReportRecordLength, /*read_only=*/true);
    g.header = DecodeReportHeader(run.channels.GetRecord(kDefinitionChannel, kReportHeaderRecord));
    std::vector<std::string> table;
    for (int r = 0; r < kFieldTableRecords; ++r)
      table.push_back(run.channels.GetRecord(kDefinitionChannel, kFieldTableFirstRecord + r));
    g.table = DecodeFieldPositionTable(table);
  }
  if (g.header.line_count < 0) g.header.line_count = 0;
  if (g.header.line_width < 0) g.header.line_width = 0;
  code.WriteRfieldsHead();
  code.BeginLayoutPass();

  // The lines the header counts; the last to generate is the last of them
  // that holds more than blanks (lines past the end of the file are blank).
  // The layout is read once, through one buffer: lines of blanks wait until
  // a line with more follows them, so those after the last such line are
  // never generated.
  const std::string layout_name = g.data_path + name + ".RL";
  if (!safe_name) platform::Raise(platform::kFileNotFound, "open " + layout_name);
  platform::LineFile layout(run.files, layout_name);
  OpenProcessingFile(run, g.data_path + name + ".RV");
  const auto counted = static_cast<size_t>(g.header.line_count);
  std::vector<size_t> blank_lines;  // the lengths of those waiting
  std::string blanks;
  for (size_t n = 1; n <= counted; ++n) {
    const auto line = layout.Next();
    if (!line) break;
    if (line->find_first_not_of(' ') == std::string_view::npos) {
      blank_lines.push_back(line->size());
      continue;
    }
    const size_t first = n - blank_lines.size();
    for (size_t k = 0; k < blank_lines.size(); ++k) {
      blanks.assign(blank_lines[k], ' ');
      code.GenerateLine(static_cast<int>(first + k), blanks);
    }
    blank_lines.clear();
    code.GenerateLine(static_cast<int>(n), *line);
  }
  code.EndLayoutPass();
  code.CloseProcedures();
  code.WriteRfieldsTail();
  // Keys typed since the last poll count too.
  PollKeys(run, figure);

  run.channels.Close(kDefinitionChannel);
  if (run.processing_open) CloseIndex(run, kProcessingChannel);
  run.processing_open = false;
  work.Flush();
  c.generated_size = out.generated_size();
}

int HandOver(GeneratorRun& run, std::string& failure) {
  WriteContextBack(run);
  return StartProgram(run, "FRMMAKE", kNormalEndStatus, failure);
}

int AbortRun(GeneratorRun& run, std::string& failure) {
  keyed::TrumCloseAll(run.trum3, run.engine);
  run.channels.CloseAll();
  int ok = 0;
  DeleteFile(run, "bmf.$$$", ok);
  return StartProgram(run, "MODBUILD", kAbortStatus, failure);
}

int RunReportGenerator(platform::Platform& machine, std::string& failure,
                       const AbortReport& abort_report) {
  GeneratorRun run(machine);
  try {
    try {
      StartUp(run, Spec());
      Generate(run);
      return HandOver(run, failure);
    } catch (const GenerationAborted&) {
      ReportAbort(abort_report, run, "the Tab key");
      return AbortRun(run, failure);
    } catch (const platform::RunTimeError& e) {
      return AfterRunTimeError(run, e, failure, abort_report);
    } catch (const std::exception&) {
      return AfterRunTimeError(run, AsRunTimeError(std::current_exception()), failure,
                               abort_report);
    }
  } catch (const platform::ProgramEnded& e) {
    return e.status;
  }
}

}  // namespace morvan::rptmake
