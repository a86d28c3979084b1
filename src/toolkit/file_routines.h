#pragma once
// FILE module: opening, deleting and renaming files without stopping the
// program (failures come back as flags).

#include <string>

namespace morvan {

struct Context;

// mode "I" input, "O" output, anything else append; record_length > 0 random
// (a missing file is created). error = 0 opened, 1 failed. With record
// length 0 and the channel already open, error = 0 and the channel is left
// as it is (the generation error log relies on this). shared and lock are
// accepted for the callers' sake; files are opened without sharing modes.
void OpenFile(Context& ctx, const std::string& name, int channel, const std::string& mode,
              int record_length, const std::string& shared, int lock, int& error);
// A random-access open for reading only: a missing file is not created and
// gives error = 1.
void OpenRandomForReading(Context& ctx, const std::string& name, int channel, int record_length,
                          int& error);
// ok = 1 deleted, 0 failed (a missing file included).
void DeleteFile(Context& ctx, const std::string& name, int& ok);
// ok = 1 renamed, 0 failed (missing source, or the new name exists).
void RenameFile(Context& ctx, const std::string& old_name, const std::string& new_name, int& ok);

}  // namespace morvan
