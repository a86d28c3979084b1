#pragma once
// Test fixtures of the screen painter tests: a fake machine whose data
// directory is DATA\, with the default key table, a console that records
// screens, and helpers to make a system dictionary. Header-only; used by the
// *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designs/dictionary_records.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "tests/support/default_keys.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_dir.h"
#include "toolkit/context.h"

namespace morvan::formpnt::testing {

struct FormpntMachine {
  morvan::testing::TempDir dir;
  morvan::testing::ScreenRecorder console;
  platform::FileSystem files{dir.path()};
  platform::FakeLauncher launcher;
  platform::RecordingPrinter printer;
  platform::Platform platform{console, files, launcher, printer};
  Context context{platform};

  FormpntMachine() {
    dir.Write("DATA/.keep", "");
    morvan::testing::SetDefaultKeys(context);
    context.config.data_prefix = "DATA\\";
    context.config.foreground = 7;
    context.config.background = 1;
  }
  Context& ctx() { return context; }
  // Files of the data directory, named in any case (as the programs name them).
  std::string Read(const std::string& data_file) const {
    auto path = files.Resolve("DATA\\" + data_file);
    if (!path) return "";
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& data_file, const std::string& bytes) const {
    dir.Write("DATA/" + data_file, bytes);
  }
  bool Exists(const std::string& data_file) const { return files.Exists("DATA\\" + data_file); }

  // Copies FD01, FD01A, TABLE.KYS and SCREEN.KYS of demo/ into the current directory.
  void InstallDemoConfig() {
    namespace fs = std::filesystem;
    for (const char* name : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
      fs::copy_file(fs::path(morvan::testing::SourceDir()) / "demo" / name,
                    fs::path(dir.path()) / name, fs::copy_options::overwrite_existing);
  }
};

// A dictionary field.
inline FieldDefinition DictField(const std::string& name, const std::string& file,
                                 const std::string& type, int width, int decimals = 0) {
  FieldDefinition f;
  f.name = name;
  f.file = file;
  f.description = name + " description";
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.display_width = type == "DA" ? 8 : width;
  f.type_suffix = '$';
  return f;
}

// Writes data directory + system + ".SY" with a header and the fields.
inline void MakeSystem(Context& ctx, const std::string& system, const std::string& description,
                       const std::vector<FieldDefinition>& fields) {
  const int channel = 200;
  ASSERT_EQ(ctx.engine.Create(channel, ctx.DataFile(system + ".SY"), 110, "U"), 0);
  ASSERT_EQ(ctx.engine.Add(channel, EncodeSystemHeader({description}), 1), 0);
  for (const FieldDefinition& f : fields) {
    ASSERT_EQ(ctx.engine.Add(channel, EncodeFieldDefinition(f), 1), 0);
    ASSERT_EQ(ctx.engine.Add(channel, EncodeCrossReference({f.file, f.name}), 1), 0);
  }
  ctx.engine.Close(channel);
}

// Writes the reserved-word index RESERVED in the data directory.
inline void MakeReservedWords(Context& ctx, const std::vector<std::string>& words) {
  const int channel = 201;
  ASSERT_EQ(ctx.engine.Create(channel, ctx.DataFile("RESERVED"), 110, "U"), 0);
  for (const std::string& w : words) ASSERT_EQ(ctx.engine.Add(channel, ReservedWordKey(w), 1), 0);
  ctx.engine.Close(channel);
}

}  // namespace morvan::formpnt::testing
