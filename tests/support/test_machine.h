#pragma once
// A whole fake machine for in-process tests: a scratch current directory, a
// fake console with its key script and virtual clock, a recording launcher and
// printer, and a fresh program context on top. Header-only so that it can be
// used by any module's tests (they link the libraries it needs).

#include <filesystem>
#include <string>

#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"
#include "toolkit/context.h"

namespace morvan::testing {

// ConsoleT is the fake console or one derived from it.
template <typename ConsoleT>
struct BasicMachine {
  TempDir dir;
  ConsoleT console;
  platform::FileSystem files{dir.path()};
  platform::FakeLauncher launcher;
  platform::RecordingPrinter printer;
  platform::Platform platform{console, files, launcher, printer};
  Context ctx{platform};

  // Copies the default configuration (FD01, FD01A, TABLE.KYS, SCREEN.KYS) of
  // demo/ into the current directory and makes the DATA directory (for tests
  // that run the start-up).
  void InstallDemoConfig() const {
    namespace fs = std::filesystem;
    for (const char* name : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
      fs::copy_file(fs::path(SourceDir()) / "demo" / name, fs::path(dir.path()) / name,
                    fs::copy_options::overwrite_existing);
    fs::create_directories(fs::path(dir.path()) / "DATA");
  }
  std::string Read(const std::string& relative) const { return dir.Read(relative); }
  void Write(const std::string& relative, const std::string& bytes) const {
    dir.Write(relative, bytes);
  }
};

using TestMachine = BasicMachine<platform::FakeConsole>;

}  // namespace morvan::testing
