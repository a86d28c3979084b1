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
  // Each stage writes its lines in ascending runs, so a work file is most
  // often a handful of sorted runs: a merge of them puts every line in its
  // place without a table of all lines. Equal numbers keep the written
  // order: the merge takes the earlier run first, and a run never descends.
  const char* const bytes = work_file.data();
  const size_t size = work_file.size();
  struct Line {
    long number;   // -1: the line has no number
    size_t start;  // of the line
    size_t end;    // of its text, without the line end
    size_t next;   // the start of the line after it
  };
  auto line_at = [&](size_t start) {
    const void* nl = std::memchr(bytes + start, '\n', size - start);
    Line line{-1, start, nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes) : size, 0};
    line.next = line.end + 1;
    if (line.end > start && bytes[line.end - 1] == '\r') --line.end;
    if (line.end - start < kNumberWidth) return line;
    long number = 0;
    for (size_t k = 0; k < kNumberWidth; ++k) {
      const char c = bytes[start + k];
      if (c < '0' || c > '9') return line;
      number = number * 10 + (c - '0');
    }
    line.number = number;
    return line;
  };
  // The first numbered line from start on, before end; number -1 when none.
  auto numbered_from = [&](size_t start, size_t end) {
    while (start < end) {
      const Line line = line_at(start);
      if (line.number >= 0) return line;
      start = line.next;
    }
    return Line{-1, end, end, end};
  };

  // The runs, as where each begins: a numbered line below the one before it
  // starts a new run.
  std::vector<size_t> run_starts;
  long last = -1;
  for (size_t start = 0; start < size;) {
    const Line line = line_at(start);
    if (line.number >= 0) {
      if (line.number < last || run_starts.empty()) run_starts.push_back(line.start);
      last = line.number;
    }
    start = line.next;
  }
  const size_t runs = run_starts.size();

  // The head of every run in a heap ordered by (number, run), the smallest on
  // top; the run just taken from goes on while its next line still comes
  // before the top.
  struct Head {
    long number;
    size_t run;
  };
  auto after = [](const Head& a, const Head& b) {
    return a.number != b.number ? a.number > b.number : a.run > b.run;
  };
  std::vector<Line> heads(runs);
  std::vector<Head> heap;
  heap.reserve(runs);
  for (size_t r = 0; r < runs; ++r) {
    heads[r] = line_at(run_starts[r]);
    heap.push_back({heads[r].number, r});
  }
  std::make_heap(heap.begin(), heap.end(), after);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), after);
    const size_t r = heap.back().run;
    heap.pop_back();
    for (;;) {
      Line& line = heads[r];
      each(work_file.substr(line.start + kNumberWidth, line.end - line.start - kNumberWidth));
      line = numbered_from(line.next, r + 1 < runs ? run_starts[r + 1] : size);
      if (line.number < 0) break;
      const Head next{line.number, r};
      if (!heap.empty() && after(next, heap.front())) {
        heap.push_back(next);
        std::push_heap(heap.begin(), heap.end(), after);
        break;
      }
    }
  }
}

std::vector<std::string> AssembleWorkFile(std::string_view work_file) {
  std::vector<std::string> lines;
  ForEachAssembledLine(work_file, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morvan::rptmake
