#pragma once
// The numbered lines of a work file in line-number order, the written order
// kept among equal numbers, each handed on as a view into the file's bytes
// without its number and line end: the program as the program generator
// assembles it. Lines that do not start with five digits are left out.
//
// Each stage writes its lines in ascending runs, so a work file is most often
// a handful of sorted runs: one pass finds where they begin, and a merge of
// them puts every line in its place without a table of all lines. Equal
// numbers keep the written order: the merge takes the earlier run first, and
// a run never descends. A template, so that the call for each line is made
// in place: a work file can hold hundreds of thousands of lines.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace morvan::rptmake {

namespace work_file_order {

constexpr size_t kNumberWidth = 5;

// One line of the work file: where it starts, where its text ends (before a
// CR), where the next line starts, and its number (-1 when it has none).
struct Line {
  long number;
  size_t start;
  size_t text_end;
  size_t next;
};

inline Line LineAt(const char* bytes, size_t size, size_t start) {
  const void* nl = std::memchr(bytes + start, '\n', size - start);
  Line line{-1, start, nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes) : size, 0};
  line.next = line.text_end + 1;
  if (line.text_end > start && bytes[line.text_end - 1] == '\r') --line.text_end;
  if (line.text_end - start < kNumberWidth) return line;
  // The five digits apart, so that they are checked and added without a loop.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes + start);
  const unsigned d0 = p[0] - unsigned{'0'}, d1 = p[1] - unsigned{'0'}, d2 = p[2] - unsigned{'0'},
                 d3 = p[3] - unsigned{'0'}, d4 = p[4] - unsigned{'0'};
  if ((d0 > 9) | (d1 > 9) | (d2 > 9) | (d3 > 9) | (d4 > 9)) return line;
  line.number = static_cast<long>(d0 * 10000 + d1 * 1000 + d2 * 100 + d3 * 10 + d4);
  return line;
}

}  // namespace work_file_order

template <typename Each>
void ForEachAssembledLine(std::string_view work_file, Each&& each) {
  using work_file_order::kNumberWidth;
  using work_file_order::Line;
  using work_file_order::LineAt;
  const char* const bytes = work_file.data();
  const size_t size = work_file.size();

  // The runs, as where each begins: a numbered line below the one before it
  // starts a new run.
  std::vector<size_t> run_starts;
  long last = -1;
  for (size_t start = 0; start < size;) {
    const Line line = LineAt(bytes, size, start);
    if (line.number >= 0) {
      if (line.number < last || run_starts.empty()) run_starts.push_back(line.start);
      last = line.number;
    }
    start = line.next;
  }
  const size_t runs = run_starts.size();
  run_starts.push_back(size);  // where the last run ends

  auto give = [&](const Line& line) {
    each(std::string_view(bytes + line.start + kNumberWidth,
                          line.text_end - line.start - kNumberWidth));
  };
  // The first numbered line of a run from start on; number -1 at its end.
  auto numbered_from = [&](size_t start, size_t end) {
    while (start < end) {
      const Line line = LineAt(bytes, size, start);
      if (line.number >= 0) return line;
      start = line.next;
    }
    return Line{-1, end, end, end};
  };

  // The runs in a heap by their next line, (number, run) the smallest on
  // top: the top's line goes out, its run moves on to its next line and
  // sinks to its place, or leaves the heap when it has no more. Each entry
  // carries its run's next line, so that comparing two costs no look-up.
  struct Head {
    Line line;
    size_t run;
  };
  std::vector<Head> heap(runs);
  for (size_t r = 0; r < runs; ++r) heap[r] = {LineAt(bytes, size, run_starts[r]), r};
  auto before = [](const Head& a, const Head& b) {
    return a.line.number != b.line.number ? a.line.number < b.line.number : a.run < b.run;
  };
  size_t in_heap = runs;
  auto sink = [&](size_t at) {
    const Head moving = heap[at];
    for (;;) {
      size_t child = 2 * at + 1;
      if (child >= in_heap) break;
      if (child + 1 < in_heap && before(heap[child + 1], heap[child])) ++child;
      if (!before(heap[child], moving)) break;
      heap[at] = heap[child];
      at = child;
    }
    heap[at] = moving;
  };
  for (size_t at = in_heap / 2; at-- > 0;) sink(at);
  while (in_heap > 0) {
    Head& top = heap[0];
    const size_t end = run_starts[top.run + 1];
    // The top run's lines go out as long as they stay below the next run's
    // (the common case of a long run): no sinking for each of them.
    for (;;) {
      give(top.line);
      top.line = numbered_from(top.line.next, end);
      if (top.line.number < 0) break;
      if (in_heap == 1) continue;
      const Head& second = in_heap == 2 || before(heap[1], heap[2]) ? heap[1] : heap[2];
      if (!before(top, second)) break;
    }
    if (top.line.number < 0) {
      heap[0] = heap[--in_heap];
      if (in_heap == 0) break;
    }
    sink(0);
  }
}

}  // namespace morvan::rptmake
