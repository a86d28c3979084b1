/*
 * Works out a system's colours from the configuration and keeps them in its colour file. Loading
 * falls back on the defaults entry by entry, and both loading and saving check the name before a
 * file name is built from it.
 */
#include "formpnt/files/colour_scheme.h"

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"

namespace morvan::formpnt {
namespace {

std::string FileName(Context& ctx, const std::string& system_name) {
  return ctx.DataFile(system_name + ".CLR");
}

}  // namespace

ColourScheme DefaultColours(const SessionConfig& config) {
  const ColourEntry normal{config.foreground, 0, config.background};
  const ColourEntry swapped{config.background, 0, config.foreground};
  const ColourEntry underline{kUnderlineForeground, 0, config.background};
  return {normal, swapped, underline, swapped, swapped, underline,
          normal, swapped, underline, normal,  swapped};
}

// Entry {1, 1, 7} becomes foreground 9 on background 7.
int EntryAttribute(const ColourEntry& entry) {
  return AttributeOf(entry.foreground + 8 * entry.intense, entry.background);
}

ColourScheme LoadColours(Context& ctx, const std::string& system_name) {
  const ColourScheme defaults = DefaultColours(ctx.config);
  // Comes before any file access, so a name such as "../X" never reaches the disk.
  if (!IsScreenOrSystemName(system_name)) return defaults;
  const std::string name = FileName(ctx, system_name);
  if (!ctx.files.Exists(name)) {
    SaveColours(ctx, system_name, defaults);
    return defaults;
  }
  const std::string bytes = ctx.files.ReadWholeFile(name);
  // The defaults go along to replace values the file lacks or has damaged.
  return ParseColourFile(bytes, defaults);
}

void SaveColours(Context& ctx, const std::string& system_name, const ColourScheme& scheme) {
  // Any other name is ignored without an error.
  if (!IsScreenOrSystemName(system_name)) return;
  ctx.files.WriteWholeFile(FileName(ctx, system_name), FormatColourFile(scheme));
}

}  // namespace morvan::formpnt
