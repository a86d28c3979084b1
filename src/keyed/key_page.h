#pragma once
// A run of consecutive keys of one index, read ahead in one statement, that
// answers next and previous without going back to the file. The page knows
// exactly which stretch of the key order it covers: every key of the file
// inside that stretch is in the page, so an answer from it is the answer the
// file would give (as long as the file has not changed since; watching for
// that is the caller's job).

#include <cstddef>
#include <string>
#include <vector>

namespace morvan::keyed {

class KeyPage {
 public:
  enum class Answer { kFound, kNone, kUnknown };

  // The key length of every key the page will hold.
  explicit KeyPage(int key_length) : key_length_(static_cast<size_t>(key_length)) {}

  // The first key above position (the first key of the file when position
  // is null): kFound with key and record, kNone when the file has none,
  // kUnknown when the page does not cover the answer. key is assigned in
  // place, so a caller that keeps its string allocates nothing. A position
  // that is the key answered last is found without a search.
  Answer Next(const std::string* position, std::string& key, int& record);
  // The last key below position (the last key when null).
  Answer Previous(const std::string* position, std::string& key, int& record);

  // Starts a page read forward from position (exclusive; null = from the
  // first key) or backward from it. Keys are then added in the order read;
  // Finish says whether the read met the end of the file.
  void StartForward(const std::string* position);
  void StartBackward(const std::string* position);
  void Add(const void* key, int record);
  void Finish(bool reached_end);

  void Drop();
  bool empty() const { return records_.empty() && !covered_; }
  size_t size() const { return records_.size(); }

 private:
  struct Bound {
    bool unbounded = true;
    std::string key;
  };
  int Compare(size_t index, const std::string& key) const;
  bool IsLastAnswer(const std::string& key) const;
  size_t UpperBound(const std::string& key) const;  // the first index above key
  size_t LowerBound(const std::string& key) const;  // the first index not below key
  bool AtOrAbove(const std::string& key, const Bound& low) const;
  bool AtOrBelow(const std::string& key, const Bound& high) const;
  void Take(size_t index, std::string& key, int& record);

  size_t key_length_;
  bool covered_ = false;  // a finished read: the bounds below hold
  bool forward_ = true;
  Bound low_, high_;  // the stretch of the key order the page covers
  std::string keys_;  // the keys ascending, key_length_ bytes each
  std::vector<int> records_;
  static constexpr size_t kNoAnswer = static_cast<size_t>(-1);
  size_t last_answer_ = kNoAnswer;  // the index of the key answered last
};

}  // namespace morvan::keyed
