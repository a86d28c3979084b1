#include "rptmake/line_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  // One word a line: its number above the offset where the line starts, so
  // that a plain sort puts the lines in number order and equal numbers in
  // the order they were written. Line numbers have five digits (17 bits);
  // the offset has the other 47.
  constexpr int kOffsetBits = 47;
  constexpr uint64_t kOffsetMask = (uint64_t{1} << kOffsetBits) - 1;
  const char* const bytes = work_file.data();
  const size_t size = std::min<size_t>(work_file.size(), kOffsetMask);
  auto line_end = [&](size_t from) {
    const void* nl = std::memchr(bytes + from, '\n', size - from);
    return nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes) : size;
  };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<uint64_t> lines;
  size_t start = 0;
  while (start < size) {
    const size_t end = line_end(start);
    size_t length = end - start;
    if (length > 0 && bytes[end - 1] == '\r') --length;
    if (length >= 5 && std::all_of(bytes + start, bytes + start + 5, is_digit)) {
      uint64_t number = 0;
      for (size_t k = 0; k < 5; ++k)
        number = number * 10 + static_cast<uint64_t>(bytes[start + k] - '0');
      lines.push_back(number << kOffsetBits | start);
    }
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  for (const uint64_t word : lines) {
    const size_t at = static_cast<size_t>(word & kOffsetMask);
    const size_t end = line_end(at);
    size_t length = end - at;
    if (bytes[end - 1] == '\r') --length;
    each(work_file.substr(at + 5, length - 5));
  }
}

std::vector<std::string> AssembleWorkFile(std::string_view work_file) {
  std::vector<std::string> lines;
  ForEachAssembledLine(work_file, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morvan::rptmake
