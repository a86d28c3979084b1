/*
 * Drives AskChoice with queued keys and checks the answer, the picture of rows 24 and 25 and the
 * time taken. The keys are queued before the question is put, because AskChoice returns only on an
 * allowed letter or a permitted Escape. Ask keeps the whole FieldResult in the fixture, so a test
 * can look at Escaped() after the call as well as at the returned text.
 */
#include <gtest/gtest.h>

#include "tests/support/session_machine.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"

namespace morvan {
namespace {

class AskChoiceTest : public ::testing::Test {
 protected:
  testing::SessionMachine m;
  FieldResult result;
  std::string Ask(const std::string& question, const std::string& letters, int escape_allowed) {
    result = AskChoice(m.ctx, {question, letters, escape_allowed == 1});
    return result.answer;
  }
};

TEST_F(AskChoiceTest, ReturnTakesTheDefault) {
  m.console.Keys("\r");
  EXPECT_EQ(Ask("Save the screen", "YYN", 0), "Y");
  // The prompt was right-justified in 75 columns with the field at column 75.
  const std::string row = m.console.snapshots.front().Row(24);
  // "Save the screen (Y/N) :" ends in column 75, under the field and its marker.
  EXPECT_EQ(row.substr(0, 52), std::string(52, ' '));
  EXPECT_EQ(row.substr(52, 21), "Save the screen (Y/N)");
  // The field covers the end of the prompt: its bracket replaces the space at index 73 and its
  // letter the colon at index 74.
  EXPECT_EQ(row.substr(73, 3), "[Y]");
  EXPECT_EQ(m.console.Row(24), std::string(80, ' '));
}

TEST_F(AskChoiceTest, BlankDefaultAsksAgainAndLowerCaseCounts) {
  // The first letter is only the default. With " E" just E is allowed, so Return on the blank and
  // then q are refused, and e counts as E.
  m.console.Keys("\rq\re\r");
  EXPECT_EQ(Ask("Press E to end program", " E", 0), "E");
  EXPECT_TRUE(m.console.Showed(24, "Press E to end program (E)"));
}

TEST_F(AskChoiceTest, EscapeOnlyWhenAllowed) {
  m.console.Keys("\x1b");
  Ask("Delete it", "NYN", 1);
  EXPECT_TRUE(result.Escaped());
  // Without permission Escape merely repeats the question, and y then answers it.
  m.console.Keys("\x1b").Keys("y\r");
  EXPECT_EQ(Ask("Delete it", "nyn", 0), "Y");
}

TEST_F(AskChoiceTest, HelpLineMovesToRow25) {
  m.ctx.message.help1 = "Y KEEPS THE CHANGES";
  m.console.Keys("\r");
  Ask("Save", "YYN", 0);
  EXPECT_NE(m.console.snapshots.front().Row(25).find("Y KEEPS THE CHANGES"), std::string::npos);
  EXPECT_TRUE(m.ctx.message.help1.empty());
}

TEST_F(AskChoiceTest, WaitsOutAMessageOnRow24) {
  ShowMessageLines(m.ctx, "DONE", "");
  m.console.Sleep(1500);
  m.console.Keys("\r");
  EXPECT_EQ(m.Elapsed([&] { Ask("Again", "YYN", 0); }), 2500);
}

TEST_F(AskChoiceTest, LongQuestionKeepsItsLetters) {
  m.console.Keys("\r");
  // The prompt is 90 + 8 = 98 characters, so its first 23 are cut; 67 Qs and a space remain before
  // the bracket at index 68.
  Ask(std::string(90, 'Q'), "YYN", 0);
  EXPECT_EQ(m.console.snapshots.front().Row(24).substr(0, 3), "QQQ");
  EXPECT_EQ(m.console.snapshots.front().Row(24).substr(68, 5), "(Y/N)");
}

}  // namespace
}  // namespace morvan
