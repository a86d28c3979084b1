/*
 * Checks where pages break, what is written around a break and how a listing stops, by recording
 * the hook calls as text. Recorder supplies the hooks and the answers to the page question, and
 * RunListing writes a heading and numbered body lines. The expected lists therefore show both the
 * order of the calls and the row given to each line.
 */
#include "toolkit/listing_pager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace morvan {
namespace {

using ::testing::ElementsAre;

// A listing that records every line as "row:text", a page start as "--",
// and answers the page question from a script (true when it runs out).
struct Recorder {
  std::vector<std::string> out;
  std::vector<bool> answers;
  ListingPager Make(PageLayout layout, bool with_repeat = false) {
    PagerHooks hooks;
    // The hooks hold a pointer to this Recorder, so it must outlive the pager and stay where it
    // is.
    hooks.write = [this](const std::string& line, int row) {
      out.push_back(std::to_string(row) + ":" + line);
    };
    hooks.begin_page = [this] { out.push_back("--"); };
    hooks.turn_page = [this] {
      if (answers.empty()) return true;
      const bool answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
    ListingPager pager(layout, hooks);
    return pager;
  }
};

void RunListing(ListingPager& pager, int body_lines) {
  pager.Heading();
  for (int i = 1; i <= body_lines; ++i) pager.BodyLine("b" + std::to_string(i));
}

TEST(ListingPager, PageEndsAtOrAbovePageLength) {
  struct Case {
    PageEnd end;
    std::vector<std::string> expected;
  };
  // Five lines at page length 3 split as 3 + 2 or as 4 + 1, so both cases end on page 2.
  const Case cases[] = {
      {PageEnd::kAtPageLength, {"--", "1:b1", "2:b2", "3:b3", "--", "1:b4", "2:b5"}},
      {PageEnd::kAbovePageLength, {"--", "1:b1", "2:b2", "3:b3", "4:b4", "--", "1:b5"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    ListingPager pager = r.Make({3, 0, c.end, 80, 0});
    RunListing(pager, 5);
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(pager.page(), 2);
  }
}

TEST(ListingPager, HeadingLinesCountAndLongLinesAreCut) {
  Recorder r;
  PagerHooks hooks;
  // The hooks need the pager and the pager needs the hooks; the pointer is set after construction,
  // before Heading first calls a hook.
  ListingPager* self = nullptr;
  hooks.write = [&](const std::string& line, int row) {
    r.out.push_back(std::to_string(row) + ":" + line);
  };
  hooks.heading = [&] { self->Line("H" + std::to_string(self->page())); };
  hooks.repeat = [&] { self->Line("rep"); };
  ListingPager pager({4, 0, PageEnd::kAtPageLength, 3, 0}, hooks);
  self = &pager;
  pager.Heading();
  // At width 3 this makes three pieces, which with H1 fill the four lines of page 1. The empty
  // line that follows opens page 2, below H2 and rep.
  pager.BodyLine("abcdefg");
  pager.BodyLine("");
  EXPECT_THAT(r.out, ElementsAre("1:H1", "2:abc", "3:def", "4:g", "1:H2", "2:rep", "3:"));
}

TEST(ListingPager, SheetIsFilledBeforeEveryHeadingButTheFirst) {
  Recorder r;
  // Page length 2 on a sheet of 4 leaves rows 3 and 4 to be filled; the last page is not filled.
  ListingPager pager = r.Make({2, 0, PageEnd::kAtPageLength, 80, 4});
  RunListing(pager, 3);
  EXPECT_THAT(r.out, ElementsAre("--", "1:b1", "2:b2", "3:", "4:", "--", "1:b3"));
}

TEST(ListingPager, NoAnswerToThePageQuestionEndsTheListing) {
  Recorder r;
  // The question comes when b3 finds the page full; the refusal drops both b3 and b4.
  r.answers = {false};
  ListingPager pager = r.Make({2, 0, PageEnd::kAtPageLength, 80, 0});
  RunListing(pager, 4);
  EXPECT_TRUE(pager.aborted());
  EXPECT_THAT(r.out, ElementsAre("--", "1:b1", "2:b2"));
  EXPECT_FALSE(pager.MakeRoom(1));
}

TEST(ListingPager, RoomIsMadeOnlyOnAPageWithABodyLine) {
  Recorder r;
  ListingPager pager = r.Make({5, 7, PageEnd::kAtPageLength, 80, 0});
  EXPECT_EQ(pager.line_count(), 7);
  pager.Heading();
  EXPECT_TRUE(pager.MakeRoom(9));  // nothing on the page yet: it stays
  EXPECT_EQ(pager.page(), 1);
  pager.BodyLine("b1");
  // One line plus 4 fills the page of 5 exactly; asking for 5 would make 6 and turns the page.
  EXPECT_TRUE(pager.MakeRoom(4));
  EXPECT_EQ(pager.page(), 1);
  EXPECT_TRUE(pager.MakeRoom(5));
  EXPECT_EQ(pager.page(), 2);
  EXPECT_EQ(pager.line_count(), 0);
}

}  // namespace
}  // namespace morvan
