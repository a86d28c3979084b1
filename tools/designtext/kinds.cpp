/*
 * Holds one object of each file kind and finds them by kind name or by file name. A file name is
 * cut to its last part, put in upper case and mapped to a kind name, which is then looked up in
 * the shared list. A name the mapping returns must therefore equal the Name() of an entry, or the
 * lookup yields null.
 */
#include "tools/designtext/kinds.h"

#include <algorithm>
#include <cctype>

namespace morvan::designtext {

namespace {

std::string Upper(std::string s) {
  // Passing toupper a negative value other than EOF is undefined, and a plain char above 127 can
  // be negative.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::unique_ptr<FileKind>> MakeAll() {
  std::vector<std::unique_ptr<FileKind>> kinds;
  kinds.push_back(MakeDictionaryKind());
  kinds.push_back(MakeReservedWordsKind());
  kinds.push_back(MakeProgramDefinitionKind());
  kinds.push_back(MakeProcessingFileKind());
  kinds.push_back(MakeStatementLibraryKind());
  kinds.push_back(MakeGenericIndexKind());
  kinds.push_back(MakeReportDefinitionKind());
  kinds.push_back(MakeScreenKind());
  kinds.push_back(MakeFieldFileKind());
  kinds.push_back(MakeColoursKind());
  for (const char* name : {"report-layout", "statements", "block", "session-settings",
                           "printer-definitions", "key-table", "screen-keys", "generation-context"})
    kinds.push_back(MakeLinesKind(name));
  return kinds;
}

// The kind's name for a file name (upper case, without directories).
const char* KindNameFor(const std::string& base) {
  // Whole names are tested before extensions: RESERVED and FD01 have no dot, and the extension KYS
  // appears in no test below.
  if (base == "RESERVED") return "reserved-words";
  if (base == "FD01") return "session-settings";
  if (base == "FD01A") return "printer-definitions";
  if (base == "TABLE.KYS") return "key-table";
  if (base == "SCREEN.KYS") return "screen-keys";
  if (base == "GENCTX.DAT") return "generation-context";
  const size_t dot = base.rfind('.');
  if (dot == std::string::npos) return nullptr;
  const std::string ext = base.substr(dot + 1);
  if (ext == "SY") return "dictionary";
  if (ext == "PD") return "program-definition";
  if (ext == "RV") return "processing-file";
  if (ext == "SLB") return "statement-library";
  if (ext == "RD") return "report-definition";
  if (ext == "RL") return "report-layout";
  if (ext == "SD" || ext == "BSD") return "screen";
  if (ext == "FD" || ext == "BFD") return "field-file";
  if (ext == "CLR") return "colours";
  // An extension only has to begin with LT, so LT and LT5 both match.
  if (ext.rfind("LT", 0) == 0) return "statements";
  if (ext == "$$$") return "block";
  return nullptr;
}

}  // namespace

const std::vector<std::unique_ptr<FileKind>>& AllKinds() {
  // Built at the first call and kept until the program ends, so the pointers given out stay valid.
  static const std::vector<std::unique_ptr<FileKind>> kinds = MakeAll();
  return kinds;
}

const FileKind* KindByName(const std::string& kind) {
  for (const auto& k : AllKinds())
    if (kind == k->Name()) return k.get();
  return nullptr;
}

const FileKind* KindForFile(const std::string& file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  const std::string base =
      Upper(slash == std::string::npos ? file_name : file_name.substr(slash + 1));
  const char* name = KindNameFor(base);
  // A null name must not reach KindByName, whose std::string parameter cannot be made from null.
  return name ? KindByName(name) : nullptr;
}

const FileKind& GenericIndexKind() {
  // The result is dereferenced without a test, so MakeAll must keep an entry named keyed-index.
  return *KindByName("keyed-index");
}

}  // namespace morvan::designtext
