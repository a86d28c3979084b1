#pragma once
// The statement print run shared by the statement library and report
// processing: the device question, the printer set-up with its error
// handling, the page heading, paging on the printer and on the screen, the
// interrupt check (the control key and I) and the end of the run. Each
// program writes its own body with the run's line routines.
//
// Page state: page length PL, line count C (every printed line adds 1), page
// number N. On the screen PL = 22, C starts at 23 and the width W is 80; on
// the printer PL is the configured number of printed lines per page, C
// starts at PL and W is the configured normal or condensed width (a width
// below 2 counts as 80). The clock is off for as long as the run exists.

#include <functional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "statements/statement_check.h"
#include "statements/statement_lines.h"
#include "toolkit/listing_pager.h"

namespace morvan {

struct Context;

enum class PrintDevice { kPrinter, kScreen };

using platform::IsRecoverablePrinterError;

class StatementPrintRun {
 public:
  // title: line 3 of the page heading; subtitles: the lines after the blank
  // line that follows it (one for the library, two for a report).
  StatementPrintRun(Context& ctx, std::string title, std::vector<std::string> subtitles);
  ~StatementPrintRun();
  StatementPrintRun(const StatementPrintRun&) = delete;
  StatementPrintRun& operator=(const StatementPrintRun&) = delete;

  // "Print on Printer, Screen or Return" and, for the printer, the set-up:
  // the normal or condensed control string, "Printer error" / "Retry or
  // Abandon print" on a recoverable printer error, "Align stationery" and the
  // "Print in progress" notice. Abandoning a set-up question asks for the
  // device again. False when the user answered R or Escape. Any other
  // printer error is not handled here.
  bool ChooseDevice();

  PrintDevice device() const { return device_; }
  int width() const { return pager_.layout().width; }
  int page_length() const { return pager_.layout().page_length; }
  int line_count() const { return pager_.line_count(); }
  int page() const { return pager_.page(); }
  bool aborted() const { return pager_.aborted(); }

  // A page heading: on the printer from the second page on the sheet is
  // filled with blank lines first, on the screen the screen is cleared.
  void WriteHeading();
  // The first heading of the run, then the interrupt check.
  void WriteFirstHeading();
  // The end of a page: the interrupt check on the printer, "Next page or End
  // print" on the screen (E aborts). Unless aborted, a new heading follows,
  // then whatever SetPageRepeat gave. A page without a body line yet is
  // never ended: nothing happens then.
  void EndPage();
  // Written under every heading that EndPage writes (the report's current
  // field block heading); none by default.
  void SetPageRepeat(std::function<void()> repeat) { repeat_ = std::move(repeat); }
  // Printer only: every key waiting is read; the control key with I
  // (character 9) sets the abort flag, other keys are dropped.
  void InterruptCheck();

  // A heading text or end line, in pieces of W characters.
  void WriteLine(const std::string& text);
  // The end line of the run. On the screen a full page ends first, so that
  // the line is not hidden under the question that follows it.
  void WriteEndLine(const std::string& text);
  // A body line: cut into pieces of piece_length characters, each written
  // with one leading blank; before each piece the page ends when C is
  // above PL. Nothing more is written once the run is aborted.
  void WriteBodyLine(const std::string& text, int piece_length);

  // "End of print. Press 'return' to continue" (screen).
  void AskEndOfPrint();
  // The end of the run after the program has closed its files: on the
  // printer a form feed is sent and line 24 is cleared.
  void Finish();

 private:
  bool SetUpPrinter();
  // A new pager for the device with that page length, first count and width.
  void StartPaging(int page_length, int first_count, int width, int sheet_length);
  void WritePiece(const std::string& piece);
  void WriteHeadingLines();

  Context& ctx_;
  std::string title_;
  std::vector<std::string> subtitles_;
  std::function<void()> repeat_;
  int saved_clock_row_;
  PrintDevice device_ = PrintDevice::kScreen;
  ListingPager pager_;
};

}  // namespace morvan
