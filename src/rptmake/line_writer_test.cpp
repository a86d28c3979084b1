#include "rptmake/line_writer.h"
#include "rptmake/work_file_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace morvan::rptmake {
namespace {

struct Capture {
  GeneratedText text;
  std::vector<long> figures;
  int polls = 0;
  LineWriter Make(LineWriterSettings settings = {}) {
    return LineWriter(
        settings, text, [this](long f) { figures.push_back(f); }, [this] { ++polls; });
  }
  std::vector<std::string> lines() const { return text.Lines(); }
};

TEST(LineWriterTest, NumbersIndentsAndPlacesCommentsInColumn41) {
  struct Case {
    int indentation;
    std::string code;
    const char* comment;  // null: no comment
    std::vector<std::string> expected;
  };
  const std::string c40(40, 'x');
  const std::vector<Case> cases = {
      {0, "", nullptr, {"00100 "}},
      {2, "", nullptr, {"00100  "}},
      {2, "RETURN", nullptr, {"00100  RETURN"}},
      {0,
       "PROCEDURE rfields",
       "Set report fields",
       {"00100PROCEDURE rfields" + std::string(23, ' ') + "&&Set report fields"}},
      // Code ending in column 39: the mark would sit in column 40.
      {0, std::string(39, 'y'), "c", {"00100" + std::string(39, 'y') + " &&c"}},
      // Code of 40 characters: the comment takes a second line number.
      {0, c40, "c", {"00100" + c40, "00101" + std::string(40, ' ') + "&&c"}},
      {2,
       std::string(38, 'z'),
       "c",
       {"00100  " + std::string(38, 'z'), "00101" + std::string(40, ' ') + "&&c"}},
      // A comment-only line is 40 blanks and the comment, whatever the indentation.
      {6, "", "Report Loop Number 1", {"00100" + std::string(40, ' ') + "&&Report Loop Number 1"}},
      {0, "", "x", {"00100" + std::string(40, ' ') + "&&x"}},
  };
  for (const Case& c : cases) {
    Capture cap;
    LineWriter w = cap.Make();
    w.set_line_number(100);
    w.set_indentation(c.indentation);
    if (c.comment)
      w.Write(c.code, c.comment);
    else
      w.Write(c.code);
    EXPECT_EQ(cap.lines(), c.expected) << c.code;
    EXPECT_EQ(w.line_number(), 100 + static_cast<long>(c.expected.size()));
  }
}

TEST(LineWriterTest, NegativeIndentationCountsAsZero) {
  Capture cap;
  LineWriter w = cap.Make();
  w.set_indentation(-4);
  w.Write("ENDIF");
  EXPECT_EQ(cap.lines().back(), "00000ENDIF");
}

TEST(LineWriterTest, LineNumbersKeepTheirLastFiveDigits) {
  Capture cap;
  LineWriter w = cap.Make();
  w.set_line_number(123456);
  w.Write("A");
  w.set_line_number(7);
  w.Write("B");
  EXPECT_EQ(cap.lines(), (std::vector<std::string>{"23456A", "00007B"}));
}

TEST(LineWriterTest, NonClipperDialectReplacesBracketsEverywhere) {
  Capture cap;
  LineWriterSettings s;
  s.clipper = false;
  s.subscript_open = "(";
  s.subscript_close = ")";
  LineWriter w = cap.Make(s);
  w.set_indentation(2);
  w.Write("IF print_file = std_text[5]", "see [x]");
  w.Write("print_line = print_line + \"[a]\"");
  EXPECT_EQ(cap.lines()[0],
            "00000  IF print_file = std_text(5)" + std::string(11, ' ') + "&&see (x)");
  EXPECT_EQ(cap.lines()[1], "00001  print_line = print_line + \"(a)\"");

  Capture clip;
  LineWriter c = clip.Make();
  c.Write("a[1]");
  EXPECT_EQ(clip.lines()[0], "00000a[1]");
}

TEST(LineWriterTest, InsertsThePrefixAfterTheFirstProcedureWord) {
  Capture cap;
  LineWriterSettings s;
  s.report_proc_prefix = "R1";
  LineWriter w = cap.Make(s);
  w.Write("PROCEDURE body", "Print report body");
  w.Write("x = 'PROCEDURE PROCEDURE '");
  w.Write("DO footer");
  EXPECT_EQ(cap.lines()[0], "00000PROCEDURE R1body" + std::string(24, ' ') + "&&Print report body");
  EXPECT_EQ(cap.lines()[1], "00001x = 'PROCEDURE R1PROCEDURE '");
  EXPECT_EQ(cap.lines()[2], "00002DO footer");

  Capture none;
  LineWriter n = none.Make();
  n.Write("PROCEDURE body");
  EXPECT_EQ(none.lines()[0], "00000PROCEDURE body");
}

TEST(LineWriterTest, AByte254InTheCodeIsNotACommentMark) {
  Capture cap;
  LineWriter w = cap.Make();
  w.set_indentation(2);
  const std::string code = "print_line = print_line + \"a\xFE b\"";
  w.Write(code);
  EXPECT_EQ(cap.lines()[0], "00000  " + code);
  w.Write(code, "Print");
  ASSERT_EQ(cap.lines().size(), 2u);
  EXPECT_EQ(cap.lines()[1], "00001  " + code + std::string(6, ' ') + "&&Print");
}

TEST(LineWriterTest, CountsTheSizeAndShowsWholeThousands) {
  Capture cap;
  LineWriter w = cap.Make();
  w.set_generated_size(990.0f);
  w.Write(std::string(79, '*'));  // a separator counts nothing
  EXPECT_EQ(w.generated_size(), 990.0f);
  w.set_indentation(4);
  w.Write("***");  // asterisks after the indentation do count
  EXPECT_EQ(w.generated_size(), 993.0f);
  w.set_generated_size(990.0f);
  w.Write("abcde", "comments do not count");
  EXPECT_EQ(w.generated_size(), 995.0f);
  w.Write("");  // the indentation alone counts nothing
  EXPECT_EQ(w.generated_size(), 995.0f);
  EXPECT_TRUE(cap.figures.empty());
  w.Write("0123456789");
  EXPECT_EQ(w.generated_size(), 1005.0f);
  EXPECT_EQ(cap.figures, std::vector<long>{1000});
  w.Write("x");
  EXPECT_EQ(cap.figures, std::vector<long>{1000});
  w.set_indentation(0);
  w.Write("");  // one blank at indentation 0 counts 1
  EXPECT_EQ(w.generated_size(), 1007.0f);
}

TEST(LineWriterTest, PollsAfterTheFirstLineAndThenEveryFewLines) {
  GeneratedText text;
  std::vector<long> polled_at;
  LineWriter* writer = nullptr;
  LineWriter w({}, text, {}, [&] { polled_at.push_back(writer->line_number()); });
  writer = &w;
  LineGroup three({{0, "IF x"}, {2, "RETURN"}, {0, "ENDIF"}});
  const long n = kLinesBetweenPolls;
  for (long i = 0; i < n; ++i) w.Write("a", "with a comment on the same line");
  for (long i = 0; i < n; ++i) w.Write(three);
  EXPECT_EQ(polled_at, (std::vector<long>{1, 1 + n, 1 + 2 * n, 1 + 3 * n}));
}

// Lines written as a group come out exactly as written one by one, with the
// same numbers, size and figures, in every dialect and at every indentation.
TEST(LineWriterTest, AGroupWritesWhatItsLinesWouldWrite) {
  const std::vector<LineGroup::Line> lines = {
      {0, "IF a[1] = 'PROCEDURE x'"}, {2, "RETURN"},     {-4, ""},
      {0, std::string_view()},        {-2, "*** stars"}, {0, "ENDIF"}};
  LineWriterSettings clipper, other, prefixed;
  other.clipper = false;
  other.subscript_open = "(";
  other.subscript_close = ")";
  prefixed.report_proc_prefix = "R1";
  for (const LineWriterSettings& settings : {clipper, other, prefixed}) {
    for (int indentation : {0, 2, 6}) {
      Capture one_by_one, grouped;
      LineWriter a = one_by_one.Make(settings), b = grouped.Make(settings);
      LineGroup group(lines);
      for (LineWriter* w : {&a, &b}) {
        w->set_line_number(99990);
        w->set_generated_size(980.0f);
        w->set_indentation(indentation);
      }
      for (int round = 0; round < 3; ++round) {
        for (const auto& [relative, code] : lines) {
          a.set_indentation(indentation + relative);
          a.Write(code);
        }
        a.set_indentation(indentation);
        b.Write(group);
      }
      EXPECT_EQ(grouped.lines(), one_by_one.lines()) << indentation;
      EXPECT_EQ(b.line_number(), a.line_number());
      EXPECT_EQ(b.generated_size(), a.generated_size());
      EXPECT_EQ(grouped.figures, one_by_one.figures);
    }
  }
}

TEST(LineWriterTest, CodePutInPlaceIsWrittenAsWriteWritesIt) {
  const std::vector<std::string> codes = {"", "*** stars", "**", "x", std::string(120, 'q')};
  for (int indentation : {-2, 0, 2, 6}) {
    Capture written, in_place;
    LineWriter a = written.Make(), b = in_place.Make();
    ASSERT_TRUE(b.WritesAsItStands());
    for (LineWriter* w : {&a, &b}) {
      w->set_line_number(99998);
      w->set_generated_size(990.0f);
      w->set_indentation(indentation);
    }
    for (const std::string& code : codes) {
      a.Write(code);
      char* p = b.BeginCode(code.size());
      std::memset(p, '!', code.size() + 16);  // the 16 bytes that may be written over
      std::memcpy(p, code.data(), code.size());
      b.EndCode(p + code.size());
    }
    EXPECT_EQ(in_place.lines(), written.lines()) << indentation;
    EXPECT_EQ(b.line_number(), a.line_number());
    EXPECT_EQ(b.generated_size(), a.generated_size());
    EXPECT_EQ(in_place.figures, written.figures);
    EXPECT_EQ(in_place.polls, written.polls);
  }
  // The dialect's brackets and a prefix change lines: those go through Write.
  LineWriterSettings other, prefixed;
  other.clipper = false;
  other.subscript_open = "(";
  prefixed.report_proc_prefix = "R1";
  Capture unused;
  EXPECT_FALSE(unused.Make(other).WritesAsItStands());
  EXPECT_FALSE(unused.Make(prefixed).WritesAsItStands());
}

TEST(AssembleWorkFileTest, LineNumberOrderKeepsTheWrittenOrderOfEqualNumbers) {
  EXPECT_EQ(AssembleWorkFile("61000 \r\n04100b\r\n03000a\r\n04100c\r\nnot a line\r\n"),
            (std::vector<std::string>{"a", "b", "c", " "}));
}

TEST(AssembleWorkFileTest, LineEndsAndShortLines) {
  const struct {
    std::string_view work_file;
    std::vector<std::string> lines;
  } kCases[] = {
      {"00002b\n00001a\n", {"a", "b"}},                // LF alone
      {"00002b\r\n00001a", {"a", "b"}},                // no end on the last line
      {"00001\r\n00000\n", {"", ""}},                  // numbers without text
      {"0001\r\n00x01a\r\n\r\n", {}},                  // too short, not digits, empty
      {"00003a\rb\r\n00003c\r\r\n", {"a\rb", "c\r"}},  // only the CR before LF goes
  };
  for (const auto& c : kCases) EXPECT_EQ(AssembleWorkFile(c.work_file), c.lines) << c.work_file;
}

// Many runs, long and short, with numbers repeated inside a run and across
// runs, lines without a number among them and no end on the last line: the
// same order as a stable sort by number. The long runs cover the same
// numbers and take turns line by line, as the runs of a program whose
// numbers start again from 00000 do.
TEST(AssembleWorkFileTest, RunsMergeAsAStableSort) {
  std::mt19937 random(7);
  std::string work;
  std::vector<std::pair<int, std::string>> numbered;
  for (int run = 0; run < 40; ++run) {
    int number = static_cast<int>(random() % 500);
    const int length = run % 7 == 0 ? 300 : static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) {
      number += static_cast<int>(random() % 3);  // 0: the number again
      if (random() % 10 == 0) work += "not numbered\r\n";
      char digits[6];
      std::snprintf(digits, sizeof digits, "%05d", number);
      // Texts of every length up to 40, so that line ends fall at every
      // place of a block of the search, and near the end of the file.
      const std::string text =
          "r" + std::to_string(run) + "i" + std::to_string(i) + std::string(random() % 40, 'p');
      work += digits + text + "\r\n";
      numbered.emplace_back(number, text);
    }
  }
  work.resize(work.size() - 2);
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> expected;
  for (const auto& n : numbered) expected.push_back(n.second);
  EXPECT_EQ(AssembleWorkFile(work), expected);

  // The same runs when the file is searched in parts, whatever the parts
  // are, and the same order with the keys of a file of very many runs.
  const std::vector<size_t> runs = work_file_order::FindRuns(work.data(), work.size(), 1);
  for (size_t parts : {2, 3, 8, 1000, 100000})
    EXPECT_EQ(work_file_order::FindRuns(work.data(), work.size(), parts), runs) << parts;
  std::vector<std::string> wide;
  auto each = [&](std::string_view line) { wide.emplace_back(line); };
  work_file_order::MergeRuns<work_file_order::WideKey>(work.data(), work.size(), runs,
                                                       64 + work_file_order::kFreeBits, each);
  EXPECT_EQ(wide, expected);
}

}  // namespace
}  // namespace morvan::rptmake
