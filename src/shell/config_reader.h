#pragma once
// Reading the configuration files FD01, TABLE.KYS and SCREEN.KYS from the
// current directory. A missing or short file raises run-time error 53 or 62.

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "toolkit/configuration.h"

namespace morvan {

struct Context;

void ReadTableKeys(Context& ctx);              // TABLE.KYS: KeyNames, then KeyTable
void ReadScreenKeys(Context& ctx, int items);  // SCREEN.KYS: 110 or 2 items
void ReadSessionConfig(Context& ctx);          // FD01
std::string BuildSessionLabel(const SessionConfig& config);

// Checked before a program takes the terminal: the first of FD01, TABLE.KYS
// and SCREEN.KYS that is missing or cannot be read, as a sentence naming the
// file and the directory it was looked for in; nothing when all are there.
std::optional<std::string> MissingConfiguration(const platform::FileSystem& files);
// The absolute path of the file system's current directory, for messages.
std::string ShownDirectory(const platform::FileSystem& files);
// What is wrong with the data directory of FD01 (the directory part of the
// data directory prefix; the current directory when it has none), as a
// message naming it: "Data directory /home/dev/DATA not found" or "...
// cannot be written". Empty when it is there and can be written.
std::string DataDirectoryProblem(const Context& ctx);

}  // namespace morvan
