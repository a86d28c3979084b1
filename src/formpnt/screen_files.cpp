/*
 * Holds the file steps behind opening, saving, leaving and deleting a screen, with names built
 * from the data directory, the screen name and an extension. A failed copy of a screen or field
 * file raises an error and stops the steps after it, while a failed delete is passed over.
 * Extensions appear in both cases (.sd and .SD) for the same file, so the code relies on a file
 * layer that ignores case.
 */
#include "formpnt/screen_files.h"

#include "designs/screen_file.h"
#include "platform/run_time_error.h"
#include "toolkit/file_routines.h"

namespace morvan::formpnt {
namespace {

void Copy(Context& ctx, const std::string& name, const std::string& from_ext,
          const std::string& to_name, const std::string& to_ext) {
  if (!ctx.files.Copy(ScreenFileName(ctx, name, from_ext), ScreenFileName(ctx, to_name, to_ext)))
    platform::Raise(platform::kDeviceIoError, "copy " + name + from_ext);
}

void Delete(Context& ctx, const std::string& name, const std::string& ext) {
  // The result is not looked at, so a file that cannot be deleted does not stop the caller.
  int ok = 0;
  DeleteFile(ctx, ScreenFileName(ctx, name, ext), ok);
}

// The original is replaced by its backup only when the backup is there.
void Restore(Context& ctx, const std::string& name, const std::string& ext,
             const std::string& backup_ext) {
  const std::string backup = ScreenFileName(ctx, name, backup_ext);
  if (!ctx.files.Exists(backup)) return;
  const std::string original = ScreenFileName(ctx, name, ext);
  int ok = 0;
  // The original goes first to free its name. The rename then uses up the backup, so none is left
  // after a restore.
  DeleteFile(ctx, original, ok);
  RenameFile(ctx, backup, original, ok);
}

}  // namespace

void WriteScreenFile(Context& ctx, const std::string& dos_name, const ScreenDefinition& def) {
  ctx.files.WriteWholeFile(dos_name, FormatScreenFile(def));
}

void LoadScreenFile(Context& ctx, const std::string& dos_name, ScreenDefinition& def) {
  // The file is read and parsed in full before the assignment, which is why def stays unchanged
  // when either step throws.
  def = ParseScreenFile(ctx.files.ReadWholeFile(dos_name));
}

std::string ScreenFileName(const Context& ctx, const std::string& name, const std::string& ext) {
  return ctx.DataFile(name + ext);
}

bool ScreenFileExists(Context& ctx, const std::string& name) {
  return ctx.files.Exists(ScreenFileName(ctx, name, ".SD"));
}

bool FieldFileExists(Context& ctx, const std::string& name) {
  return ctx.files.Exists(ScreenFileName(ctx, name, ".FD"));
}

void MakeBackups(Context& ctx, const std::string& name) {
  Copy(ctx, name, ".sd", name, ".bsd");
  Copy(ctx, name, ".fd", name, ".bfd");
}

void DeleteBackups(Context& ctx, const std::string& name) {
  Delete(ctx, name, ".bsd");
  Delete(ctx, name, ".bfd");
}

// Backups under the same name are left in place.
void DeleteScreenFiles(Context& ctx, const std::string& name) {
  Delete(ctx, name, ".SD");
  Delete(ctx, name, ".FD");
  Delete(ctx, name, ".VP");
}

void UndoPainting(Context& ctx, const std::string& name, bool existed) {
  if (existed) {
    Restore(ctx, name, ".sd", ".bsd");
    Restore(ctx, name, ".fd", ".bfd");
  } else {
    // Backups left over under the name of a new screen are not looked at, so they cannot turn into
    // its files.
    Delete(ctx, name, ".FD");
  }
}

void SaveAndExit(Context& ctx, const std::string& name, const ScreenDefinition& def) {
  WriteScreenFile(ctx, ScreenFileName(ctx, name, ".SD"), def);
  DeleteBackups(ctx, name);
}

void SaveAndContinue(Context& ctx, const std::string& name, const ScreenDefinition& def) {
  WriteScreenFile(ctx, ScreenFileName(ctx, name, ".SD"), def);
  MakeBackups(ctx, name);
}

void SaveUnderNewName(Context& ctx, const std::string& old_name, bool old_existed,
                      const std::string& new_name, const ScreenDefinition& def,
                      bool then_continue) {
  // This copy comes first because it can stop the save while neither name has been changed.
  Copy(ctx, old_name, ".fd", new_name, ".fd");
  if (ctx.files.Exists(ScreenFileName(ctx, old_name, ".vp"))) {
    // The screen processing file belongs to another program: a failed copy
    // loses nothing of this screen, so it does not stop the save.
    ctx.files.Copy(ScreenFileName(ctx, old_name, ".vp"), ScreenFileName(ctx, new_name, ".vp"));
  }
  WriteScreenFile(ctx, ScreenFileName(ctx, new_name, ".SD"), def);
  // Has to follow the copy of the .fd: it puts back or deletes the old field file, and with it the
  // only other copy of the changed fields.
  UndoPainting(ctx, old_name, old_existed);
  if (then_continue) MakeBackups(ctx, new_name);
}

}  // namespace morvan::formpnt
