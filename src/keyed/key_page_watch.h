#pragma once
// Whether anything on this machine has written an index file since the page
// of keys was read, asked of the kernel: a file on a local file system is
// watched for writes (inotify), and the question is then one poll of the
// watch, which costs a third less than reading the file's change counter.
// Every write by any program of this machine is queued on the watch before
// the write returns, so before the writer's commit ends.
//
// The watch is on the file found under the name when it starts (the first
// page read), and only when that is still the file the index was opened on
// (device and inode as the engine found them). A file on any other file system (a network disk,
// whose other stations' writes no local watch sees), or one the kernel will not watch (its limit of
// watches reached), is not watched: the caller reads the change counter.

#include <sys/types.h>

#include <string>

namespace morvan::keyed {

class KeyPageWatch {
 public:
  KeyPageWatch() = default;
  ~KeyPageWatch();
  KeyPageWatch(const KeyPageWatch&) = delete;
  KeyPageWatch& operator=(const KeyPageWatch&) = delete;

  // Starts watching path, the file of that device and inode; false (and
  // nothing watched) when it cannot.
  bool Start(const std::string& path, dev_t device, ino_t inode);
  bool Watching() const { return fd_ >= 0; }
  // Nothing written since the last Forget (when watching).
  bool Quiet() const;
  // Forgets the writes seen so far: called just before a page is read.
  void Forget();

 private:
  int fd_ = -1;
};

}  // namespace morvan::keyed
