#pragma once
// One keyed index file on disk: an SQLite database holding a header table
// (format, key length, duplicate flag) and a WITHOUT ROWID table of keys
// stored as BLOBs, so that the table's order is the unsigned byte order of
// the keys. Every key held is exactly the file's key length long.
//
// The format, the journal and sync settings and the reasons for them are in
// docs/keyed-files.md. Every routine returns an engine error code (0 = done)
// and never throws; damage in the file gives an error code, never a crash.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "keyed/key_page.h"
#include "keyed/key_page_watch.h"

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace morvan::keyed {

// Key length of every stored key (for a "D" file including the two suffix
// bytes) and the duplicate flag, 'U' or 'D'.
struct IndexShape {
  int key_length = 0;
  char duplicates = 'U';
};

struct KeyHit {
  std::string key;  // exactly key_length bytes
  int record = 0;
};

// Number of suffix bytes that keep equal keys apart in a "D" file.
inline constexpr int kSuffixLength = 2;

class IndexFile {
 public:
  // Opens the existing index at path (a path on disk).
  static int Open(const std::string& path, int busy_timeout_ms, std::unique_ptr<IndexFile>& out);
  // Makes path an empty index of the given shape. An index already there is
  // emptied in one transaction (so programs that have it open stay
  // consistent); anything else there is replaced atomically.
  static int Create(const std::string& path, const IndexShape& shape, int busy_timeout_ms);

  ~IndexFile();
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  const IndexShape& shape() const { return shape_; }
  const std::string& path() const { return path_; }
  void SetBusyTimeout(int milliseconds);
  // The device and inode of the file as the caller found it when it opened
  // the index; without them the file is never watched (see KeyPageWatch).
  // watches, which must outlive the index, is where the file is watched.
  void SetIdentity(dev_t device, ino_t inode, KeyPageWatches* watches) {
    device_ = device;
    inode_ = inode;
    watches_ = watches;
  }

  // Reads. Each gives 0 and the hit, 4 when there is none, or an error.
  int Exact(const std::string& key, KeyHit& hit);
  int NotBelow(const std::string& bound, KeyHit& hit);  // first key >= bound
  int After(const std::string& bound, KeyHit& hit);     // first key > bound
  int Before(const std::string& bound, KeyHit& hit);    // last key < bound
  int First(KeyHit& hit);
  int Last(KeyHit& hit);
  // Next and previous: the first key above / the last key below position
  // (the first / last key of the file when position is null). A run of them
  // is served from a page of keys read ahead in one statement, for as long
  // as the file on disk is unchanged, this connection has not written and
  // the page is young; no lock is held between calls.
  int Next(const std::string* position, KeyHit& hit);
  int Previous(const std::string* position, KeyHit& hit);
  // Every key in key order, read in pages of consecutive keys, each page in
  // a read of its own: no lock is held from one page to the next, and a
  // write between pages is seen as next would see it. each returns false
  // to stop.
  int Scan(const std::function<bool(std::string_view key, int record)>& each);
  // "D" files: the first stored key whose leading bytes are user_part.
  int FirstDuplicate(const std::string& user_part, KeyHit& hit);
  int Count(std::int64_t& count);
  // A full check of the database and of every key (type, length, suffix);
  // each fault found is added to problems. The code says whether the check
  // could run at all.
  int Check(std::vector<std::string>& problems);

  // Writes. key is exactly key_length bytes; user_part key_length - 2.
  int Insert(const std::string& key, int record);  // 9 when the key is there
  // Adds user_part with the next free suffix (suffixes count up from 1, so
  // duplicates come back in the order they were added).
  int InsertDuplicate(const std::string& user_part, int record);
  int Remove(const std::string& key);  // 14 when absent
  int RemoveFirstDuplicate(const std::string& user_part);

  // An explicit transaction (BEGIN IMMEDIATE ... COMMIT / ROLLBACK).
  int Begin();
  int Commit();
  int Rollback();
  bool InTransaction() const;

 private:
  class Statement;
  IndexFile(sqlite3* db, std::string path, IndexShape shape);
  void PrepareAll();
  int ReadOne(Statement& st, KeyHit& hit);
  int RunWrite(Statement& st, int missing_error);
  bool ReadChangeStamp(std::uint32_t& stamp) const;
  bool PageUsable() const;
  int FillPage(bool forward, const std::string* position, KeyHit& hit);
  void DropPage() { page_.Drop(); }

  sqlite3* db_ = nullptr;
  std::string path_;
  IndexShape shape_;
  std::unique_ptr<Statement[]> statements_;  // those below, prepared when used
  Statement *exact_ = nullptr, *not_below_ = nullptr, *after_ = nullptr, *before_ = nullptr,
            *first_ = nullptr, *last_ = nullptr, *first_dup_ = nullptr, *last_dup_ = nullptr,
            *count_ = nullptr, *insert_ = nullptr, *remove_ = nullptr, *remove_first_dup_ = nullptr,
            *begin_ = nullptr, *commit_ = nullptr, *rollback_ = nullptr, *next_page_ = nullptr,
            *first_page_ = nullptr, *previous_page_ = nullptr, *last_page_ = nullptr;

  sqlite3_file* file_ = nullptr;  // the database file underneath, for its change counter
  KeyPage page_;
  KeyPageWatches* watches_ = nullptr;
  KeyPageWatch watch_;  // started at the first page read
  bool watch_started_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::uint32_t page_stamp_ = 0;          // the change counter when the page was read
  std::chrono::nanoseconds page_time_{};  // on the page clock, when the page was read
  bool page_forward_ = true;
  int page_rows_ = 0;  // how many keys the last page read asked for
};

}  // namespace morvan::keyed
