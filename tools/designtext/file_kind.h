#pragma once
// A kind of design file and its text form. Each kind reads the file with
// the suite's own reader of that kind and writes it with the suite's own
// writer; the text form only names the records' items.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/designtext/key_table.h"
#include "tools/designtext/text_form.h"

namespace morvan::designtext {

// A file that cannot be shown as text (damaged, unreadable).
struct ExportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The keys of a keyed index, without the suffix bytes of a "D" file and
// without trailing NUL bytes, in key order, each with its record number.
struct IndexContent {
  int key_length = 110;  // as given to create (without the suffix bytes)
  char duplicates = 'U';
  KeyTable keys;
};

// What a file holds: the bytes of an ordinary file or the keys of an index.
struct FileContent {
  bool keyed = false;
  std::string bytes;
  IndexContent index;
};

class FileKind {
 public:
  virtual ~FileKind() = default;
  virtual const char* Name() const = 0;
  virtual bool Keyed() const = 0;
  // The item lines of the file's text form (the header is written by the
  // caller). Throws ExportError when the file cannot be shown whole.
  virtual void Export(const FileContent& file, TextOut& out) const = 0;
  // The file the section describes; problems go to diag.
  virtual FileContent Import(const Section& section, Diagnostics& diag) const = 0;
};

// Every kind, and the kind of a file by its name ("DATA/STAFF.RD"); nothing
// when the name tells no kind (the caller may still find a keyed index).
const std::vector<std::unique_ptr<FileKind>>& AllKinds();
const FileKind* KindByName(const std::string& kind);
const FileKind* KindForFile(const std::string& file_name);
const FileKind& GenericIndexKind();

}  // namespace morvan::designtext
