#pragma once
// The files of one screen in the data directory and the steps that keep
// them a consistent pair whatever way the program ends: the screen file
// (.SD) and the field file (.FD), their backups (.bsd, .bfd), the working
// copy of the field file that painting changes (.WFD), the new pair a save
// stages (.NSD, .NFD) with its intent marker (.SAV), and the screen
// processing file (.VP), which is only copied and deleted here.
//
// Painting never touches .SD or .FD. A save writes the new pair to the
// staged names, then the marker, then moves the staged files over the pair
// and removes the marker: a start that finds the marker finishes the moves,
// one that finds staged files without it removes them, so the pair is
// always the old one or the new one. Backups are taken and restored as a
// pair: a lone backup (a step between the two was cut short) equals its
// original or belongs to an older pair, and is dropped.
//
// Copies are made with the file system's own calls, never a command line.

#include <string>

#include "designs/screen_definition.h"
#include "platform/file_lock.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::formpnt {

// data directory + name + extension.
std::string ScreenFileName(const Context& ctx, const std::string& name, const std::string& ext);
// The working copy of the field file that the painter's FieldFile edits.
std::string WorkingFieldFileName(const Context& ctx, const std::string& name);

// One editor per screen: an exclusive lock on the screen's lock file
// (.SLK, never removed), held while the screen is open for amend, create,
// delete or print. False when another program holds it.
bool TryLockScreen(Context& ctx, const std::string& name, platform::FileLock& lock);
// "Screen EMPLOYEE is in use at another station".
std::string ScreenInUseMessage(const std::string& name);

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

// The working copy for painting: a copy of the .FD for an existing screen
// (or the given bytes, a repaired image), none yet for a new one (the
// FieldFile creates it with its header).
void MakeWorkingCopy(Context& ctx, const std::string& name, bool existed);
void MakeWorkingCopy(Context& ctx, const std::string& name, const std::string& fd_bytes);

// Undoes a painting, as Quit: the working copy is dropped and a screen that
// existed gets its pair back from its backups.
void UndoPainting(Context& ctx, const std::string& name, bool existed);

// What an earlier run left of a session on this screen.
enum class Leftovers {
  kNone,     // nothing, or only what equals the screen's files (removed)
  kBackups,  // backups that differ from the screen's files: ask the user
};
// Finishes or undoes an interrupted save, then looks at the backups and the
// working copy. Backups equal to the pair and a working copy are removed
// at once (they hold nothing that is not in the pair or saved).
Leftovers CheckLeftovers(Context& ctx, const std::string& name);
// The user's answer to kBackups: back to the backups, or keep the pair as
// it is (the backups go).
void RestoreFromBackups(Context& ctx, const std::string& name);
void KeepScreenFiles(Context& ctx, const std::string& name);

// Save under the same name, then exit: the pair is replaced, and only then
// are the backups and the working copy removed.
void SaveAndExit(Context& ctx, const std::string& name, const ScreenDefinition& def);
// Save under the same name, then continue: the pair is replaced and new
// backups are made; the working copy stays.
void SaveAndContinue(Context& ctx, const std::string& name, const ScreenDefinition& def);
// Save under a different name: the old name's .vp is copied to the new
// name's, the new name gets the painted pair, and the old name is left as
// it was when painting began (UndoPainting). Whatever an earlier session
// left under the new name is dropped first (the user chose to overwrite
// it). With then_continue the working copy moves to the new name, which
// gets its backups, since it now counts as an existing screen.
void SaveUnderNewName(Context& ctx, const std::string& old_name, bool old_existed,
                      const std::string& new_name, const ScreenDefinition& def, bool then_continue);

}  // namespace morvan::formpnt
