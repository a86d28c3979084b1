#include "designs/report_layout.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace morvan {
namespace {

TEST(LayoutTextTest, LinesAsASequentialFileGivesThem) {
  testing::TempDir dir;
  platform::FileSystem files(dir.path());
  dir.Write("DATA/R.rl", "one\r\ntwo\nthree\rfour\r\n\r\nsix\x1Anot read\r\n");
  EXPECT_EQ(ReadLayoutLines(files, "DATA\\R.RL", 100),
            (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
  EXPECT_EQ(ReadLayoutLines(files, "DATA\\R.RL", 2), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(ReadLayoutLines(files, "DATA\\R.RL", 0).empty());
  dir.Write("E.RL", "");
  EXPECT_TRUE(ReadLayoutLines(files, "E.RL", 5).empty());
  dir.Write("F.RL", "last line without end");
  EXPECT_EQ(ReadLayoutLines(files, "F.RL", 5), std::vector<std::string>{"last line without end"});
  try {
    ReadLayoutLines(files, "DATA\\MISSING.RL", 5);
    FAIL();
  } catch (const platform::RunTimeError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

}  // namespace
}  // namespace morvan
