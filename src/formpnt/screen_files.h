#pragma once
// The files of one screen in the data directory and the steps that keep
// them safe while it is painted: the screen file (.SD), the field file
// (.FD), their backups (.bsd, .bfd) and the screen processing file (.VP),
// which is only copied and deleted here.
//
// Copies are made with the file system's own copy call, never through a
// command line. Every step that could lose a file checks the one before it:
// an original is replaced by its backup only when the backup exists, and
// old files are removed only after the copy that replaces them succeeded.

#include <string>

#include "designs/screen_definition.h"
#include "toolkit/context.h"

namespace morvan::formpnt {

// data directory + name + extension.
std::string ScreenFileName(const Context& ctx, const std::string& name, const std::string& ext);

// Writes the whole .SD file through a temporary file renamed over the
// target; throws RunTimeError when the write fails (the old file is then
// kept).
void WriteScreenFile(Context& ctx, const std::string& dos_name, const ScreenDefinition& def);
// Reads a .SD file into def. Throws RunTimeError (53 when the file is
// missing, 62 on an early end), leaving def as it was.
void LoadScreenFile(Context& ctx, const std::string& dos_name, ScreenDefinition& def);

bool ScreenFileExists(Context& ctx, const std::string& name);  // .SD
bool FieldFileExists(Context& ctx, const std::string& name);   // .FD

// .sd to .bsd and .fd to .bfd. Throws RunTimeError 57 when a copy fails, so
// that no screen is painted without its backups.
void MakeBackups(Context& ctx, const std::string& name);
void DeleteBackups(Context& ctx, const std::string& name);
// Delete screen: .SD, .FD and .VP.
void DeleteScreenFiles(Context& ctx, const std::string& name);

// Undoes a painting. A screen that existed when it was opened gets its .sd
// and .fd back from the backups, each only when its backup exists; a new
// screen loses its .FD.
void UndoPainting(Context& ctx, const std::string& name, bool existed);

// Save under the same name, then exit: the .SD is written (whole or not at
// all), and only then are the backups deleted.
void SaveAndExit(Context& ctx, const std::string& name, const ScreenDefinition& def);
// Save under the same name, then continue: the .SD is written and new
// backups are made.
void SaveAndContinue(Context& ctx, const std::string& name, const ScreenDefinition& def);
// Save under a different name: the old .fd is copied to the new .fd (and
// the old .vp to the new .vp when there is one), the new .SD is written,
// and the old name is left as it was when painting began (UndoPainting).
// When the .fd copy fails nothing of either name is touched and
// RunTimeError 57 is thrown. With then_continue the new name gets its
// backups, since it now counts as an existing screen.
void SaveUnderNewName(Context& ctx, const std::string& old_name, bool old_existed,
                      const std::string& new_name, const ScreenDefinition& def, bool then_continue);

}  // namespace morvan::formpnt
