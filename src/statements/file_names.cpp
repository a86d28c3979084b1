#include "statements/file_names.h"

#include <cstring>

#include "designs/block_file.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"

namespace morvan {

namespace {
constexpr const char kRefusedInNames[] = " .\"+,;<=>[]|";
}  // namespace

bool IsPlainBaseName(const std::string& name) {
  if (!IsSafeFileName(name, 8)) return false;
  for (char c : name)
    if (std::strchr(kRefusedInNames, c) != nullptr) return false;
  return true;
}

std::string StatementFileName(const Context& ctx, const std::string& routine) {
  const std::string& dialect = ctx.config.dialect;
  if (!IsPlainBaseName(routine)) return "";
  // The dialect code becomes part of the extension: it may be empty, but it
  // may never carry a path or a wildcard.
  if (!dialect.empty() && (!IsSafeFileName(dialect, 64) || dialect.find('.') != std::string::npos))
    return "";
  return ctx.DataFile(routine + ".lt" + dialect);
}

std::string BlockFileName(const Context& ctx, const std::string& block) {
  return ctx.DataFile(block + kBlockFileExtension);
}

}  // namespace morvan
