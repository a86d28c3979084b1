#pragma once
// The trum utility: makes and inspects keyed index files from the command
// line. Keys are written in the text form of keyed/key_text.h.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace morvan::tools {

// Runs one command (args without the program name) with names resolved
// through fs; returns the exit status: 0 done, 1 any error (told on err).
int RunTrum(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, platform::FileSystem& fs);

}  // namespace morvan::tools
