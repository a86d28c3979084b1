#include "rptmake/line_writer.h"

#include <algorithm>
#include <cmath>

#include "rptmake/number_text.h"

namespace morvan::rptmake {

namespace {
constexpr int kCommentColumn = 41;
constexpr std::string_view kProcedure = "PROCEDURE ";
}  // namespace

LineWriter::LineWriter(LineWriterSettings settings, Sink sink, FigureDisplay show_figure,
                       AfterLine after_line)
    : settings_(std::move(settings)),
      sink_(std::move(sink)),
      show_figure_(std::move(show_figure)),
      after_line_(std::move(after_line)) {
  open_ = settings_.subscript_open.empty() ? '[' : settings_.subscript_open[0];
  close_ = settings_.subscript_close.empty() ? ']' : settings_.subscript_close[0];
}

namespace {

constexpr size_t kNumberWidth = 5;

// The line number at the start of line, replacing what was there.
void PutNumber(std::string& line, long n) {
  line.resize(kNumberWidth);
  PutFiveDigits(line.data(), n);
}

}  // namespace

void LineWriter::Emit(std::string_view code, const std::string_view* comment) {
  const size_t indent = indentation_ < 0 ? 0 : static_cast<size_t>(indentation_);
  // The line is built in place behind its number: indentation, code, and the
  // comment behind its mark.
  constexpr size_t text = kNumberWidth;
  PutNumber(line_, line_number_);
  line_.append(indent, ' ');
  line_.append(code);
  size_t mark = std::string::npos;
  if (comment) {
    mark = line_.size();
    line_.push_back(kCommentMark);
    line_.append(*comment);
  }
  if (!settings_.clipper) {
    for (size_t i = text + indent; i < line_.size(); ++i) {
      if (i == mark) continue;
      if (line_[i] == '[')
        line_[i] = open_;
      else if (line_[i] == ']')
        line_[i] = close_;
    }
  }
  if (!settings_.report_proc_prefix.empty()) {
    const size_t at = line_.find(kProcedure, text + indent);
    if (at != std::string::npos) {
      line_.insert(at + kProcedure.size(), settings_.report_proc_prefix);
      if (mark != std::string::npos && at < mark) mark += settings_.report_proc_prefix.size();
    }
  }
  if (line_.size() == text) line_.push_back(' ');

  const size_t code_end = mark == std::string::npos ? line_.size() : mark;
  // What the size counts: the code without its indentation, nothing for a
  // line of stars.
  long count = static_cast<long>(code_end - text) - static_cast<long>(indent);
  if (line_.compare(text, 3, "***") == 0 || count < 0) count = 0;
  if (mark != std::string::npos) {
    text_.assign(line_, mark + 1, std::string::npos);  // the comment
    line_.resize(mark);
    const size_t p = mark - text + 1;  // column of the mark, 1-based
    if (p < static_cast<size_t>(kCommentColumn)) {
      line_.append(kCommentColumn - p, ' ');
    } else {
      sink_(line_);
      ++line_number_;
      PutNumber(line_, line_number_);
      line_.append(kCommentColumn - 1, ' ');
    }
    line_.append("&&");
    line_.append(text_);
  }
  sink_(line_);

  ++line_number_;
  generated_size_ += static_cast<float>(count);
  const long figure = static_cast<long>(std::floor(generated_size_ / 1000.0f)) * 1000;
  if (figure > last_figure_) {
    last_figure_ = figure;
    if (show_figure_) show_figure_(figure);
  }
  if (after_line_) after_line_();
}

void ForEachAssembledLine(std::string_view work_file,
                          const std::function<void(std::string_view line)>& each) {
  struct Numbered {
    long number;
    size_t start, length;  // of the text after the number
  };
  std::vector<Numbered> lines;
  size_t start = 0;
  while (start < work_file.size()) {
    const size_t nl = work_file.find('\n', start);
    const size_t end = nl == std::string_view::npos ? work_file.size() : nl;
    std::string_view line = work_file.substr(start, end - start);
    const size_t at = start;
    start = nl == std::string_view::npos ? work_file.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 5 ||
        !std::all_of(line.begin(), line.begin() + 5, [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    long number = 0;
    for (char c : line.substr(0, 5)) number = number * 10 + (c - '0');
    lines.push_back({number, at + 5, line.size() - 5});
  }
  // Equal numbers keep the order they were written in.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  for (const Numbered& n : lines) each(work_file.substr(n.start, n.length));
}

std::vector<std::string> AssembleWorkFile(std::string_view work_file) {
  std::vector<std::string> lines;
  ForEachAssembledLine(work_file, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morvan::rptmake
