#pragma once
// The keyed-file engine: indexes of fixed-length byte keys, one SQLite
// database file per index (see docs/keyed-files.md), opened on numbered
// channels and reached through TrumEngine, the ten-argument entry point.
//
// Keys are byte strings, NULs included, compared byte by byte as unsigned
// values. A key shorter than the file's key length is padded with NUL bytes;
// bytes beyond 110 are ignored. In a "D" file equal keys are kept apart by
// two trailing bytes that count up from 1 in the order the keys were added;
// the key length that open returns includes them and every key returned
// carries them. On the way in, two NUL suffix bytes mean "any of the equal
// keys": the first one for find exact and delete.
//
// Each channel remembers the key it last returned; next and previous go on
// from there (from the ends of the file when nothing was returned yet).
// Failed finds leave that position alone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "keyed/engine_codes.h"
#include "keyed/key_page_watch.h"
#include "platform/file_system.h"

namespace morvan::keyed {

class Engine {
 public:
  explicit Engine(platform::FileSystem& fs);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The entry point. file_name is a DOS name (case-insensitive, "\" a
  // separator) read up to its first NUL, never cut at 40; the duplicate flag
  // is its first character ("U" when empty) and open returns the file's flag
  // ("U" or "D") in it and its key length in key_length. key_out receives the
  // key found, NUL-padded to 110 bytes; on failure it is left alone. error
  // receives 0 or the engine error code (EngineError).
  void TrumEngine(const std::string& file_name, std::string& duplicate_flag, int channel,
                  int& key_length, EngineFunction function, const std::string& key_in,
                  int record_in, std::string& key_out, int& record_out, int& error);

  // The same operations, typed; each returns the engine error code.
  int Create(int channel, const std::string& file_name, int key_length,
             const std::string& duplicate_flag);
  // Opening a channel that already holds the same file succeeds and starts
  // it afresh at the ends of the file (a create followed by an open).
  int Open(int channel, const std::string& file_name, int& key_length, char& duplicate_flag);
  int Close(int channel);  // an unfinished batch on the channel is undone
  void CloseAll();         // function 13
  // Functions 4-9, 12 and 14; key_out is the whole stored key (key length
  // bytes), and may be the same string as key_in.
  int Find(int channel, EngineFunction function, const std::string& key_in, std::string& key_out,
           int& record_out);
  int Add(int channel, const std::string& key_in, int record_in);
  int Delete(int channel, const std::string& key_in);

  // Batches: the adds and deletes on the channel between BeginBatch and
  // CommitBatch reach the file together or not at all; RollbackBatch (or
  // closing the channel) drops them. While a batch is open the file is
  // write-locked for every other connection. A failed add inside a batch
  // does not end the batch; the caller decides whether to commit it.
  int BeginBatch(int channel);
  int CommitBatch(int channel);
  int RollbackBatch(int channel);

  // Every key of the channel's file in key order (whole stored keys), read
  // in pages as IndexFile::Scan does; each returns false to stop. The
  // channel's position is left alone.
  int ScanKeys(int channel, const std::function<bool(std::string_view key, int record)>& each);

  int KeyCount(int channel, std::int64_t& count);
  // Checks the whole file open on channel; faults found go to problems.
  int CheckIntegrity(int channel, std::vector<std::string>& problems);

  // Key length (as open returns it) and flag of the file open on channel;
  // 0 and '\0' when the channel is not open.
  int KeyLength(int channel) const;
  char DuplicateFlag(int channel) const;

  // How long a call waits for another program's write lock before giving
  // error 27 (default 2000 ms); applies to open channels too.
  void SetBusyTimeout(int milliseconds);

 private:
  struct Channel;
  Channel* Lookup(int channel) const;
  std::string StoredKey(const Channel& ch, const std::string& key_in) const;

  platform::FileSystem& fs_;
  int busy_timeout_ms_ = 2000;
  KeyPageWatches watches_;  // before the channels: it outlives their index files
  std::map<int, std::unique_ptr<Channel>> channels_;
};

}  // namespace morvan::keyed
