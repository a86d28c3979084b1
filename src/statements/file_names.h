#pragma once
// Names that the statement library and the statement editor put into file
// names: routine names (statement files) and block names (block files).
// A name sits between the data directory prefix and an extension, so it may
// only ever name a plain file in the data directory itself.

#include <string>

namespace morvan {

struct Context;

// A DOS base name of 1 to 8 characters with none of the characters DOS
// refuses in a name: no path separator, drive colon, wildcard, dot, blank,
// control character or any of " + , ; < = > [ ] |.
bool IsPlainBaseName(const std::string& name);

// The message shown on line 25 when a typed name is refused.
inline constexpr const char* kInvalidFileNameMessage =
    "Invalid file name - use up to 8 letters or digits";

// The statement file of a routine: data directory prefix + name + ".lt" +
// dialect code. Empty when the name or the dialect code could make it name
// another file (the routine then has no statement file).
std::string StatementFileName(const Context& ctx, const std::string& routine);

// The block file of a block name: data directory prefix + name + ".$$$".
std::string BlockFileName(const Context& ctx, const std::string& block);

}  // namespace morvan
