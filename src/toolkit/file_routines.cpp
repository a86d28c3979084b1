/*
 * Opens, deletes and renames files through the context and turns exceptions into status numbers.
 * The two open routines set error to 1 on failure, while delete and rename set ok to 1 on success,
 * so callers must not test them alike.
 */
#include "toolkit/file_routines.h"

#include "toolkit/context.h"

#include <exception>

namespace morvan {

namespace {

platform::FileMode SequentialMode(const std::string& mode) {
  char letter = mode.empty() ? '\0' : mode[0];
  if (letter == 'I' || letter == 'i') return platform::FileMode::kInput;
  if (letter == 'O' || letter == 'o') return platform::FileMode::kOutput;
  // Any other letter, and an empty mode, means append.
  return platform::FileMode::kAppend;
}

}  // namespace

void OpenFile(Context& ctx, const std::string& name, int channel, const std::string& mode,
              int record_length, const std::string&, int, int& error) {
  error = 0;
  try {
    // A sequential request for a channel that is already open keeps it as it is and reports
    // success, whatever the name or mode. With a record length above 0 the open is still carried
    // out.
    if (record_length == 0 && ctx.channels.IsOpen(channel)) return;
    if (record_length > 0)
      ctx.channels.Open(channel, name, platform::FileMode::kRandom, record_length);
    else
      ctx.channels.Open(channel, name, SequentialMode(mode));
  } catch (const std::exception&) {
    error = 1;
  }
}

void OpenRandomForReading(Context& ctx, const std::string& name, int channel, int record_length,
                          int& error) {
  error = 0;
  try {
    if (record_length <= 0) {
      error = 1;
      return;
    }
    ctx.channels.Open(channel, name, platform::FileMode::kRandom, record_length, true);
  } catch (const std::exception&) {
    error = 1;
  }
}

void DeleteFile(Context& ctx, const std::string& name, int& ok) {
  try {
    ok = ctx.files.Delete(name) ? 1 : 0;
  } catch (const std::exception&) {
    ok = 0;
  }
}

void RenameFile(Context& ctx, const std::string& old_name, const std::string& new_name, int& ok) {
  try {
    ok = ctx.files.Rename(old_name, new_name) ? 1 : 0;
  } catch (const std::exception&) {
    ok = 0;
  }
}

}  // namespace morvan
