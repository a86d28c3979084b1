#pragma once
// The fixture of the end-to-end tests: each test gets a fresh working
// directory made as scripts/demo makes it, with access to its files and a
// look at the main menu the programs leave to.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"

namespace morvan::e2e {

class DemoE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand({"tmux", "-V"}).status, 0) << "tmux is not installed";
    MakeDemoDirectory(dir_);
  }

  static std::string Program(const std::string& name) { return BinDir() + "/" + name; }

  // Files of the working directory, by their path below it.
  std::string Read(const std::string& relative) const { return work_.Read("demo/" + relative); }
  void Write(const std::string& relative, const std::string& bytes) const {
    work_.Write("demo/" + relative, bytes);
  }
  bool Exists(const std::string& relative) const { return work_.Exists("demo/" + relative); }

  // The main menu is up: its last entry stands in its place.
  static bool OnMenu(TmuxSession& s) { return s.Text(14, 42, 14) == "X. End Session"; }
  // Escape, and the main menu comes up.
  [[nodiscard]] static bool EscapeToMenu(TmuxSession& s) {
    s.SendKeys({"Escape"});
    return s.WaitFor([&] { return OnMenu(s); });
  }

  morvan::testing::TempDir work_;
  const std::string dir_ = work_.path() + "/demo";
};

}  // namespace morvan::e2e
