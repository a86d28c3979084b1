#include "formpnt/print/definition_print.h"

#include <algorithm>
#include <array>
#include <vector>

#include "formpnt/files/colour_scheme.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/print/print_listing.h"
#include "formpnt/system_index.h"
#include "platform/run_time_error.h"
#include "shell/config_reader.h"
#include "shell/exits.h"
#include "toolkit/colours.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {
namespace {

constexpr int kDisplayWidth = 80;
constexpr int kDisplayPageLength = 23;
constexpr int kWidestPrint = 132;
// Blank lines that fill a sheet are bounded whatever the configured sheet length says.
constexpr int kMostSheetLines = 255;

// A failure of the printer device itself (not of a file read for the print).
struct PrinterFailure {
  int number;
};

bool Ask(Context& ctx, const std::string& question, const std::string& letters, bool escape,
         std::string& answer) {
  NormalColour(ctx);
  const FieldResult result = AskChoice(ctx, {question, letters, escape});
  if (escape && result.Escaped()) return false;
  answer = result.answer;
  return true;
}

std::vector<std::string> Pieces(const std::string& text, int width) {
  const size_t n = static_cast<size_t>(std::max(width, 1));
  if (text.empty()) return {""};
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size(); i += n) pieces.push_back(text.substr(i, n));
  return pieces;
}

class PrintRun {
 public:
  PrintRun(FormpntState& state, bool printer, int width, int page_length)
      : state_(state),
        ctx_(state.ctx),
        printer_(printer),
        width_(width),
        page_length_(page_length) {}

  // The whole listing; false when it ended early (interrupt key or E).
  bool Print(bool show_painted_screen);

 private:
  void Heading();
  void Emit(const std::string& piece);
  void Line(const std::string& text);
  void NewPage();
  void Room(int lines);
  void FieldHeading();
  void InterruptCheck();
  // The graphics or coloured-area section: its title, underlined, and one
  // line per entry in use, each with room for 4 lines.
  template <typename Entry, size_t N>
  void Section(const std::string& title, const std::array<Entry, N>& table,
               std::string (*text)(const Entry&));

  FormpntState& state_;
  Context& ctx_;
  bool printer_;
  int width_;
  int page_length_;
  int line_count_ = 0;
  int page_ = 0;
  bool aborted_ = false;
  bool body_on_page_ = false;
  bool in_field_table_ = false;
};

void PrintRun::Emit(const std::string& piece) {
  if (printer_) {
    try {
      ctx_.platform.printer.Write(piece + "\r\n");
    } catch (const platform::RunTimeError& e) {
      throw PrinterFailure{e.number()};
    }
  } else if (line_count_ < kDisplayPageLength) {
    PrintAtPos(ctx_, line_count_ + 1, 1, piece.substr(0, kDisplayWidth));
  }
  ++line_count_;
}

void PrintRun::Heading() {
  if (printer_) {
    if (page_ >= 1) {
      const int sheet = std::min(ctx_.config.sheet_length, kMostSheetLines);
      for (int c = line_count_ + 1; c <= sheet; ++c) Emit("");
    }
  } else {
    NormalColour(ctx_);
    ClearScreen(ctx_);
  }
  ++page_;
  line_count_ = 0;
  body_on_page_ = false;
  const std::string time =
      platform::FormatTimeOfDay(ctx_.console.SecondsSinceMidnight()).substr(0, 5);
  for (const std::string& text :
       PrintHeading(ctx_.config.session_date, time, page_, width_, state_.def, state_.screen_name))
    for (const std::string& piece : Pieces(text, width_)) Emit(piece);
  if (in_field_table_)
    for (const std::string& text : FieldTableHeading(width_))
      for (const std::string& piece : Pieces(text, width_)) Emit(piece);
}

void PrintRun::NewPage() {
  if (aborted_ || !body_on_page_) return;
  if (!printer_) {
    std::string answer;
    Ask(ctx_, "Next page or End print", "NNE", false, answer);
    if (answer == "E") {
      aborted_ = true;
      return;
    }
  }
  Heading();
}

void PrintRun::Line(const std::string& text) {
  for (const std::string& piece : Pieces(text, width_)) {
    if (aborted_) return;
    if (line_count_ + 1 > page_length_) NewPage();
    if (aborted_) return;
    Emit(piece);
    body_on_page_ = true;
  }
}

void PrintRun::Room(int lines) {
  if (page_length_ - line_count_ < lines) NewPage();
}

void PrintRun::FieldHeading() {
  for (const std::string& text : FieldTableHeading(width_)) Line(text);
  in_field_table_ = true;
}

void PrintRun::InterruptCheck() {
  if (!printer_) return;
  while (ctx_.console.KeyPending())
    if (ctx_.console.TakeKey() == "\t") aborted_ = true;
}

template <typename Entry, size_t N>
void PrintRun::Section(const std::string& title, const std::array<Entry, N>& table,
                       std::string (*text)(const Entry&)) {
  Room(4);
  Line("");
  Line(title);
  Line(std::string(title.size(), '-'));
  for (size_t i = 1; i < N && !aborted_; ++i) {
    if (!table[i].InUse()) continue;
    Room(4);
    Line(text(table[i]));
  }
}

bool PrintRun::Print(bool show_painted_screen) {
  const ScreenDefinition& def = state_.def;
  const ScreenKeys& keys = ctx_.screen_keys;
  if (show_painted_screen) {
    Redisplay(state_);
    std::string answer;
    Ask(ctx_, "Next page or End print", "NNE", false, answer);
    if (answer == "E") return false;
  }
  Heading();
  if (printer_) {
    for (const std::string& text : Ruler(width_)) Line(text);
    for (int r = 1; r <= kScreenLines && !aborted_; ++r) {
      Line(TranslatedLine(def.lines[static_cast<size_t>(r)], keys));
      InterruptCheck();
    }
    Line(std::string(80, '-'));
    for (const std::string& text : Legend(def, keys)) Line(text);
    Line("");
  }
  Line(AutoSequenceLine(def));
  if (def.box_count > 0) Section("Graphics:", def.boxes, &BoxLine);
  if (def.area_count > 0) Section("Colored Areas:", def.areas, &AreaLine);
  FieldHeading();
  for (int s = 1; s <= kMaxSlots && !aborted_; ++s) {
    const FieldSlot& slot = def.slots[static_cast<size_t>(s)];
    if (!slot.InUse()) continue;
    const FieldRecord record = state_.field_file.Read(slot.record);
    Room(2);
    Line(FieldLine(record, slot, s, def.auto_sequence == 1));
    InterruptCheck();
  }
  Line("");
  Line("**End of screen " + state_.screen_name);
  return !aborted_;
}

void SendToPrinter(Context& ctx, const std::string& bytes) {
  try {
    ctx.platform.printer.Write(bytes);
  } catch (const platform::RunTimeError& e) {
    throw PrinterFailure{e.number()};
  }
}

// The set-up string, "Align stationery" and the notice; false on Escape.
bool SetUpPrinter(Context& ctx, int& width) {
  std::string control;
  width = PrinterWidth(ctx.config, control);
  SendToPrinter(ctx, control + "\r\n");
  std::string answer;
  if (!Ask(ctx, "Align stationery. Press 'return' to continue", "  ", true, answer)) return false;
  ctx.message.no_beep = 1;
  ShowMessageLines(
      ctx, "", "Print in progress. Press " + ctx.key_names.control_key + " & I to interrupt print");
  return true;
}

enum class Outcome { kReturned, kPrinted, kDisplayed, kDisplayEnded, kAbandoned };

Outcome PrintOnPrinter(FormpntState& state, bool& back_to_question) {
  Context& ctx = state.ctx;
  back_to_question = false;
  for (;;) {
    try {
      int width = 0;
      if (!SetUpPrinter(ctx, width)) {
        back_to_question = true;
        return Outcome::kReturned;
      }
      PrintRun run(state, true, width, ctx.config.lines_per_page);
      run.Print(false);
      SendToPrinter(ctx, "\x0c");
      NormalColour(ctx);
      ScrollWindow(ctx, 24, 1, 24, 80, 0, 1);
      return Outcome::kPrinted;
    } catch (const PrinterFailure& failure) {
      if (!IsRecoverablePrinterError(failure.number))
        throw platform::RunTimeError(failure.number, "printer");
      ShowMessageLines(ctx, "", "Printer error");
      std::string answer;
      if (!Ask(ctx, "Retry or Abandon print", "RRA", true, answer) || answer != "R")
        return Outcome::kAbandoned;
    }
  }
}

void CloseAfterPrint(FormpntState& state) {
  Context& ctx = state.ctx;
  state.field_file.Close();
  CloseSystemDictionary(state);
  if (state.reserved_open) CloseIndex(ctx, kReservedWordChannel);
  state.reserved_open = false;
  ctx.channels.CloseAll();
  if (!OpenReservedWords(state)) {
    ctx.message.timed = 1;
    ShowMessageLines(ctx, DataDirectoryProblem(ctx), "Unable to open the reserved word file");
    ExitToMenu(ctx);
  }
}

}  // namespace

int PrinterWidth(const SessionConfig& config, std::string& control) {
  int width = config.normal_width;
  control = config.normal_control;
  if (config.normal_width < kWidestPrint && config.condensed_width != 0) {
    width = config.condensed_width;
    control = config.condensed_control;
  }
  width = std::min(width, kWidestPrint);
  return width < 1 ? 80 : width;
}

void RunDefinitionPrint(FormpntState& state, bool from_editor) {
  Context& ctx = state.ctx;
  const int clock_row = ctx.keyboard.clock_row;
  ctx.keyboard.clock_row = 0;
  if (!from_editor) {
    state.field_file.OpenForReading(ScreenFileName(ctx, state.screen_name, ".FD"));
    state.colours = LoadColours(ctx, state.def.system_name);
  }
  Outcome outcome = Outcome::kReturned;
  for (;;) {
    std::string answer;
    if (!Ask(ctx, "Print on Printer or Screen or Return", "PPSR", true, answer) || answer == "R")
      break;
    if (answer == "S") {
      PrintRun run(state, false, kDisplayWidth, kDisplayPageLength);
      outcome = run.Print(!from_editor) ? Outcome::kDisplayed : Outcome::kDisplayEnded;
      break;
    }
    bool back_to_question = false;
    outcome = PrintOnPrinter(state, back_to_question);
    if (!back_to_question) break;
  }
  std::string answer;
  if (outcome == Outcome::kDisplayed)
    Ask(ctx, "End of print. Press 'return' to continue", "  ", true, answer);
  else if (outcome == Outcome::kDisplayEnded)
    Ask(ctx, "Press 'return' to continue", "  ", true, answer);
  ctx.keyboard.clock_row = clock_row;
  if (from_editor) {
    if (outcome != Outcome::kReturned) {
      state.row = 1;
      state.col = 1;
    }
    Redisplay(state);
  } else {
    CloseAfterPrint(state);
  }
}

}  // namespace morvan::formpnt
