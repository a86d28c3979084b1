#pragma once
// Whether anything on this machine has written an index file since the page
// of keys was read, asked of the kernel: a file on a local file system is
// watched for writes (inotify), and the question is then one poll of the
// watch, which costs a third less than reading the file's change counter.
// Every write by any program of this machine is queued on the watch before
// the write returns, so before the writer's commit ends.
//
// One engine's index files share one watch instance (KeyPageWatches): the
// kernel allows each user only a few instances (often 128), and they are
// shared with every other program the user runs. Each index file holds a
// KeyPageWatch on it.
//
// The watch is on the file found under the name when it starts (the first
// page read), and only when that is still the file the index was opened on
// (device and inode as the engine found them). A file on any other file
// system (a network disk, whose other stations' writes no local watch sees),
// or one the kernel will not watch (its limit of watches reached), is not
// watched: the caller reads the change counter. So is a file whose watch
// ended (the file removed, or events lost when the kernel's queue overflowed).

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

namespace morvan::keyed {

class KeyPageWatches;

// The watch of one index file.
class KeyPageWatch {
 public:
  KeyPageWatch() = default;
  ~KeyPageWatch() { Stop(); }
  KeyPageWatch(const KeyPageWatch&) = delete;
  KeyPageWatch& operator=(const KeyPageWatch&) = delete;

  // Starts watching path, the file of that device and inode, on watches;
  // false (and nothing watched) when it cannot.
  bool Start(KeyPageWatches& watches, const std::string& path, dev_t device, ino_t inode);
  bool Watching() const { return watches_ != nullptr; }
  // Nothing written since the last Forget (when watching).
  bool Quiet() const;
  // Forgets the writes seen so far: called just before a page is read. A
  // watch that ended stops here.
  void Forget();

 private:
  void Stop();

  KeyPageWatches* watches_ = nullptr;
  int number_ = -1;           // the kernel's number of the watch
  std::uint64_t serial_ = 0;  // which watch of that number
  std::uint64_t seen_ = 0;    // its count of changes at the last Forget
};

// The one watch instance of an engine: it must outlive the index files
// watched on it.
class KeyPageWatches {
 public:
  KeyPageWatches() = default;
  ~KeyPageWatches();
  KeyPageWatches(const KeyPageWatches&) = delete;
  KeyPageWatches& operator=(const KeyPageWatches&) = delete;

 private:
  friend class KeyPageWatch;
  struct Watched {
    std::uint64_t serial = 0;
    std::uint64_t changes = 0;  // events seen for the file
    int users = 0;              // KeyPageWatch objects on it
    bool ended = false;         // no further events can be trusted
    bool dropped = false;       // the kernel removed the watch itself
  };

  // The watch number for path, or -1; the entry is counted as used once more.
  int Add(const std::string& path, dev_t device, ino_t inode);
  void Release(int number);
  // Reads the events queued so far into the counts (one poll when none are).
  void Drain();
  const Watched* Find(int number, std::uint64_t serial) const;

  int fd_ = -1;
  bool failed_ = false;  // the instance could not be made: none is tried again
  std::uint64_t next_serial_ = 1;
  std::map<int, Watched> watched_;
};

}  // namespace morvan::keyed
