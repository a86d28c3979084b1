/*
 * Prints a paged listing to the printer or the screen through one ListingPager. The pager keeps
 * the counts and the abort flag and calls back through hooks to write pieces, clear the screen,
 * write headings and ask whether to go on. ChooseDevice comes first, since it replaces the pager
 * and so restarts its state; then follow the first heading, the body lines and the end line.
 * AskEndOfPrint or Finish closes the run.
 */
#include "statements/statement_print.h"

#include <algorithm>
#include <optional>

#include "platform/run_time_error.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

constexpr int kScreenPageLength = 22;
constexpr int kScreenWidth = 80;

// A one-letter question on row 24: the answer, or none when the user pressed
// Escape.
std::optional<std::string> Ask(Context& ctx, const std::string& question,
                               const std::string& letters, bool escape) {
  const FieldResult result = AskChoice(ctx, {question, letters, escape});
  // With escape false the result always holds a value, so the page question can compare it
  // directly.
  if (escape && result.Escaped()) return std::nullopt;
  return result.answer;
}

// A negative count gives no blanks; cast unclamped it would become a huge size. The title indent
// at width 2, for example, is (2 - 22) / 2 = -10.
std::string Blanks(int n) {
  return std::string(static_cast<size_t>(std::max(n, 0)), ' ');
}

}  // namespace

StatementPrintRun::StatementPrintRun(Context& ctx, std::string title,
                                     std::vector<std::string> subtitles)
    : ctx_(ctx),
      title_(std::move(title)),
      subtitles_(std::move(subtitles)),
      saved_clock_row_(ctx.keyboard.clock_row),
      pager_({}, {}) {
  // Zero switches the clock off; the old row was saved in the initialiser list and the destructor
  // puts it back.
  ctx_.keyboard.clock_row = 0;
  StartPaging(kScreenPageLength, kScreenPageLength + 1, kScreenWidth, 0);
}

void StatementPrintRun::StartPaging(int page_length, int first_count, int width, int sheet_length) {
  // The hooks capture this, so the object must stay at one address while the pager exists; the
  // deleted copy operations ensure that.
  PagerHooks hooks;
  hooks.write = [this](const std::string& piece, int) { WritePiece(piece); };
  hooks.begin_page = [this] {
    if (device_ == PrintDevice::kPrinter) return;
    NormalColour(ctx_);
    ClearScreen(ctx_);
  };
  hooks.heading = [this] { WriteHeadingLines(); };
  // The result tells the pager whether to go on. On the printer it is true even after an
  // interrupt, because InterruptCheck reports that through the pager's abort flag instead.
  hooks.turn_page = [this] {
    if (device_ == PrintDevice::kScreen)
      return Ask(ctx_, "Next page or End print", "NNE", false) != "E";
    InterruptCheck();
    return true;
  };
  hooks.repeat = [this] {
    // Looked up at each call, so SetPageRepeat also works after the pager was built. Calling an
    // empty std::function would throw.
    if (repeat_) repeat_();
  };
  pager_ = ListingPager({page_length, first_count, PageEnd::kAbovePageLength, width, sheet_length},
                        hooks);
}

StatementPrintRun::~StatementPrintRun() {
  ctx_.keyboard.clock_row = saved_clock_row_;
}

bool StatementPrintRun::ChooseDevice() {
  for (;;) {
    const std::optional<std::string> chosen =
        Ask(ctx_, "Print on Printer, Screen or Return", " PSR", true);
    if (!chosen) return false;
    const std::string answer = *chosen;
    if (answer == "R") return false;
    if (answer == "S") {
      device_ = PrintDevice::kScreen;
      StartPaging(kScreenPageLength, kScreenPageLength + 1, kScreenWidth, 0);
      return true;
    }
    // An abandoned set-up returns to the device question instead of ending the run.
    if (SetUpPrinter()) return true;
  }
}

bool StatementPrintRun::SetUpPrinter() {
  const SessionConfig& config = ctx_.config;
  int width = kScreenWidth;
  for (;;) {
    try {
      // The printer itself never wraps: lines go to it whole.
      if (config.normal_width < 80 && config.condensed_width != 0) {
        // Condensed print is used only when normal print is narrower than 80 and a condensed width
        // is configured: 40 and 132 give 132, while 80 and 132 give 80.
        width = config.condensed_width;
        ctx_.platform.printer.Write(config.condensed_control + "\r\n");
      } else {
        width = config.normal_width;
        ctx_.platform.printer.Write(config.normal_control + "\r\n");
      }
      break;
    } catch (const platform::RunTimeError& e) {
      if (!IsRecoverablePrinterError(e.number())) throw;
      ShowMessageLines(ctx_, "", "Printer error");
      const std::optional<std::string> retry = Ask(ctx_, "Retry or Abandon print", "RRA", true);
      // Escape counts as abandoning; R goes round the loop and sends the control string again.
      if (!retry || *retry != "R") return false;
    }
  }
  // Pieces of fewer than two characters would never end a line.
  if (width < 2) width = kScreenWidth;
  if (!Ask(ctx_, "Align stationery. Press 'return' to continue", "  ", true)) return false;
  ctx_.message.line2 =
      "Print in progress. Press " + ctx_.key_names.control_key + " & I to interrupt print";
  ctx_.message.no_beep = 1;
  ShowMessage(ctx_);
  // Set only after the last question, so an abandoned set-up leaves the device unchanged.
  device_ = PrintDevice::kPrinter;
  StartPaging(config.lines_per_page, config.lines_per_page, width, config.sheet_length);
  return true;
}

void StatementPrintRun::WriteHeading() {
  pager_.Heading();
}

void StatementPrintRun::WriteHeadingLines() {
  const int w = width();
  std::string date = "Date:" + ctx_.config.session_date;
  // "Page" ends one column short of the width: at width 80 a 13-character date text gets 62
  // blanks, and 13 + 62 + 4 = 79.
  WriteLine(date + Blanks(w - 5 - static_cast<int>(date.size())) + "Page");
  std::string time =
      "Time:" + platform::FormatTimeOfDay(ctx_.console.SecondsSinceMidnight()).substr(0, 5);
  std::string number = std::to_string(page());
  // Padding to three characters and the w - 1 below put the number's last digit under the end of
  // "Page".
  if (number.size() < 3) number = Blanks(3 - static_cast<int>(number.size())) + number;
  WriteLine(time + Blanks(w - 1 - static_cast<int>(time.size() + number.size())) + number);
  // The indent assumes a title of 22 characters: 29 blanks at width 80.
  WriteLine(Blanks((w - 22) / 2) + title_);
  WriteLine("");
  for (const std::string& s : subtitles_) WriteLine(s);
  WriteLine("");
}

void StatementPrintRun::WriteFirstHeading() {
  WriteHeading();
  // Later pages get this check from the turn_page hook, which the first heading does not pass
  // through.
  InterruptCheck();
}

void StatementPrintRun::EndPage() {
  pager_.EndPage();
}

void StatementPrintRun::InterruptCheck() {
  // On the screen, waiting keys are left for the questions to read.
  if (device_ != PrintDevice::kPrinter) return;
  while (ctx_.console.KeyPending()) {
    if (ctx_.console.TakeKey() == "\t") pager_.Abort();
  }
}

void StatementPrintRun::WriteLine(const std::string& text) {
  pager_.Line(text);
}

void StatementPrintRun::WritePiece(const std::string& piece) {
  if (device_ == PrintDevice::kPrinter) {
    ctx_.platform.printer.Write(piece + "\r\n");
  } else {
    PrintAt(ctx_, piece);
    // A piece that filled its row has already taken the cursor to the next.
    if (piece.empty() || ctx_.video.cursor_col != 1) Locate(ctx_, ctx_.video.cursor_row + 1, 1);
  }
}

void StatementPrintRun::WriteEndLine(const std::string& text) {
  if (device_ == PrintDevice::kScreen && line_count() > page_length()) EndPage();
  // The page question just above may have been answered with E.
  if (!aborted()) WriteLine(text);
}

void StatementPrintRun::WriteBodyLine(const std::string& text, int piece_length) {
  for (const std::string& piece : ListingPieces(text, piece_length)) {
    // Tested for each piece, because writing the previous one may have ended a page and aborted
    // the run.
    if (aborted()) return;
    // The blank makes the written text one longer than the piece: a piece_length of 79 fills an
    // 80-column row.
    pager_.BodyPiece(" " + piece);
  }
}

void StatementPrintRun::AskEndOfPrint() {
  Ask(ctx_, "End of print. Press 'return' to continue", "  ", true);
}

void StatementPrintRun::Finish() {
  if (device_ != PrintDevice::kPrinter) return;
  ctx_.platform.printer.Write("\x0c");
  NormalColour(ctx_);
  ScrollWindow(ctx_, 24, 1, 24, 80, 0, 1);
}

}  // namespace morvan
