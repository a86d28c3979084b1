/*
 * Turns code and comments into numbered lines written straight into the GeneratedText buffer.
 * Emit, BeginCode with EndCode, and the group Write each reserve space with Room, fill it through
 * a raw pointer and pass the final position to Used. For every line the number is advanced first,
 * then the size is counted, then the poll gets its turn, so a poll sees the number of the next
 * line. All three ways share the number, the size and the poll countdown.
 */
#include "rptmake/line_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "rptmake/number_text.h"
#include "rptmake/work_file_order.h"

namespace morvan::rptmake {

namespace {

constexpr size_t kCommentColumn = 41;
constexpr size_t kNumberWidth = 5;
constexpr std::string_view kProcedure = "PROCEDURE ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kSpare = 16;

char* Put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Writes up to 16 bytes past the blanks: every Room() asks for kSpare more.
char* Blanks(char* at, size_t n) {
  // Two fixed copies cover up to 16 blanks and run even for n = 0. The blanks must therefore go in
  // before the text that follows them, which then overwrites the surplus.
  constexpr uint64_t kEight = 0x2020202020202020u;
  std::memcpy(at, &kEight, 8);
  std::memcpy(at + 8, &kEight, 8);
  if (n > 16) std::memset(at + 16, ' ', n - 16);
  return at + n;
}

}  // namespace

LineWriter::LineWriter(LineWriterSettings settings, GeneratedText& out, FigureDisplay show_figure,
                       Poll poll)
    : settings_(std::move(settings)),
      out_(out),
      show_figure_(std::move(show_figure)),
      poll_(std::move(poll)) {
  open_ = settings_.subscript_open.empty() ? '[' : settings_.subscript_open[0];
  close_ = settings_.subscript_close.empty() ? ']' : settings_.subscript_close[0];
  maps_brackets_ = !settings_.clipper && (open_ != '[' || close_ != ']');
}

// The full value is kept and just the digits are cut: 123456 is written as 23456 while
// line_number() still returns 123456.
void LineWriter::set_line_number(long n) {
  line_number_ = n;
  PutFiveDigits(digits_, n);
}

char* LineWriter::PutNumber(char* at) const {
  std::memcpy(at, digits_, kNumberWidth);
  return at + kNumberWidth;
}

void LineWriter::NextNumber() {
  // Counted up in the digits themselves; numbers up to 0 are all written
  // as 00000, and 99999 goes on to 00000.
  if (++line_number_ <= 0) return;
  // Carries from the right: 00199 turns its two nines into zeros, then raises the 1 and stops at
  // 00200.
  for (int i = 4; i >= 0; --i) {
    if (digits_[i] != '9') {
      ++digits_[i];
      return;
    }
    digits_[i] = '0';
  }
}

// On a change, code and comment come back as views into code_ and comment_, good until the next
// changed line; otherwise they keep pointing at the caller's text.
bool LineWriter::Adapt(std::string_view& code, std::string_view& comment, bool has_comment) {
  auto has_bracket = [](std::string_view t) {
    return t.find_first_of("[]") != std::string_view::npos;
  };
  const bool brackets = maps_brackets_ && (has_bracket(code) || has_bracket(comment));
  const std::string& prefix = settings_.report_proc_prefix;
  const bool procedure =
      !prefix.empty() && (code.find(kProcedure) != std::string_view::npos ||
                          (has_comment && comment.find(kProcedure) != std::string_view::npos));
  if (!brackets && !procedure) return false;
  code_.assign(code);
  comment_.assign(comment);
  // Brackets go first, so those inside the prefix are not replaced.
  if (brackets) {
    for (std::string* t : {&code_, &comment_})
      for (char& c : *t) {
        if (c == '[')
          c = open_;
        else if (c == ']')
          c = close_;
      }
  }
  if (!prefix.empty()) {
    // Right after the first "PROCEDURE " of the line, the comment included.
    if (const size_t at = code_.find(kProcedure); at != std::string::npos)
      code_.insert(at + kProcedure.size(), prefix);
    else if (const size_t in_comment = comment_.find(kProcedure);
             has_comment && in_comment != std::string::npos)
      comment_.insert(in_comment + kProcedure.size(), prefix);
  }
  code = code_;
  comment = comment_;
  return true;
}

// Adapt runs before anything is measured, so an inserted prefix shifts the comment and counts in
// the size: "PROCEDURE body" with prefix R1 adds 16, not 14.
void LineWriter::Emit(std::string_view code, const std::string_view* comment_in) {
  const size_t indent = indentation_ < 0 ? 0 : static_cast<size_t>(indentation_);
  const bool has_comment = comment_in != nullptr;
  std::string_view comment = has_comment ? *comment_in : std::string_view();
  if (maps_brackets_ || !settings_.report_proc_prefix.empty()) Adapt(code, comment, has_comment);

  // What the size counts: the code without its indentation, nothing for a
  // line of stars.
  long count = static_cast<long>(code.size());
  if (indent == 0 && code.substr(0, 3) == "***") count = 0;

  const size_t text = indent + code.size();  // the text part before any comment
  if (!has_comment) {
    const bool blank = text == 0;  // an empty line is written as one blank
    if (blank) count = 1;
    char* p = out_.Room(kNumberWidth + text + 1 + kLineEnd.size() + kSpare);
    p = PutNumber(p);
    p = Blanks(p, indent + (blank ? 1 : 0));
    p = Put(p, code);
    out_.Used(Put(p, kLineEnd));
  } else {
    const size_t mark = text + 1;  // column of the comment mark, 1-based
    // Code of 17 characters without indentation has its mark at 18 and gets 41 - 18 = 23 blanks.
    // With 39 characters one blank is left; with 40 the mark reaches 41 and the comment moves
    // down.
    const bool second_line = mark >= kCommentColumn;
    char* p = out_.Room(2 * kNumberWidth + kCommentColumn + 2 + comment.size() +
                        2 * kLineEnd.size() + text + kSpare);
    p = PutNumber(p);
    p = Blanks(p, indent);
    p = Put(p, code);
    if (second_line) {
      p = Put(p, kLineEnd);
      NextNumber();
      p = PutNumber(p);
      p = Blanks(p, kCommentColumn - 1);
    } else {
      p = Blanks(p, kCommentColumn - mark);
    }
    p = Put(p, "&&");
    p = Put(p, comment);
    out_.Used(Put(p, kLineEnd));
  }
  NextNumber();
  Count(count);
  AfterLine();
}

// The number and indentation are written here, and EndCode reads indentation_ and code_start_
// again, so neither number nor indentation may change and no other line may be written in between.
// One kSpare covers the overshoot of Blanks, the other the 16 bytes promised to the caller.
char* LineWriter::BeginCode(size_t most) {
  const size_t indent = indentation_ < 0 ? 0 : static_cast<size_t>(indentation_);
  char* p = out_.Room(kNumberWidth + indent + most + 1 + kLineEnd.size() + 2 * kSpare);
  p = PutNumber(p);
  code_start_ = Blanks(p, indent);
  return code_start_;
}

void LineWriter::EndCode(char* end) {
  const std::string_view code(code_start_, static_cast<size_t>(end - code_start_));
  long count = static_cast<long>(code.size());
  if (indentation_ <= 0 && code.substr(0, 3) == "***") count = 0;
  if (indentation_ <= 0 && code.empty()) {
    *end++ = ' ';  // an empty line is written as one blank
    count = 1;
  }
  out_.Used(Put(end, kLineEnd));
  NextNumber();
  Count(count);
  AfterLine();
}

void LineWriter::AfterLine() {
  if (--lines_to_poll_ == 0) {
    // Reset before the call, so a poll that throws leaves the countdown ready for the next line.
    lines_to_poll_ = kLinesBetweenPolls;
    if (poll_) poll_();
  }
}

void LineWriter::Make(LineGroup& group) {
  const int base = indentation_;
  group.text_.clear();
  group.starts_.clear();
  group.counts_.clear();
  for (const LineGroup::Line& line : group.lines_) {
    // The sum is clamped, not its parts: base 2 with a line at -4 gives no blanks, just as Emit
    // does at indentation -2.
    const int n = base + line.indentation;
    const size_t indent = n < 0 ? 0 : static_cast<size_t>(n);
    std::string_view code = line.code, comment;
    Adapt(code, comment, false);
    long count = static_cast<long>(code.size());
    if (indent == 0 && code.substr(0, 3) == "***") count = 0;
    group.starts_.push_back(group.text_.size());
    group.text_.append(kNumberWidth, '0');
    group.text_.append(indent, ' ');
    group.text_.append(code);
    if (indent == 0 && code.empty()) {
      group.text_.push_back(' ');
      count = 1;
    }
    group.text_.append(kLineEnd);
    group.counts_.push_back(count);
  }
  group.made_for_ = base;
}

// Copies the whole block, then puts the current number over the zeros that Make left at each
// start. Size and poll still go line by line, so the figures come out as with single writes.
void LineWriter::Write(LineGroup& group) {
  if (group.made_for_ != indentation_) Make(group);
  char* const p = out_.Room(group.text_.size());
  std::memcpy(p, group.text_.data(), group.text_.size());
  for (size_t i = 0; i < group.starts_.size(); ++i) {
    PutNumber(p + group.starts_[i]);
    NextNumber();
    Count(group.counts_[i]);
    AfterLine();
  }
  out_.Used(p + group.text_.size());
}

// A line that jumps over several thousands shows one figure: 990 plus 2500 gives 3.49, so 3000 is
// shown and the next figure waits for 4000.
void LineWriter::Count(long count) {
  generated_size_ += static_cast<float>(count);
  const float thousands = generated_size_ / 1000.0f;
  if (!(thousands >= next_thousand_)) return;
  const float whole = std::floor(thousands);
  last_figure_ = static_cast<long>(whole) * 1000;
  next_thousand_ = whole + 1.0f;
  if (show_figure_) show_figure_(last_figure_);
}

std::vector<std::string> AssembleWorkFile(std::string_view work_file) {
  std::vector<std::string> lines;
  ForEachAssembledLine(work_file, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morvan::rptmake
