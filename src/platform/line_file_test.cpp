/*
 * Reads small real files through LineFile and expects the same lines that TextInput gives for the
 * same bytes held in memory. The fixture makes a directory for each test and removes it
 * afterwards. A second test checks the error number thrown when the file can't be opened.
 */
#include "platform/line_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/run_time_error.h"
#include "platform/text_input.h"

namespace morvan::platform {
namespace {

class LineFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("line-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps CR LF as written, and the temporary stream closes at the end of the
  // statement, before a LineFile opens the file.
  void Write(const std::string& bytes) { std::ofstream(dir_ / "T.RL", std::ios::binary) << bytes; }
  static std::vector<std::string> All(LineFile& f) {
    // Lines are copied, since the next call may move the bytes the view points to.
    std::vector<std::string> lines;
    while (auto line = f.Next()) lines.emplace_back(*line);
    return lines;
  }
  std::filesystem::path dir_;
};

// The lines are those that reading the bytes whole gives, wherever the
// buffer's edges fall: inside a line, between a CR and its LF, on a byte 26.
TEST_F(LineFileTest, GivesTheLinesOfTheTextWhateverTheBufferSize) {
  const std::string texts[] = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "a\nb\rc\r\nd\n\r\ne",
      "\r\n\r\n\n\r",
      "cut\x1A after the end\r\n",
      "\x1A",
      "last\r",
      std::string(300, 'x') + "\r\n" + std::string(7, 'y') + "\r" + std::string(70, 'z'),
  };
  FileSystem files(std::filesystem::path(dir_).string());
  for (const std::string& text : texts) {
    Write(text);
    std::vector<std::string> expected;
    TextInput in(text);
    while (!in.AtEnd()) expected.push_back(in.Line());
    // 2 is the smallest size the constructor keeps; the line of 300 x makes that buffer double up
    // to 512.
    for (size_t buffer : {2, 3, 4, 7, 64, 65536}) {
      LineFile f(files, "t.rl", buffer);
      EXPECT_EQ(All(f), expected) << text << " with a buffer of " << buffer;
    }
  }
}

TEST_F(LineFileTest, AMissingFileOrADirectoryIsARunTimeError) {
  FileSystem files(std::filesystem::path(dir_).string());
  std::filesystem::create_directories(dir_ / "SUB");
  // SUB is found but is no regular file, so it fails at the stat check, before the open.
  const std::pair<const char*, int> cases[] = {{"NONE.RL", kFileNotFound},
                                               {"SUB", kPathFileAccessError}};
  for (const auto& [name, number] : cases) {
    try {
      LineFile f(files, name);
      ADD_FAILURE() << name;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), number) << name;
    }
  }
}

}  // namespace
}  // namespace morvan::platform
