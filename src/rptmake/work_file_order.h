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
// in place: a work file can hold hundreds of thousands of lines, and two of
// its runs may take turns line by line (when the numbers of a long program
// start again from 00000), so the cost of each line is what counts.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvan::rptmake {

namespace work_file_order {

constexpr size_t kNumberWidth = 5;

// The line ends (LFs) of a work file from a place on, one after another.
// The bytes are searched 64 at a time into a mask of where the LFs are,
// and the ends are taken from the mask: lines are short, and a search for
// each (a call of memchr) costs more than the line's other work.
class LineEnds {
 public:
  LineEnds(const char* bytes, size_t size, size_t from) : bytes_(bytes), size_(size) {
    block_ = from - from % kBlock;
    mask_ = block_ < size_ ? MaskAt(block_) & (~uint64_t{0} << (from - block_)) : 0;
  }
  // The next end, or the size of the file when there is none.
  size_t Next() {
    while (mask_ == 0) {
      block_ += kBlock;
      if (block_ >= size_) return size_;
      mask_ = MaskAt(block_);
    }
    const size_t at = block_ + static_cast<size_t>(__builtin_ctzll(mask_));
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  static constexpr size_t kBlock = 64;
  uint64_t MaskAt(size_t block) const {
    const char* p = bytes_ + block;
#if defined(__SSE2__)
    if (block + kBlock <= size_) {
      const __m128i lf = _mm_set1_epi8('\n');
      auto part = [&](int k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        return static_cast<uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
      };
      return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
    }
#endif
    uint64_t mask = 0;
    const size_t n = block + kBlock <= size_ ? kBlock : size_ - block;
    for (size_t i = 0; i < n; ++i) mask |= static_cast<uint64_t>(p[i] == '\n') << i;
    return mask;
  }

  const char* bytes_;
  size_t size_;
  size_t block_;
  uint64_t mask_;
};

// A line's number as its five digits in the top 40 bits of a word, the first
// digit highest: words compare as the numbers do, and no arithmetic turns
// the digits into the number. The low kFreeBits are 0, and so is the whole
// key when the line does not start with five digits (which also means that
// it is too short to hold them).
constexpr int kFreeBits = 64 - 8 * static_cast<int>(kNumberWidth);

inline uint64_t NumberKeyAt(const char* bytes, size_t size, size_t start) {
  uint64_t word = 0;
  std::memcpy(&word, bytes + start, start + 8 <= size ? 8 : std::min(kNumberWidth, size - start));
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  word &= 0xFF'FFFF'FFFF;  // the first five bytes, the first lowest
  // Each byte is a digit when its high half is 3 and adding 6 does not carry
  // into that half.
  constexpr uint64_t kHigh = 0xF0'F0F0'F0F0, kThrees = 0x30'3030'3030;
  if (((word & kHigh) ^ kThrees) | (((word + 0x06'0606'0606) & kHigh) ^ kThrees)) return 0;
  return __builtin_bswap64(word);
}

// The lines of a run from a place on, one after another: the number key of
// the line there, and its text taken or the line skipped.
class LineReader {
 public:
  LineReader(const char* bytes, size_t size, size_t from)
      : bytes_(bytes), size_(size), ends_(bytes, size, from), start_(from) {}

  bool AtEnd(size_t end) const { return start_ >= end; }
  // The line's text after its number, without its end.
  std::string_view TakeText() {
    const size_t lf = ends_.Next();
    const size_t text_end = lf > start_ && bytes_[lf - 1] == '\r' ? lf - 1 : lf;
    const std::string_view text(bytes_ + start_ + kNumberWidth, text_end - start_ - kNumberWidth);
    start_ = lf + 1;
    return text;
  }
  void Skip() { start_ = ends_.Next() + 1; }
  uint64_t NumberKey() const { return NumberKeyAt(bytes_, size_, start_); }

 private:
  const char* bytes_;
  size_t size_;
  LineEnds ends_;
  size_t start_;
};

__extension__ using WideKey = unsigned __int128;

// The merge of the runs with keys of type Key: a line's number key above
// the run's index in the low run_bits (kFreeBits of them or more), so that
// one comparison orders two runs by (number, run).
template <typename Key, typename Each>
void MergeRuns(const char* bytes, size_t size, const std::vector<size_t>& run_starts, int run_bits,
               Each& each) {
  const size_t runs = run_starts.size() - 1;
  std::vector<LineReader> run_at;
  run_at.reserve(runs);
  std::vector<Key> heap(runs);
  auto key = [&](uint64_t number_key, size_t run) {
    return static_cast<Key>(static_cast<Key>(number_key) << (run_bits - kFreeBits) | run);
  };
  for (size_t r = 0; r < runs; ++r) {
    run_at.emplace_back(bytes, size, run_starts[r]);
    heap[r] = key(run_at[r].NumberKey(), r);
  }
  // A run's next key, or kEnded after its last line. kEnded is above every
  // key: no run has the index of its low bits.
  constexpr Key kEnded = ~Key{0};
  auto advance = [&](size_t r) {
    LineReader& lines = run_at[r];
    const size_t end = run_starts[r + 1];
    while (!lines.AtEnd(end)) {
      if (const uint64_t number_key = lines.NumberKey()) return key(number_key, r);
      lines.Skip();
    }
    return kEnded;
  };
  const Key run_mask = (Key{1} << run_bits) - 1;
  auto run_of = [&](Key k) { return static_cast<size_t>(k & run_mask); };

  // The heap keeps the smallest key on top; an ended run stays in it with
  // kEnded and sinks to the bottom.
  auto sink = [&](size_t at) {
    const Key moving = heap[at];
    for (;;) {
      size_t child = 2 * at + 1;
      if (child >= runs) break;
      if (child + 1 < runs && heap[child + 1] < heap[child]) ++child;
      if (heap[child] >= moving) break;
      heap[at] = heap[child];
      at = child;
    }
    heap[at] = moving;
  };
  for (size_t at = runs / 2; at-- > 0;) sink(at);

  if (runs == 1) {
    for (Key a = heap[0]; a != kEnded; a = advance(run_of(a))) each(run_at[run_of(a)].TakeText());
    return;
  }
  // The two smallest runs are merged with each other for as long as their
  // lines stay below the third smallest run's next: without heap work for
  // each line, whether one run's lines go out one after another (the
  // common case of a long run) or two runs take turns.
  while (heap[0] != kEnded) {
    const size_t second = runs == 2 || heap[1] < heap[2] ? 1 : 2;
    // The third smallest is the other child of the top or a child of the
    // second.
    Key third = kEnded;
    for (size_t at : {3 - second, 2 * second + 1, 2 * second + 2})
      if (at < runs) third = std::min(third, heap[at]);
    Key a = heap[0], b = heap[second];
    for (;;) {
      if (a < b) {
        if (a >= third) break;
        each(run_at[run_of(a)].TakeText());
        a = advance(run_of(a));
      } else {
        if (b >= third) break;
        each(run_at[run_of(b)].TakeText());
        b = advance(run_of(b));
      }
    }
    heap[0] = std::min(a, b);
    heap[second] = std::max(a, b);
    sink(second);
    sink(0);
  }
}

// The runs of the part [from, to) of a work file, from the start of a line
// to the start of one: where its numbered lines go down (a run starts
// there), and the keys of its first and last numbered lines (0 without).
struct RunsOfPart {
  std::vector<size_t> starts;  // after the first numbered line
  size_t first_at = 0;
  uint64_t first = 0;
  uint64_t last = 0;
};

inline void FindRunsIn(const char* bytes, size_t size, size_t from, size_t to, RunsOfPart& part) {
  LineEnds ends(bytes, size, from);
  for (size_t start = from; start < to; start = ends.Next() + 1) {
    const uint64_t number_key = NumberKeyAt(bytes, size, start);
    if (number_key == 0) continue;
    if (part.last == 0) {
      part.first_at = start;
      part.first = number_key;
    } else if (number_key < part.last) {
      part.starts.push_back(start);
    }
    part.last = number_key;
  }
}

// Where every run starts, and the size of the file last. A large file is
// searched in parts beside one another (parts, at most), each by a thread
// of its own, and their runs joined: the search reads every byte of the
// file, and most of the time of assembling a large one is in it.
inline std::vector<size_t> FindRuns(const char* bytes, size_t size, size_t parts) {
  std::vector<size_t> bounds = {0};
  for (size_t k = 1; k < parts; ++k) {
    const size_t from = std::max(bounds.back(), k * (size / parts));
    const void* lf = from < size ? std::memchr(bytes + from, '\n', size - from) : nullptr;
    if (!lf) break;
    const size_t next = static_cast<size_t>(static_cast<const char*>(lf) - bytes) + 1;
    if (next < size) bounds.push_back(next);
  }
  bounds.push_back(size);
  std::vector<RunsOfPart> found(bounds.size() - 1);
  if (found.size() == 1) {
    FindRunsIn(bytes, size, 0, size, found[0]);
  } else {
    // A part whose thread could not be started, or failed (it could not get
    // memory), is searched again here, where a failure is the caller's.
    std::vector<char> failed(found.size(), 0);
    std::vector<std::thread> beside;
    beside.reserve(found.size());
    for (size_t p = 1; p < found.size(); ++p) {
      found[p].starts.reserve(64);
      try {
        beside.emplace_back([&, p] {
          try {
            FindRunsIn(bytes, size, bounds[p], bounds[p + 1], found[p]);
          } catch (...) {
            failed[p] = 1;
          }
        });
      } catch (const std::system_error&) {
        failed[p] = 1;
      }
    }
    FindRunsIn(bytes, size, bounds[0], bounds[1], found[0]);
    for (auto& t : beside) t.join();
    for (size_t p = 1; p < found.size(); ++p) {
      if (!failed[p]) continue;
      found[p] = RunsOfPart();
      FindRunsIn(bytes, size, bounds[p], bounds[p + 1], found[p]);
    }
  }
  // A part's first numbered line starts a run when it is below the last of
  // the parts before it, or is the first of all.
  std::vector<size_t> starts;
  uint64_t last = 0;
  for (const RunsOfPart& part : found) {
    if (part.first == 0) continue;
    if (last == 0 || part.first < last) starts.push_back(part.first_at);
    starts.insert(starts.end(), part.starts.begin(), part.starts.end());
    last = part.last;
  }
  if (!starts.empty()) starts.push_back(size);
  return starts;
}

}  // namespace work_file_order

// parts: how many threads may search a large file for its runs (see
// FindRuns); a small one is searched by this one alone.
template <typename Each>
void ForEachAssembledLine(std::string_view work_file, Each&& each, size_t parts = 1) {
  const char* const bytes = work_file.data();
  const size_t size = work_file.size();
  constexpr size_t kPartFrom = size_t{1} << 20;  // a thread pays for itself from here
  const std::vector<size_t> run_starts = work_file_order::FindRuns(
      bytes, size, std::max<size_t>(1, std::min(parts, size / kPartFrom)));
  if (run_starts.empty()) return;

  // The run's index in the bits a number key leaves free, or, in a file of
  // more runs than those can count (hardly a real one), 64 more bits of a
  // key twice the size.
  using work_file_order::kFreeBits;
  if (run_starts.size() - 1 < (size_t{1} << kFreeBits)) {
    work_file_order::MergeRuns<uint64_t>(bytes, size, run_starts, kFreeBits, each);
  } else {
    work_file_order::MergeRuns<work_file_order::WideKey>(bytes, size, run_starts, 64 + kFreeBits,
                                                         each);
  }
}

}  // namespace morvan::rptmake
