#include "rptmake/line_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
  // A counting sort by line number (five digits), which keeps equal numbers
  // in the order they were written: one pass counts the lines of each
  // number, a second puts where each line starts in its place. Only the
  // starts are kept, one word a line.
  constexpr size_t kNumbers = 100000;
  const char* const bytes = work_file.data();
  const size_t size = work_file.size();
  auto line_end = [&](size_t from) {
    const void* nl = std::memchr(bytes + from, '\n', size - from);
    return nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes) : size;
  };
  auto text_length = [&](size_t start, size_t end) {
    return end > start && bytes[end - 1] == '\r' ? end - start - 1 : end - start;
  };
  // The number of the line at start, or -1 when it has none.
  auto number_at = [&](size_t start, size_t length) -> long {
    if (length < 5) return -1;
    long number = 0;
    for (size_t k = 0; k < 5; ++k) {
      const char c = bytes[start + k];
      if (c < '0' || c > '9') return -1;
      number = number * 10 + (c - '0');
    }
    return number;
  };
  auto for_each_numbered = [&](auto&& use) {
    for (size_t start = 0; start < size;) {
      const size_t end = line_end(start);
      const long number = number_at(start, text_length(start, end));
      if (number >= 0) use(static_cast<size_t>(number), start);
      start = end + 1;
    }
  };

  std::vector<size_t> first(kNumbers + 1, 0);  // where each number's lines go
  for_each_numbered([&](size_t number, size_t) { ++first[number + 1]; });
  for (size_t n = 1; n <= kNumbers; ++n) first[n] += first[n - 1];
  std::vector<size_t> starts(first[kNumbers]);
  for_each_numbered([&](size_t number, size_t start) { starts[first[number]++] = start; });
  std::vector<size_t>().swap(first);

  for (const size_t start : starts) {
    const size_t length = text_length(start, line_end(start));
    each(work_file.substr(start + 5, length - 5));
  }
}

std::vector<std::string> AssembleWorkFile(std::string_view work_file) {
  std::vector<std::string> lines;
  ForEachAssembledLine(work_file, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morvan::rptmake
