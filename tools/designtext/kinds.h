#pragma once
// The kinds of design file, one maker each.

#include <memory>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

std::unique_ptr<FileKind> MakeDictionaryKind();
std::unique_ptr<FileKind> MakeReservedWordsKind();
std::unique_ptr<FileKind> MakeProgramDefinitionKind();
std::unique_ptr<FileKind> MakeProcessingFileKind();
std::unique_ptr<FileKind> MakeStatementLibraryKind();
std::unique_ptr<FileKind> MakeGenericIndexKind();
std::unique_ptr<FileKind> MakeReportDefinitionKind();
std::unique_ptr<FileKind> MakeScreenKind();
std::unique_ptr<FileKind> MakeFieldFileKind();
std::unique_ptr<FileKind> MakeColoursKind();
// Text files kept line for line: the layout, statement and block files, the
// configuration files and the generation context.
std::unique_ptr<FileKind> MakeLinesKind(const char* name);

}  // namespace morvan::designtext
