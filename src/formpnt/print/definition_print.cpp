/*
 * Prints a screen definition as a paged listing, on the printer or on the display.
 * RunDefinitionPrint asks for the device and creates a PrintRun, whose Print produces the lines in
 * order; a ListingPager counts them and calls back for output, page headings and the question at a
 * page end. Printer write errors travel as PrinterFailure up to PrintOnPrinter, which offers a
 * retry, while other run-time errors pass through. The field file and the colours must be ready
 * before a run starts, and the closing steps depend on whether the print came from the editor.
 */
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
#include "toolkit/listing_pager.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {
namespace {

constexpr int kDisplayWidth = 80;
constexpr int kDisplayPageLength = 23;
constexpr int kWidestPrint = 132;

// A failure of the printer device itself (not of a file read for the print).
struct PrinterFailure {
  int number;
};

// False only when escape is allowed and was used, and answer is then left as it was. With escape
// false the result is always true, so callers look at answer alone. The first letter is the
// default and the rest are the choices: "PPSR" offers P, S and R.
bool Ask(Context& ctx, const std::string& question, const std::string& letters, bool escape,
         std::string& answer) {
  NormalColour(ctx);
  const FieldResult result = AskChoice(ctx, {question, letters, escape});
  if (escape && result.Escaped()) return false;
  answer = result.answer;
  return true;
}

// Ties the pager to one device for one listing. The pager's callbacks hold this object's address,
// so a PrintRun must stay where it was built and must not be copied or moved.
class PrintRun {
 public:
  PrintRun(FormpntState& state, bool printer, int width, int page_length);

  // The whole listing; false when it ended early (interrupt key or E).
  bool Print(bool show_painted_screen);

 private:
  void Emit(const std::string& piece, int row);
  void Heading();
  void Line(const std::string& text) { pager_.BodyLine(text); }
  void Room(int lines) { pager_.MakeRoom(lines); }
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
  ListingPager pager_;
  bool in_field_table_ = false;
};

PrintRun::PrintRun(FormpntState& state, bool printer, int width, int page_length)
    : state_(state),
      ctx_(state.ctx),
      printer_(printer),
      pager_({page_length, 0, PageEnd::kAtPageLength, width,
              printer ? state.ctx.config.sheet_length : 0},
             {[this](const std::string& piece, int row) { Emit(piece, row); },
              [this] {
                if (printer_) return;
                NormalColour(ctx_);
                ClearScreen(ctx_);
              },
              [this] { Heading(); },
              [this] {
                if (printer_) return true;
                std::string answer;
                Ask(ctx_, "Next page or End print", "NNE", false, answer);
                return answer != "E";
              },
              {}}) {}

void PrintRun::Emit(const std::string& piece, int row) {
  if (printer_) {
    // Only the write itself is wrapped, so that an error from reading the field file during the
    // same print is not offered as a printer retry.
    try {
      ctx_.platform.printer.Write(piece + "\r\n");
    } catch (const platform::RunTimeError& e) {
      throw PrinterFailure{e.number()};
    }
  } else if (row <= kDisplayPageLength) {
    PrintAtPos(ctx_, row, 1, piece.substr(0, kDisplayWidth));
  }
}

void PrintRun::Heading() {
  const int width = pager_.layout().width;
  // The first five characters are hours and minutes, as in "10:00".
  const std::string time =
      platform::FormatTimeOfDay(ctx_.console.SecondsSinceMidnight()).substr(0, 5);
  // Headings go out through the pager's Line and not through BodyLine, which is for the text under
  // a heading and may itself start a page.
  for (const std::string& text : PrintHeading(ctx_.config.session_date, time, pager_.page(), width,
                                              state_.def, state_.screen_name))
    pager_.Line(text);
  if (in_field_table_)
    for (const std::string& text : FieldTableHeading(width)) pager_.Line(text);
}

void PrintRun::FieldHeading() {
  for (const std::string& text : FieldTableHeading(pager_.layout().width)) Line(text);
  // Set after the lines are written: if a page began among them with the flag already on, Heading
  // would print the table heading a second time.
  in_field_table_ = true;
}

void PrintRun::InterruptCheck() {
  // On the display pending keys are left alone, as they are answers to the page questions.
  if (!printer_) return;
  while (ctx_.console.KeyPending())
    if (ctx_.console.TakeKey() == "\t") pager_.Abort();
}

template <typename Entry, size_t N>
void PrintRun::Section(const std::string& title, const std::array<Entry, N>& table,
                       std::string (*text)(const Entry&)) {
  // The blank line, the title, the underline and the first entry make 4 lines, so a title is not
  // left alone at the foot of a page.
  Room(4);
  Line("");
  Line(title);
  Line(std::string(title.size(), '-'));
  // Entry 0 is skipped: the tables are used from 1, as are the screen lines and the slots.
  for (size_t i = 1; i < N && !pager_.aborted(); ++i) {
    if (!table[i].InUse()) continue;
    Room(4);
    Line(text(table[i]));
  }
}

bool PrintRun::Print(bool show_painted_screen) {
  const ScreenDefinition& def = state_.def;
  const ScreenKeys& keys = ctx_.screen_keys;
  // The painted screen is drawn outside the pager, so its page question is asked here.
  if (show_painted_screen) {
    Redisplay(state_);
    std::string answer;
    Ask(ctx_, "Next page or End print", "NNE", false, answer);
    if (answer == "E") return false;
  }
  pager_.Heading();
  if (printer_) {
    for (const std::string& text : Ruler(pager_.layout().width)) Line(text);
    for (int r = 1; r <= kScreenLines && !pager_.aborted(); ++r) {
      Line(TranslatedLine(def.lines[static_cast<size_t>(r)], keys));
      InterruptCheck();
    }
    Line(std::string(80, '-'));
    for (const std::string& text : Legend(def, keys)) Line(text);
    Line("");
  }
  // After an interrupt the code still runs through the remaining calls; the loops stop and the
  // pager drops further lines.
  Line(AutoSequenceLine(def));
  if (def.box_count > 0) Section("Graphics:", def.boxes, &BoxLine);
  if (def.area_count > 0) Section("Colored Areas:", def.areas, &AreaLine);
  FieldHeading();
  for (int s = 1; s <= kMaxSlots && !pager_.aborted(); ++s) {
    const FieldSlot& slot = def.slots[static_cast<size_t>(s)];
    if (!slot.InUse()) continue;
    // The slot gives the record number to read, while s is the number passed to FieldLine.
    const FieldRecord record = state_.field_file.Read(slot.record);
    Room(2);
    Line(FieldLine(record, slot, s, def.auto_sequence == 1));
    InterruptCheck();
  }
  Line("");
  Line("**End of screen " + state_.screen_name);
  return !pager_.aborted();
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
  // The set-up string is sent as a line of its own, ahead of the alignment question, so a dead
  // printer is noticed before the user is asked anything.
  SendToPrinter(ctx, control + "\r\n");
  std::string answer;
  if (!Ask(ctx, "Align stationery. Press 'return' to continue", "  ", true, answer)) return false;
  ctx.message.no_beep = 1;
  ShowMessageLines(
      ctx, "", "Print in progress. Press " + ctx.key_names.control_key + " & I to interrupt print");
  return true;
}

// kReturned means no listing was started and leaves the editor's cursor where it was. The two
// display outcomes choose the closing question; kPrinted and kAbandoned ask none.
enum class Outcome { kReturned, kPrinted, kDisplayed, kDisplayEnded, kAbandoned };

Outcome PrintOnPrinter(FormpntState& state, bool& back_to_question) {
  Context& ctx = state.ctx;
  back_to_question = false;
  // A retry starts again from the set-up string with a new PrintRun, so the listing is printed
  // from page 1.
  for (;;) {
    try {
      int width = 0;
      if (!SetUpPrinter(ctx, width)) {
        back_to_question = true;
        return Outcome::kReturned;
      }
      PrintRun run(state, true, width, ctx.config.lines_per_page);
      run.Print(false);
      // The result of Print is not used: the last page is ejected after an interrupt as well.
      SendToPrinter(ctx, "\x0c");
      NormalColour(ctx);
      ScrollWindow(ctx, 24, 1, 24, 80, 0, 1);
      return Outcome::kPrinted;
    } catch (const PrinterFailure& failure) {
      if (!IsRecoverablePrinterError(failure.number))
        throw platform::RunTimeError(failure.number, "printer");
      ShowMessageLines(ctx, "", "Printer error");
      std::string answer;
      // Escape counts as abandoning.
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

// Normal 80 with compressed 132 gives 132 and the compressed string; normal 132 with compressed
// 160 keeps 132 and the normal string. Normal 100 with compressed 200 is cut to 132, and 0 with no
// compressed width becomes 80.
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
  // The clock row is set to 0 for the length of the print and put back before the editor's screen
  // returns.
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
    // Escape at the alignment question leads back to the choice of device; a finished or abandoned
    // print leaves the loop.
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
