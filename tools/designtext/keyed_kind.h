#pragma once
// The text form shared by the keyed indexes:
//     key-length N        (written when it is not the kind's usual length)
//     duplicates D        (written for a file that allows equal keys)
//     key "BYTES" [record=N]
// and the kind's own item lines, one a key, in key order. A key that the
// kind's items cannot show exactly (or whose record number is not 1) is
// written as a key line, so every key survives.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

// Keys as the text gives them, each with the line it came from.
struct KeyList {
  std::vector<std::pair<std::string, int>> keys;  // key, record number
  std::vector<int> lines;
  void Add(std::string key, int line, int record = 1) {
    keys.emplace_back(std::move(key), record);
    lines.push_back(line);
  }
};

// The kind's own item lines of one file: one object per file exported or
// imported, so that it may keep what it learns on the way.
class KeyedForm {
 public:
  virtual ~KeyedForm() = default;
  // Writes the kind's own line for the key (trailing NULs cut), or returns
  // false to have it written as a key line. Keys come in key order.
  virtual bool FormatKey(const std::string& key, TextOut& out) { return false; }
  // Called with the whole index before the first FormatKey.
  virtual void BeginExport(const IndexContent& index, TextOut& out) {}
  // Reads one of the kind's item lines into keys; false when the keyword is
  // not one of the kind's.
  virtual bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) { return false; }
  // After the last item line: the kind's own checks and made keys.
  virtual void Complete(const Section& section, Diagnostics& diag, KeyList& keys) {}
};

class KeyedKind : public FileKind {
 public:
  using FormMaker = std::unique_ptr<KeyedForm> (*)();
  KeyedKind(const char* name, int usual_key_length, FormMaker make_form)
      : name_(name), usual_key_length_(usual_key_length), make_form_(make_form) {}
  const char* Name() const override { return name_; }
  bool Keyed() const override { return true; }
  void Export(const FileContent& file, TextOut& out) const override;
  FileContent Import(const Section& section, Diagnostics& diag) const override;

 private:
  const char* name_;
  int usual_key_length_;
  FormMaker make_form_;
};

// The key with its trailing NUL bytes cut.
std::string TrimNuls(const std::string& key);
// TrimNuls(bytes) == key, without the copy: for the round-trip checks of
// the keys of a whole index.
bool SameWithoutTrailingNuls(std::string_view bytes, std::string_view key);

}  // namespace morvan::designtext
