#include "tools/designtext/source_files.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "keyed/engine.h"
#include "platform/file_system.h"

namespace morvan::designtext {

namespace {

// The length of key without its trailing NUL bytes, looked at eight bytes at
// a time: most keys of an index end in a long run of them.
size_t LengthWithoutTrailingNuls(std::string_view key) {
  size_t n = key.size();
  for (std::uint64_t word = 0; n >= 8; n -= 8) {
    std::memcpy(&word, key.data() + n - 8, 8);
    if (word != 0) break;
  }
  while (n > 0 && key[n - 1] == '\0') --n;
  return n;
}

}  // namespace

std::string DirOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileContent ReadIndexFile(const std::string& path) {
  platform::FileSystem fs(DirOf(path));
  keyed::Engine engine(fs);
  const int channel = 1;
  int length = 0;
  char flag = 0;
  if (int e = engine.Open(channel, BaseOf(path), length, flag))
    throw ExportError(keyed::EngineErrorText(e));
  // A damaged page or a key of the wrong length fails the read of it.
  FileContent content;
  content.keyed = true;
  const size_t suffix = flag == 'D' ? 2 : 0;
  // Every key takes at least its length in the file: room for as many keys
  // as the file could hold, of which only what is used is ever touched.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && st.st_size > 0 && length > 0) {
    const auto size = static_cast<size_t>(st.st_size);
    content.index.keys.Reserve(size / static_cast<size_t>(length) + 1, size);
  }
  content.index.key_length = length - static_cast<int>(suffix);
  content.index.duplicates = flag == 'D' ? 'D' : 'U';
  const int e = engine.ScanKeys(channel, [&](std::string_view key, int record) {
    key = key.substr(0, key.size() - suffix);
    key = key.substr(0, LengthWithoutTrailingNuls(key));
    content.index.keys.Add(key, record);
    return true;
  });
  if (e != keyed::kOk) throw ExportError(keyed::EngineErrorText(e));
  return content;
}

bool IsIndexFile(const std::string& path) {
  platform::FileSystem fs(DirOf(path));
  keyed::Engine engine(fs);
  int length = 0;
  char flag = 0;
  const bool ok = engine.Open(1, BaseOf(path), length, flag) == 0;
  engine.Close(1);
  return ok;
}

FileContent ReadPlainFile(const std::string& path) {
  platform::FileSystem fs(DirOf(path));
  FileContent content;
  try {
    content.bytes = fs.ReadWholeFile(BaseOf(path));
  } catch (const std::exception&) {
    throw ExportError("cannot be read");
  }
  return content;
}

}  // namespace morvan::designtext
