/*
 * Saves, backs up and restores the files of one screen. Saves and restores both replace the pair
 * through CommitPair, whose last step, FinishInterruptedSave, is also the recovery after a kill,
 * so a normal run and a recovery make the same moves. No state is kept in memory: which files
 * exist tells how far an earlier run came. Saving reads the working copy, so it must exist until
 * the commit is done. Only TryLockScreen takes the lock; the other functions rely on the caller
 * holding it.
 */
#include "formpnt/files/screen_files.h"

#include "designs/screen_file.h"
#include "platform/run_time_error.h"
#include "toolkit/context.h"
#include "toolkit/file_routines.h"

namespace morvan::formpnt {
namespace {

constexpr const char* kStagedScreen = ".NSD";
constexpr const char* kStagedFields = ".NFD";
constexpr const char* kSaveMarker = ".SAV";
constexpr const char* kWorkingFields = ".WFD";

// A failed copy raises an error, because going on would leave a painting without its backup or
// working copy.
void Copy(Context& ctx, const std::string& name, const std::string& from_ext,
          const std::string& to_name, const std::string& to_ext) {
  if (!ctx.files.Copy(ScreenFileName(ctx, name, from_ext), ScreenFileName(ctx, to_name, to_ext)))
    platform::Raise(platform::kDeviceIoError, "copy " + name + from_ext);
}

// The result in ok is ignored, as callers also delete files that may not exist.
void Delete(Context& ctx, const std::string& name, const std::string& ext) {
  int ok = 0;
  DeleteFile(ctx, ScreenFileName(ctx, name, ext), ok);
}

bool Exists(Context& ctx, const std::string& name, const std::string& ext) {
  return ctx.files.Exists(ScreenFileName(ctx, name, ext));
}

void Replace(Context& ctx, const std::string& name, const std::string& from_ext,
             const std::string& to_ext) {
  if (!ctx.files.Replace(ScreenFileName(ctx, name, from_ext), ScreenFileName(ctx, name, to_ext)))
    platform::Raise(platform::kDeviceIoError, "rename " + name + from_ext);
}

// A missing file counts as different, so a pair that has lost a file is restored and not taken as
// equal to its backups.
bool SameBytes(Context& ctx, const std::string& name, const std::string& a, const std::string& b) {
  if (!Exists(ctx, name, a) || !Exists(ctx, name, b)) return false;
  return ctx.files.ReadWholeFile(ScreenFileName(ctx, name, a)) ==
         ctx.files.ReadWholeFile(ScreenFileName(ctx, name, b));
}

// A marker means the staged pair is complete: move what is still staged.
// Staged files without it are an unfinished staging: drop them.
void FinishInterruptedSave(Context& ctx, const std::string& name) {
  if (Exists(ctx, name, kSaveMarker)) {
    // Each file is tested by itself, since a kill may have come between the moves. If only .NFD
    // was moved, the next run finds .NSD and the marker and finishes. The marker must go last:
    // without it the remaining .NSD would be dropped, leaving a new .FD beside an old .SD.
    if (Exists(ctx, name, kStagedFields)) Replace(ctx, name, kStagedFields, ".FD");
    if (Exists(ctx, name, kStagedScreen)) Replace(ctx, name, kStagedScreen, ".SD");
    Delete(ctx, name, kSaveMarker);
  } else {
    Delete(ctx, name, kStagedFields);
    Delete(ctx, name, kStagedScreen);
  }
}

// Replaces the pair of name in one step that a kill cannot split.
void CommitPair(Context& ctx, const std::string& name, const std::string& sd_bytes,
                const std::string& fd_bytes) {
  // An old marker must be gone before staging begins, or a kill after the first write would make a
  // half-staged pair look complete.
  FinishInterruptedSave(ctx, name);
  ctx.files.WriteWholeFile(ScreenFileName(ctx, name, kStagedFields), fd_bytes);
  ctx.files.WriteWholeFile(ScreenFileName(ctx, name, kStagedScreen), sd_bytes);
  // Written only after both staged files; its presence counts, its text is not read.
  ctx.files.WriteWholeFile(ScreenFileName(ctx, name, kSaveMarker), "screen save in progress\r\n");
  FinishInterruptedSave(ctx, name);
}

std::string Bytes(Context& ctx, const std::string& dos_name) {
  return ctx.files.ReadWholeFile(dos_name);
}

void CommitPainted(Context& ctx, const std::string& name, const ScreenDefinition& def,
                   const std::string& field_file) {
  // Both contents are ready before CommitPair starts, so an unreadable working copy raises its
  // error with the pair untouched.
  CommitPair(ctx, name, FormatScreenFile(def), Bytes(ctx, field_file));
}

bool BothBackups(Context& ctx, const std::string& name) {
  return Exists(ctx, name, ".bsd") && Exists(ctx, name, ".bfd");
}

}  // namespace

void WriteScreenFile(Context& ctx, const std::string& dos_name, const ScreenDefinition& def) {
  ctx.files.WriteWholeFile(dos_name, FormatScreenFile(def));
}

void LoadScreenFile(Context& ctx, const std::string& dos_name, ScreenDefinition& def) {
  // The assignment comes after the read and the parse, so an error in either leaves def unchanged.
  def = ParseScreenFile(ctx.files.ReadWholeFile(dos_name));
}

std::string ScreenFileName(const Context& ctx, const std::string& name, const std::string& ext) {
  return ctx.DataFile(name + ext);
}

std::string WorkingFieldFileName(const Context& ctx, const std::string& name) {
  return ScreenFileName(ctx, name, kWorkingFields);
}

bool TryLockScreen(Context& ctx, const std::string& name, platform::FileLock& lock) {
  return ctx.files.TryLock(ScreenFileName(ctx, name, ".SLK"), platform::LockKind::kExclusive, lock);
}

std::string ScreenInUseMessage(const std::string& name) {
  return "Screen " + name + " is in use at another station";
}

bool ScreenFileExists(Context& ctx, const std::string& name) {
  return Exists(ctx, name, ".SD");
}

bool FieldFileExists(Context& ctx, const std::string& name) {
  return Exists(ctx, name, ".FD");
}

void MakeBackups(Context& ctx, const std::string& name) {
  // Without this, a kill after the first copy would leave the new .bsd beside an old .bfd, and the
  // two would pass for a pair.
  DeleteBackups(ctx, name);
  Copy(ctx, name, ".sd", name, ".bsd");
  Copy(ctx, name, ".fd", name, ".bfd");
}

void DeleteBackups(Context& ctx, const std::string& name) {
  // .bfd first: a lone .bsd left by a cut is dropped as a half pair.
  Delete(ctx, name, ".bfd");
  Delete(ctx, name, ".bsd");
}

void DeleteScreenFiles(Context& ctx, const std::string& name) {
  // With .SD gone first, a stop halfway leaves a name that ScreenFileExists already reports as
  // free.
  Delete(ctx, name, ".SD");
  Delete(ctx, name, ".FD");
  Delete(ctx, name, ".VP");
}

void MakeWorkingCopy(Context& ctx, const std::string& name, bool existed) {
  if (existed)
    Copy(ctx, name, ".fd", name, kWorkingFields);
  else
    Delete(ctx, name, kWorkingFields);
}

void MakeWorkingCopy(Context& ctx, const std::string& name, const std::string& fd_bytes) {
  ctx.files.WriteWholeFile(WorkingFieldFileName(ctx, name), fd_bytes);
}

void UndoPainting(Context& ctx, const std::string& name, bool existed) {
  // A staged save is settled first, so that the comparison below sees the final pair.
  FinishInterruptedSave(ctx, name);
  if (existed) {
    // The backups go back as a pair, through the same staging as a save;
    // they are dropped only when the pair is in place. Painting never
    // touches the pair, so usually it already equals them.
    if (BothBackups(ctx, name) &&
        !(SameBytes(ctx, name, ".bsd", ".sd") && SameBytes(ctx, name, ".bfd", ".fd")))
      CommitPair(ctx, name, Bytes(ctx, ScreenFileName(ctx, name, ".bsd")),
                 Bytes(ctx, ScreenFileName(ctx, name, ".bfd")));
    // Reached only when the restore succeeded; if CommitPair throws, the backups are still there
    // for another try.
    DeleteBackups(ctx, name);
  }
  Delete(ctx, name, kWorkingFields);
}

// Call this before MakeWorkingCopy, as it deletes the working copy. Example: a kill while painting
// leaves backups equal to the pair, which are removed; a kill in SaveAndExit after the commit
// leaves backups of the old pair, which differ, and gives kBackups.
Leftovers CheckLeftovers(Context& ctx, const std::string& name) {
  FinishInterruptedSave(ctx, name);
  Delete(ctx, name, kWorkingFields);
  if (!BothBackups(ctx, name)) {
    DeleteBackups(ctx, name);
    return Leftovers::kNone;
  }
  if (SameBytes(ctx, name, ".bsd", ".sd") && SameBytes(ctx, name, ".bfd", ".fd")) {
    DeleteBackups(ctx, name);
    return Leftovers::kNone;
  }
  return Leftovers::kBackups;
}

void RestoreFromBackups(Context& ctx, const std::string& name) {
  UndoPainting(ctx, name, true);
}

void KeepScreenFiles(Context& ctx, const std::string& name) {
  DeleteBackups(ctx, name);
  Delete(ctx, name, kWorkingFields);
}

void SaveAndExit(Context& ctx, const std::string& name, const ScreenDefinition& def) {
  CommitPainted(ctx, name, def, WorkingFieldFileName(ctx, name));
  DeleteBackups(ctx, name);
  Delete(ctx, name, kWorkingFields);
}

void SaveAndContinue(Context& ctx, const std::string& name, const ScreenDefinition& def) {
  CommitPainted(ctx, name, def, WorkingFieldFileName(ctx, name));
  // The saved pair becomes the new starting point: a later UndoPainting goes back to this save,
  // not to the start of the session.
  MakeBackups(ctx, name);
}

// The two names must differ: KeepScreenFiles deletes the working copy of new_name, and the commit
// below still has to read that of old_name.
void SaveUnderNewName(Context& ctx, const std::string& old_name, bool old_existed,
                      const std::string& new_name, const ScreenDefinition& def,
                      bool then_continue) {
  FinishInterruptedSave(ctx, new_name);
  // Backups of the overwritten screen would otherwise be offered for restoring at the next
  // CheckLeftovers.
  KeepScreenFiles(ctx, new_name);
  if (Exists(ctx, old_name, ".vp")) {
    // The screen processing file belongs to another program: a failed copy
    // loses nothing of this screen, so it does not stop the save.
    ctx.files.Copy(ScreenFileName(ctx, old_name, ".vp"), ScreenFileName(ctx, new_name, ".vp"));
  }
  CommitPainted(ctx, new_name, def, WorkingFieldFileName(ctx, old_name));
  if (then_continue) {
    // The move has to come after the commit, which reads the copy under the old name, and before
    // UndoPainting, which deletes it there.
    if (!ctx.files.Replace(WorkingFieldFileName(ctx, old_name),
                           WorkingFieldFileName(ctx, new_name)))
      platform::Raise(platform::kDeviceIoError, "rename " + old_name + kWorkingFields);
    MakeBackups(ctx, new_name);
  }
  UndoPainting(ctx, old_name, old_existed);
}

}  // namespace morvan::formpnt
