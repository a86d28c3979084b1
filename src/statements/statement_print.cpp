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
// Blank lines that fill a sheet are bounded whatever the configured sheet
// length says.
constexpr int kMostSheetLines = 255;

// A one-letter question on row 24: the answer, or none when the user pressed
// Escape.
std::optional<std::string> Ask(Context& ctx, const std::string& question,
                               const std::string& letters, bool escape) {
  const FieldResult result = AskChoice(ctx, {question, letters, escape});
  if (escape && result.Escaped()) return std::nullopt;
  return result.answer;
}

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(std::max(n, 0)), ' ');
}

// text cut into pieces of length characters (one empty piece for an empty text).
std::vector<std::string> Pieces(const std::string& text, int length) {
  const size_t n = static_cast<size_t>(std::max(length, 1));
  if (text.empty()) return {""};
  std::vector<std::string> pieces;
  for (size_t i = 0; i < text.size(); i += n) pieces.push_back(text.substr(i, n));
  return pieces;
}

}  // namespace

StatementPrintRun::StatementPrintRun(Context& ctx, std::string title,
                                     std::vector<std::string> subtitles)
    : ctx_(ctx),
      title_(std::move(title)),
      subtitles_(std::move(subtitles)),
      saved_clock_row_(ctx.keyboard.clock_row) {
  ctx_.keyboard.clock_row = 0;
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
    page_ = 0;
    aborted_ = false;
    page_has_body_ = false;
    if (answer == "S") {
      device_ = PrintDevice::kScreen;
      page_length_ = kScreenPageLength;
      line_count_ = kScreenPageLength + 1;
      width_ = kScreenWidth;
      return true;
    }
    if (SetUpPrinter()) return true;
  }
}

bool StatementPrintRun::SetUpPrinter() {
  const SessionConfig& config = ctx_.config;
  for (;;) {
    try {
      // The printer itself never wraps: lines go to it whole.
      if (config.normal_width < 80 && config.condensed_width != 0) {
        width_ = config.condensed_width;
        ctx_.platform.printer.Write(config.condensed_control + "\r\n");
      } else {
        width_ = config.normal_width;
        ctx_.platform.printer.Write(config.normal_control + "\r\n");
      }
      break;
    } catch (const platform::RunTimeError& e) {
      if (!IsRecoverablePrinterError(e.number())) throw;
      ShowMessageLines(ctx_, "", "Printer error");
      const std::optional<std::string> retry = Ask(ctx_, "Retry or Abandon print", "RRA", true);
      if (!retry || *retry != "R") return false;
    }
  }
  // Pieces of fewer than two characters would never end a line.
  if (width_ < 2) width_ = kScreenWidth;
  if (!Ask(ctx_, "Align stationery. Press 'return' to continue", "  ", true)) return false;
  ctx_.message.line2 =
      "Print in progress. Press " + ctx_.key_names.control_key + " & I to interrupt print";
  ctx_.message.no_beep = 1;
  ShowMessage(ctx_);
  device_ = PrintDevice::kPrinter;
  page_length_ = config.lines_per_page;
  line_count_ = page_length_;
  return true;
}

void StatementPrintRun::WriteHeading() {
  if (device_ == PrintDevice::kPrinter) {
    if (page_ >= 1) {
      const int sheet = std::min(ctx_.config.sheet_length, kMostSheetLines);
      for (int c = line_count_ + 1; c <= sheet; ++c) ctx_.platform.printer.Write("\r\n");
    }
  } else {
    NormalColour(ctx_);
    ClearScreen(ctx_);
  }
  ++page_;
  line_count_ = 0;
  page_has_body_ = false;

  const int w = width_;
  std::string date = "Date:" + ctx_.config.session_date;
  WriteLine(date + Blanks(w - 5 - static_cast<int>(date.size())) + "Page");
  std::string time =
      "Time:" + platform::FormatTimeOfDay(ctx_.console.SecondsSinceMidnight()).substr(0, 5);
  std::string number = std::to_string(page_);
  if (number.size() < 3) number = Blanks(3 - static_cast<int>(number.size())) + number;
  WriteLine(time + Blanks(w - 1 - static_cast<int>(time.size() + number.size())) + number);
  WriteLine(Blanks((w - 22) / 2) + title_);
  WriteLine("");
  for (const std::string& s : subtitles_) WriteLine(s);
  WriteLine("");
}

void StatementPrintRun::WriteFirstHeading() {
  WriteHeading();
  InterruptCheck();
}

void StatementPrintRun::EndPage() {
  if (aborted_ || !page_has_body_) return;
  if (device_ == PrintDevice::kPrinter) {
    InterruptCheck();
  } else {
    if (Ask(ctx_, "Next page or End print", "NNE", false) == "E") aborted_ = true;
  }
  if (aborted_) return;
  WriteHeading();
  if (repeat_) repeat_();
}

void StatementPrintRun::InterruptCheck() {
  if (device_ != PrintDevice::kPrinter) return;
  while (ctx_.console.KeyPending()) {
    if (ctx_.console.TakeKey() == "\t") aborted_ = true;
  }
}

void StatementPrintRun::WriteLine(const std::string& text) {
  for (const std::string& piece : Pieces(text, width_)) WritePiece(piece);
}

void StatementPrintRun::WritePiece(const std::string& piece) {
  if (device_ == PrintDevice::kPrinter) {
    ctx_.platform.printer.Write(piece + "\r\n");
  } else {
    PrintAt(ctx_, piece);
    // A piece that filled its row has already taken the cursor to the next.
    if (piece.empty() || ctx_.video.cursor_col != 1) Locate(ctx_, ctx_.video.cursor_row + 1, 1);
  }
  ++line_count_;
}

void StatementPrintRun::WriteEndLine(const std::string& text) {
  if (device_ == PrintDevice::kScreen && line_count_ > page_length_) EndPage();
  if (!aborted_) WriteLine(text);
}

void StatementPrintRun::WriteBodyLine(const std::string& text, int piece_length) {
  for (const std::string& piece : Pieces(text, piece_length)) {
    if (aborted_) return;
    if (line_count_ > page_length_) {
      EndPage();
      if (aborted_) return;
    }
    WriteLine(" " + piece);
    page_has_body_ = true;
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
