/*
 * Keeps a run of keys as one flat byte string beside a parallel vector of records and answers next
 * and previous from it. A page is filled by StartForward or StartBackward, then Add per key, then
 * Finish; until Finish has run, Next and Previous return kUnknown. Each answer leaves its index in
 * last_answer_, so a walk that hands back the key it was just given moves one slot instead of
 * searching.
 */
#include "keyed/key_page.h"

#include <algorithm>
#include <cstring>

namespace morvan::keyed {

// memcmp orders bytes as unsigned, the same order std::string uses in the bound checks. The
// shorter length decides, so "C" compares equal to a stored "CALPHA".
int KeyPage::Compare(size_t index, const std::string& key) const {
  return std::memcmp(keys_.data() + index * key_length_, key.data(),
                     std::min(key_length_, key.size()));
}

// Equality counts as inside: Next wants keys strictly above the position, and those all lie past
// the bound too.
bool KeyPage::AtOrAbove(const std::string& key, const Bound& low) const {
  if (low.unbounded) return true;
  return key >= low.key;
}

bool KeyPage::AtOrBelow(const std::string& key, const Bound& high) const {
  if (high.unbounded) return true;
  return key <= high.key;
}

void KeyPage::Take(size_t index, std::string& key, int& record) {
  key.assign(keys_, index * key_length_, key_length_);
  record = records_[index];
  last_answer_ = index;
}

// kNoAnswer is the largest size_t, so the range check rejects it. The size check is needed because
// Compare looks at the common length alone.
bool KeyPage::IsLastAnswer(const std::string& key) const {
  return last_answer_ < records_.size() && key.size() == key_length_ &&
         Compare(last_answer_, key) == 0;
}

size_t KeyPage::UpperBound(const std::string& key) const {
  size_t lo = 0, hi = records_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    // Equal keys move lo past them. With B, D, F and key D: mid 1 is equal, lo = 2; mid 2 is
    // above, hi = 2; the result is 2.
    if (Compare(mid, key) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

size_t KeyPage::LowerBound(const std::string& key) const {
  size_t lo = 0, hi = records_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    // Equal keys pull hi down instead. With B, D, F and key D: mid 1 gives hi = 1, mid 0 gives lo
    // = 1, and the result is 1.
    if (Compare(mid, key) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

KeyPage::Answer KeyPage::Next(const std::string* position, std::string& key, int& record) {
  if (!covered_) return Answer::kUnknown;
  size_t first = 0;
  // A key of the page lies inside the stretch it covers.
  if (position && IsLastAnswer(*position)) {
    first = last_answer_ + 1;
  } else {
    // Every key between the position and the answer must lie in the page.
    if (position ? !AtOrAbove(*position, low_) : !low_.unbounded) return Answer::kUnknown;
    if (position) first = UpperBound(*position);
  }
  if (first < records_.size()) {
    Take(first, key, record);
    return Answer::kFound;
  }
  // Past the last key, kNone needs a page that runs to the end of the file; otherwise the next key
  // may lie beyond the page.
  return high_.unbounded ? Answer::kNone : Answer::kUnknown;
}

KeyPage::Answer KeyPage::Previous(const std::string* position, std::string& key, int& record) {
  if (!covered_) return Answer::kUnknown;
  // One past the last key below the position.
  size_t end = records_.size();
  if (position && IsLastAnswer(*position)) {
    end = last_answer_;
  } else {
    if (position ? !AtOrBelow(*position, high_) : !high_.unbounded) return Answer::kUnknown;
    if (position) end = LowerBound(*position);
  }
  if (end > 0) {
    Take(end - 1, key, record);
    return Answer::kFound;
  }
  return low_.unbounded ? Answer::kNone : Answer::kUnknown;
}

void KeyPage::StartForward(const std::string* position) {
  Drop();
  forward_ = true;
  low_ = position ? Bound{false, *position} : Bound{};
}

void KeyPage::StartBackward(const std::string* position) {
  Drop();
  forward_ = false;
  high_ = position ? Bound{false, *position} : Bound{};
}

void KeyPage::Add(const void* key, int record) {
  keys_.append(static_cast<const char*>(key), key_length_);
  records_.push_back(record);
}

void KeyPage::Finish(bool reached_end) {
  const size_t n = records_.size();
  Bound far;  // unbounded when the read met the end of the file
  // Taken before the reversal below, while the last key read still sits at n - 1 in either
  // direction.
  if (!reached_end && n > 0) {
    // The stretch ends at the last key read, which is in the page.
    far = Bound{false, keys_.substr((n - 1) * key_length_, key_length_)};
  }
  if (forward_) {
    high_ = far;
  } else {
    low_ = far;
    // Read backward, the keys came in descending order.
    for (size_t i = 0, j = n ? n - 1 : 0; i < j; ++i, --j) {
      std::swap_ranges(keys_.begin() + static_cast<std::ptrdiff_t>(i * key_length_),
                       keys_.begin() + static_cast<std::ptrdiff_t>((i + 1) * key_length_),
                       keys_.begin() + static_cast<std::ptrdiff_t>(j * key_length_));
      std::swap(records_[i], records_[j]);
    }
  }
  covered_ = true;
}

void KeyPage::Drop() {
  covered_ = false;
  last_answer_ = kNoAnswer;
  keys_.clear();
  records_.clear();
  low_ = Bound{};
  high_ = Bound{};
}

}  // namespace morvan::keyed
