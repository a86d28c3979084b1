/*
 * Reads the three configuration files into the Context and words the messages about missing files
 * and directories. The readers go through WithConfigFile, which lends them one fixed channel and
 * closes it on success and on failure. The files have no field names, so the order of the reads is
 * the file format. The checking functions return text instead of raising, and look at the file
 * system without opening a file.
 */
#include "shell/config_reader.h"

#include <unistd.h>

#include <filesystem>

#include "designs/file_numbers.h"
#include "toolkit/context.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

constexpr int kConfigChannel = 1;

// Opens a configuration file, runs read, and always closes the file again.
template <typename Read>
void WithConfigFile(Context& ctx, const std::string& name, Read read) {
  // Open stands outside the try: when it fails there is nothing to close and its error goes
  // straight to the caller.
  ctx.channels.Open(kConfigChannel, name, platform::FileMode::kInput);
  try {
    read();
  } catch (...) {
    // The channel number is shared by all readers, so it must be free again before the error
    // travels on.
    ctx.channels.Close(kConfigChannel);
    throw;
  }
  ctx.channels.Close(kConfigChannel);
}

}  // namespace

void ReadTableKeys(Context& ctx) {
  WithConfigFile(ctx, "TABLE.KYS", [&] {
    auto item = [&] { return ctx.channels.InputItem(kConfigChannel); };
    KeyNames& n = ctx.key_names;
    n.keyboard = item();
    n.cancel_key = item();
    n.control_key = item();
    n.date_order = item();
    n.sign_position = item();
    n.message_time = static_cast<int>(ParseLeadingInt(item()));
    for (int e = 1; e <= KeyTable::kEntries; ++e) {
      // Entries 51 to 55 are character sets that may contain commas and quotes. Read as items they
      // would be cut at the first comma.
      if (e >= 51 && e <= 55)
        ctx.keys.Set(static_cast<KeyRole>(e), ctx.channels.LineInput(kConfigChannel));
      else
        ctx.keys.Set(static_cast<KeyRole>(e), item());
    }
  });
}

void ReadScreenKeys(Context& ctx, int items) {
  WithConfigFile(ctx, "SCREEN.KYS", [&] {
    // With items = 2 just the first two values are read and the rest of screen_keys keeps what it
    // had.
    for (int i = 1; i <= items && i <= ScreenKeys::kItems; ++i) {
      std::string value = ctx.channels.InputItem(kConfigChannel);
      // Byte 26 ends an input file, so the file has to spell this character out as text.
      if (value == "CTRL&Z") value = std::string(1, '\x1A');
      ctx.screen_keys.Set(static_cast<ScreenKey>(i), value);
    }
  });
}

void ReadSessionConfig(Context& ctx) {
  WithConfigFile(ctx, "FD01", [&] {
    auto line = [&] { return ctx.channels.LineInput(kConfigChannel); };
    auto item = [&] { return ctx.channels.InputItem(kConfigChannel); };
    auto number = [&] { return static_cast<int>(ParseLeadingInt(item())); };
    SessionConfig& c = ctx.config;
    // A line read takes everything up to the line end; an item read stops at a comma, so a control
    // string and its width can share a line.
    c.data_prefix = line();
    c.default_system = line();
    c.session_date = line();
    c.item4 = item();
    c.menu_subtitle = line();
    c.line6 = line();
    c.item7 = item();
    c.sheet_length = number();
    c.lines_per_page = number();
    c.normal_control = item();
    c.normal_width = number();
    c.condensed_control = item();
    c.condensed_width = number();
    c.foreground = number();
    c.background = number();
    c.dialect = line();
  });
  // Reached only after a complete read: a short FD01 leaves ctx.colour unchanged, though
  // ctx.config already holds the values read so far.
  ctx.colour.foreground = ctx.config.foreground;
  ctx.colour.background = ctx.config.background;
  ctx.colour.session_foreground = ctx.config.foreground;
  ctx.colour.session_background = ctx.config.background;
}

std::string BuildSessionLabel(const SessionConfig& config) {
  // The literal is split because D and B are hex digits and would otherwise be taken into the \xFA
  // escape.
  std::string label =
      " MORVAN\xFA"
      "DB ";
  label += config.IsClipper() ? "[CLIPPER] " : "[FOXBASE] ";
  return label;
}

std::string ShownDirectory(const platform::FileSystem& files) {
  std::error_code failed;
  std::string dir =
      std::filesystem::absolute(files.CurrentDir(), failed).lexically_normal().string();
  if (failed) dir = files.CurrentDir();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string DataDirectoryProblem(const Context& ctx) {
  const std::string& prefix = ctx.config.data_prefix;
  const size_t last = prefix.find_last_of("\\/");
  // The prefix is glued to file names, so only the part up to the last separator is a directory:
  // DATA\PAY gives DATA\, and DATA gives none.
  const std::string dir = last == std::string::npos ? "" : prefix.substr(0, last + 1);
  std::string shown = ShownDirectory(ctx.files);
  if (!dir.empty()) {
    std::string part = dir;
    for (char& c : part)
      if (c == '\\') c = '/';
    while (part.size() > 1 && part.back() == '/') part.pop_back();
    // An absolute prefix is shown as it is, a relative one below the current directory.
    shown = part[0] == '/' ? part : shown + "/" + part;
  }
  const auto path =
      dir.empty() ? std::optional<std::string>(ctx.files.CurrentDir()) : ctx.files.Resolve(dir);
  std::error_code failed;
  if (!path || !std::filesystem::is_directory(*path, failed))
    return "Data directory " + shown + " not found";
  if (::access(path->c_str(), W_OK) != 0) return "Data directory " + shown + " cannot be written";
  return "";
}

std::optional<std::string> MissingConfiguration(const platform::FileSystem& files) {
  for (const char* name : {"FD01", "TABLE.KYS", "SCREEN.KYS"}) {
    std::string problem;
    const auto path = files.Resolve(name);
    std::error_code failed;
    if (!path)
      problem = "not found";
    else if (!std::filesystem::is_regular_file(*path, failed) || ::access(path->c_str(), R_OK) != 0)
      problem = "cannot be read";
    else
      continue;
    return "configuration file " + std::string(name) + " " + problem + " in " +
           ShownDirectory(files) +
           " (start the program in the directory that holds FD01, TABLE.KYS and SCREEN.KYS)";
  }
  return std::nullopt;
}

}  // namespace morvan
