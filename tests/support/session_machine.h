#pragma once
// A fake machine for tests of the keyboard, message line, field entry and
// exits: like TestMachine, with a console that records screens and a context
// that already holds the default key table. Header-only (toolkit types).

#include <filesystem>
#include <string>

#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "tests/support/default_keys.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_dir.h"
#include "toolkit/context.h"

namespace morvan::testing {

struct SessionMachine {
  TempDir dir;
  ScreenRecorder console;
  platform::FileSystem files{dir.path()};
  platform::FakeLauncher launcher;
  platform::RecordingPrinter printer;
  platform::Platform platform{console, files, launcher, printer};
  Context ctx{platform};

  SessionMachine() { SetDefaultKeys(ctx); }

  // Copies the default configuration of demo/ into the current directory and
  // makes the DATA directory (for tests that run the start-up).
  void InstallDemoConfig() const {
    namespace fs = std::filesystem;
    for (const char* name : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
      fs::copy_file(fs::path(SourceDir()) / "demo" / name, fs::path(dir.path()) / name,
                    fs::copy_options::overwrite_existing);
    fs::create_directories(fs::path(dir.path()) / "DATA");
  }

  // Milliseconds the virtual clock moved while fn ran.
  template <typename Fn>
  long long Elapsed(Fn fn) {
    long long start = console.now_ms();
    fn();
    return console.now_ms() - start;
  }
};

// Keys as the fake console takes them.
inline std::string Ext(int scan) {
  return platform::ExtKey(scan);
}
inline constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                     kIns = 82, kDel = 83, kPgUp = 73, kPgDn = 81, kF2 = 60, kAltX = 45, kAltK = 37;

}  // namespace morvan::testing
