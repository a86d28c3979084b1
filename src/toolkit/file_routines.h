#pragma once
// FILE module: opening, deleting and renaming files without stopping the
// program (failures come back as flags).

#include <string>

#include "toolkit/context.h"

namespace morvan {

// mode "I" input, "O" output, anything else append; record_length > 0 random.
// error = 0 opened, 1 failed.
void OpenFile(Context& ctx, const std::string& name, int channel, const std::string& mode,
              int record_length, const std::string& shared, int lock, int& error);
void DeleteFile(Context& ctx, const std::string& name, int& ok);
void RenameFile(Context& ctx, const std::string& old_name, const std::string& new_name, int& ok);

}  // namespace morvan
