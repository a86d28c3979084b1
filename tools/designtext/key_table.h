#pragma once
// The keys of an index in key order, each with its record number, kept one
// after another in a single buffer: an index of a hundred thousand keys is
// read into a few blocks of memory instead of a heap block for every key.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvan::designtext {

class KeyTable {
 public:
  using value_type = std::pair<std::string_view, int>;  // key, record number

  class Iterator {
   public:
    Iterator(const KeyTable* table, size_t at) : table_(table), at_(at) {}
    value_type operator*() const { return (*table_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const KeyTable* table_;
    size_t at_;
  };
  using iterator = Iterator;
  using const_iterator = Iterator;

  // Room for keys keys of bytes bytes in all, taken at once (memory not
  // filled is never touched).
  void Reserve(size_t keys, size_t bytes) {
    bytes_.reserve(bytes);
    ends_.reserve(keys);
    records_.reserve(keys);
  }
  void Add(std::string_view key, int record) {
    bytes_.append(key);
    ends_.push_back(bytes_.size());
    records_.push_back(record);
  }

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  size_t bytes() const { return bytes_.size(); }  // of all the keys together
  value_type operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {std::string_view(bytes_).substr(begin, ends_[i] - begin), records_[i]};
  }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  bool operator==(const KeyTable&) const = default;

 private:
  std::string bytes_;
  std::vector<size_t> ends_;  // where each key ends in bytes_
  std::vector<int> records_;
};

}  // namespace morvan::designtext
