/*
 * Keeps a table of numbered channels, each holding one open index file, and carries out the
 * engine's functions on them. TrumEngine turns a function code into a call of one of the typed
 * methods; these look up the channel, bring the caller's key to the file's key length and hand the
 * work to IndexFile, whose error code goes back to the caller. Find moves a channel's position and
 * Open resets it, so next and previous depend on the calls made before them on that channel.
 */
#include "keyed/engine.h"

#include <sys/stat.h>

#include <algorithm>

#include "keyed/index_file.h"

namespace morvan::keyed {

using enum EngineFunction;

namespace {

// Open channels at most; a program of the suite uses two or three.
constexpr size_t kMaxChannels = 100;

// The name up to its first NUL (the argument is a NUL-padded text).
std::string NameOf(const std::string& padded) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  return padded.substr(0, padded.find('\0'));
}

// The bound just above every key that begins with prefix, or empty when
// there is none (prefix empty or all bytes 255).
std::string SuccessorOfPrefix(std::string prefix) {
  while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xFF) prefix.pop_back();
  // Raising the last byte below 255 gives the bound: "AB" becomes "AC", while "A" followed by 255
  // first loses the 255 and becomes "B".
  if (!prefix.empty())
    prefix.back() = static_cast<char>(static_cast<unsigned char>(prefix.back()) + 1);
  return prefix;
}

}  // namespace

struct Engine::Channel {
  std::unique_ptr<IndexFile> file;
  // Device and inode tell whether a reopen names the same file, however the name is spelt.
  dev_t device = 0;
  ino_t inode = 0;
  bool has_position = false;
  // A copy of the key rather than a cursor, so next and previous can go on even after that key has
  // been deleted.
  std::string position;  // the key last returned
  KeyHit hit;            // kept, so that a find allocates nothing once warm
};

Engine::Engine(platform::FileSystem& fs) : fs_(fs) {}
// Defined here because destroying the channels needs the complete Channel type.
Engine::~Engine() {
  CloseAll();
}

// The pointer is borrowed from the table and dies with the channel in Close or CloseAll.
Engine::Channel* Engine::Lookup(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : it->second.get();
}

int Engine::KeyLength(int channel) const {
  const Channel* ch = Lookup(channel);
  return ch ? ch->file->shape().key_length : 0;
}

char Engine::DuplicateFlag(int channel) const {
  const Channel* ch = Lookup(channel);
  return ch ? ch->file->shape().duplicates : '\0';
}

void Engine::SetBusyTimeout(int milliseconds) {
  // A negative wait counts as 0. The value is kept for files created or opened later.
  busy_timeout_ms_ = std::max(0, milliseconds);
  for (auto& [number, ch] : channels_) ch->file->SetBusyTimeout(busy_timeout_ms_);
}

// Pads or cuts to the stored key length: with length 4, "A" gains three NULs and "ABCDE" becomes
// "ABCD". In a "D" file that length includes the suffix, so a short key gets a NUL suffix, which
// Find and Delete take as no suffix given.
std::string Engine::StoredKey(const Channel& ch, const std::string& key_in) const {
  std::string key = key_in.substr(0, std::min<size_t>(key_in.size(), kKeyBufferLength));
  key.resize(static_cast<size_t>(ch.file->shape().key_length), '\0');
  return key;
}

int Engine::Create(int channel, const std::string& file_name, int key_length,
                   const std::string& duplicate_flag) {
  char flag = duplicate_flag.empty() || duplicate_flag[0] == '\0' ? 'U' : duplicate_flag[0];
  if (flag == 'u') flag = 'U';
  if (flag == 'd') flag = 'D';
  if (flag != 'U' && flag != 'D') return kBadDuplicateFlag;
  // The limit applies to the stored length: in a "D" file a key length of 108 makes 110 and
  // passes, 109 makes 111 and is refused.
  IndexShape shape{key_length + (flag == 'D' ? kSuffixLength : 0), flag};
  if (key_length < 1 || shape.key_length > kKeyBufferLength) return kInvalidKeyLength;
  // This and the other argument checks come before IndexFile::Create, so a refused call does not
  // empty an existing index of that name.
  if (Lookup(channel)) return kChannelInUse;
  if (channels_.size() >= kMaxChannels) return kCreateFailed;
  std::string name = NameOf(file_name);
  if (name.empty()) return kCreateFailed;
  std::string path = fs_.PathForCreate(name);
  if (int e = IndexFile::Create(path, shape, busy_timeout_ms_)) return e;
  int length = 0;
  char dups = 0;
  int e = Open(channel, name, length, dups);
  // The file was just made; failing to open it is a failure to create it.
  return e == kOk || e == kFileLocked ? e : kCreateFailed;
}

int Engine::Open(int channel, const std::string& file_name, int& key_length, char& duplicate_flag) {
  std::string name = NameOf(file_name);
  struct stat st;
  auto path = name.empty() ? std::nullopt : fs_.Resolve(name, st);
  // The short circuit keeps st from being read when no path was found. A channel already open
  // reports kChannelInUse here, even for a missing file.
  if (!path || !S_ISREG(st.st_mode)) {
    return Lookup(channel) ? kChannelInUse : kOpenFailed;
  }
  if (Channel* ch = Lookup(channel)) {
    if (ch->device != st.st_dev || ch->inode != st.st_ino) return kChannelInUse;
    // Only the position is reset; the IndexFile stays open as it is.
    ch->has_position = false;
    ch->position.clear();
    key_length = ch->file->shape().key_length;
    duplicate_flag = ch->file->shape().duplicates;
    return kOk;
  }
  if (channels_.size() >= kMaxChannels) return kOpenFailed;
  auto ch = std::make_unique<Channel>();
  if (int e = IndexFile::Open(*path, busy_timeout_ms_, ch->file)) return e;
  ch->device = st.st_dev;
  ch->inode = st.st_ino;
  // The file keeps a pointer to watches_, which all channels of this engine share.
  ch->file->SetIdentity(st.st_dev, st.st_ino, &watches_);
  key_length = ch->file->shape().key_length;
  duplicate_flag = ch->file->shape().duplicates;
  // Stored only after the open succeeded, so a failed open leaves the channel number free.
  channels_[channel] = std::move(ch);
  return kOk;
}

int Engine::Close(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return kFileNotOpen;
  channels_.erase(it);  // the index file rolls back what was not committed
  return kOk;
}

void Engine::CloseAll() {
  channels_.clear();
}

int Engine::Find(int channel, EngineFunction function, const std::string& key_in,
                 std::string& key_out, int& record_out) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  IndexFile& file = *ch->file;
  const IndexShape& shape = file.shape();
  // Only the finds that take a key copy it (before key_out, which may be key_in, is written).
  auto key = [&] { return StoredKey(*ch, key_in); };
  // The part of the key the caller chose: 3 bytes of a stored 5 in a "D" file, all of them in a
  // "U" file.
  const size_t user_length =
      static_cast<size_t>(shape.key_length) - (shape.duplicates == 'D' ? kSuffixLength : 0);
  KeyHit& hit = ch->hit;
  int e;
  switch (function) {
    case kFindExact: {
      const std::string k = key();
      if (shape.duplicates == 'D' &&
          k.compare(user_length, kSuffixLength, std::string(kSuffixLength, '\0')) == 0)
        e = file.FirstDuplicate(k.substr(0, user_length), hit);
      else
        e = file.Exact(k, hit);
      break;
    }
    case kFindNotBelow:
      e = file.NotBelow(key(), hit);
      break;
    case kNext:
      e = file.Next(ch->has_position ? &ch->position : nullptr, hit);
      break;
    case kPrevious:
      e = file.Previous(ch->has_position ? &ch->position : nullptr, hit);
      break;
    case kFindFirst:
      e = file.First(hit);
      break;
    case kFindLast:
      e = file.Last(hit);
      break;
    case kFindAfter: {
      // A key ending in byte 255 (before its NUL padding) asks for the first
      // key after every key that begins with the bytes before the 255.
      const std::string k = key();
      // For an all-NUL key find_last_not_of gives npos, and adding 1 wraps to 0, so given is empty
      // and the plain After below is used.
      std::string given = k.substr(0, k.find_last_not_of('\0') + 1);
      if (!given.empty() && static_cast<unsigned char>(given.back()) == 0xFF) {
        given.pop_back();
        // "AB" 255 looks for the first key not below "AC". A lone 255 leaves an empty prefix,
        // which every key begins with, so nothing can follow.
        std::string bound = SuccessorOfPrefix(given);
        e = bound.empty() ? kKeyNotFound : file.NotBelow(bound, hit);
      } else {
        e = file.After(k, hit);
      }
      break;
    }
    case kFindBefore:
      e = file.Before(key(), hit);
      break;
    default:
      return kUnknownFunction;
  }
  // Leaving here on failure keeps the position, key_out and record_out as they were.
  if (e != kOk) return e;
  ch->has_position = true;
  ch->position = hit.key;
  key_out = hit.key;
  record_out = hit.record;
  return kOk;
}

int Engine::Add(int channel, const std::string& key_in, int record_in) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  std::string key = StoredKey(*ch, key_in);
  if (ch->file->shape().duplicates == 'D') {
    // Suffix bytes sent by the caller are dropped, since InsertDuplicate is given only the user
    // part of the key.
    key.resize(key.size() - kSuffixLength);
    return ch->file->InsertDuplicate(key, record_in);
  }
  return ch->file->Insert(key, record_in);
}

int Engine::Delete(int channel, const std::string& key_in) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  std::string key = StoredKey(*ch, key_in);
  // With a stored length of 5, "AB" has a NUL suffix and removes the first of its equal keys; a
  // key with any other suffix removes just that one.
  if (ch->file->shape().duplicates == 'D' && key.compare(key.size() - kSuffixLength, kSuffixLength,
                                                         std::string(kSuffixLength, '\0')) == 0) {
    key.resize(key.size() - kSuffixLength);
    return ch->file->RemoveFirstDuplicate(key);
  }
  return ch->file->Remove(key);
}

int Engine::BeginBatch(int channel) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  if (ch->file->InTransaction()) return kWriteFailed;  // batches do not nest
  return ch->file->Begin();
}

int Engine::CommitBatch(int channel) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  // No batch open: it was never begun, or a failed write has undone it.
  if (!ch->file->InTransaction()) return kWriteFailed;
  return ch->file->Commit();  // 27 leaves the batch open, to retry or undo
}

int Engine::RollbackBatch(int channel) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  // Unlike CommitBatch, this does not ask for an open batch first.
  return ch->file->Rollback();
}

int Engine::ScanKeys(int channel,
                     const std::function<bool(std::string_view key, int record)>& each) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  return ch->file->Scan(each);
}

int Engine::KeyCount(int channel, std::int64_t& count) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  return ch->file->Count(count);
}

int Engine::CheckIntegrity(int channel, std::vector<std::string>& problems) {
  Channel* ch = Lookup(channel);
  if (!ch) return kFileNotOpen;
  return ch->file->Check(problems);
}

void Engine::TrumEngine(const std::string& file_name, std::string& duplicate_flag, int channel,
                        int& key_length, EngineFunction function, const std::string& key_in,
                        int record_in, std::string& key_out, int& record_out, int& error) {
  switch (function) {
    case kCreate:
      // key_length stays as the caller gave it, without the suffix; a later open reports the
      // stored length.
      error = Create(channel, file_name, key_length, duplicate_flag);
      return;
    case kOpen: {
      // Locals take the results, so a failed open leaves the caller's length and flag alone.
      int length = 0;
      char flag = 0;
      error = Open(channel, file_name, length, flag);
      if (error == kOk) {
        key_length = length;
        duplicate_flag.assign(1, flag);
      }
      return;
    }
    case kClose:
      error = Close(channel);
      return;
    case kCloseAll:
      CloseAll();
      error = kOk;
      return;
    case kAdd:
      error = Add(channel, key_in, record_in);
      return;
    case kDelete:
      error = Delete(channel, key_in);
      return;
    case kBeginBatch:
      error = BeginBatch(channel);
      return;
    case kCommitBatch:
      error = CommitBatch(channel);
      return;
    case kRollbackBatch:
      error = RollbackBatch(channel);
      return;
    case kFindExact:
    case kFindNotBelow:
    case kNext:
    case kPrevious:
    case kFindFirst:
    case kFindLast:
    case kFindAfter:
    case kFindBefore: {
      std::string found;
      int record = 0;
      error = Find(channel, function, key_in, found, record);
      if (error == kOk) {
        // Find returns just the stored key length, so the padding to 110 bytes is done here.
        found.resize(kKeyBufferLength, '\0');
        key_out = std::move(found);
        record_out = record;
      }
      return;
    }
    default:
      error = kUnknownFunction;
      return;
  }
}

}  // namespace morvan::keyed
