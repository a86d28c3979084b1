#include "codebank/library.h"

#include <gtest/gtest.h>

#include "codebank/statement_file.h"
#include "codebank/testing/codebank_test_fixture.h"

namespace morvan::codebank {
namespace {

using testing::LibraryKeys;
using testing::MakeLibraryFile;

class LibraryTest : public ::testing::Test {
 protected:
  Context& ctx() { return machine.ctx(); }
  void OpenLibrary() {
    int key_length = 0;
    char flag = 0;
    ASSERT_EQ(ctx().engine.Open(kLibraryChannel, ctx().DataFile("DEMO.SLB"), key_length, flag), 0);
  }
  void Reopen() {
    ctx().engine.Close(kLibraryChannel);
    OpenLibrary();
  }
  testing::CodebankMachine machine;
};

TEST_F(LibraryTest, RoutineKeyLayout) {
  std::string key = RoutineKey(40, Routine{"NULLTEST", "Tests for nulls"});
  ASSERT_EQ(key.size(), 110u);
  EXPECT_EQ(key.substr(0, 2), "H\x28");
  EXPECT_EQ(key.substr(2, 8), "NULLTEST");
  EXPECT_EQ(key.substr(10, 15), "Tests for nulls");
  EXPECT_EQ(key.substr(25), std::string(85, '\0'));
}

// Loading compacts the list in saved order; saving keeps the position bytes
// of positions up to 255.
TEST_F(LibraryTest, SavedPositionsComeBackCompacted) {
  MakeLibraryFile(ctx(), "DEMO", {});
  OpenLibrary();
  Library library;
  library.At(40) = Routine{"P40", "Forty"};
  library.At(7) = Routine{"P7", "Seven"};
  SaveRoutineList(ctx(), library);
  Reopen();
  std::vector<std::string> keys = LibraryKeys(ctx(), "DEMO");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], RoutineKey(7, Routine{"P7", "Seven"}));
  EXPECT_EQ(keys[1], RoutineKey(40, Routine{"P40", "Forty"}));

  LoadRoutineList(ctx(), library);
  EXPECT_EQ(library.At(1), (Routine{"P7", "Seven"}));
  EXPECT_EQ(library.At(2), (Routine{"P40", "Forty"}));
  EXPECT_EQ(library.At(3), Routine{});
  EXPECT_EQ(library.At(40), Routine{});
}

TEST_F(LibraryTest, SaveChangesOnlyWhatChanged) {
  MakeLibraryFile(
      ctx(), "DEMO",
      {RoutineKey(1, {"A", "a"}), RoutineKey(2, {"B", "b"}), RoutineKey(3, {"C", "c"})});
  OpenLibrary();
  Library library;
  LoadRoutineList(ctx(), library);
  library.At(2).description = "bee";
  library.At(3) = Routine{};
  SaveRoutineList(ctx(), library);
  Reopen();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"),
            (std::vector<std::string>{RoutineKey(1, {"A", "a"}), RoutineKey(2, {"B", "bee"})}));
}

// A failing add drops the whole save: the old library is still there.
TEST_F(LibraryTest, FailingAddLeavesTheOldLibraryIntact) {
  const std::vector<std::string> old_keys = {RoutineKey(1, {"A", "a"}), RoutineKey(2, {"B", "b"})};
  MakeLibraryFile(ctx(), "DEMO", old_keys);
  OpenLibrary();
  Library library;
  LoadRoutineList(ctx(), library);
  // The user deletes A and adds C; meanwhile the key C will be added as is
  // already on the file, so adding it fails.
  library.At(1) = library.At(2);
  library.At(2) = Routine{"C", "c"};
  ASSERT_EQ(ctx().engine.Add(kLibraryChannel, RoutineKey(2, {"C", "c"}), 1), 0);
  EXPECT_ANY_THROW(SaveRoutineList(ctx(), library));
  ctx().engine.CloseAll();
  std::vector<std::string> expected = old_keys;
  expected.push_back(RoutineKey(2, {"C", "c"}));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), expected);
  EXPECT_EQ(ctx().trum.engine_error, 9);
}

// Routines beyond position 255 are saved in list order from position 1.
TEST_F(LibraryTest, PositionsBeyond255AreCompactedBeforeSaving) {
  MakeLibraryFile(ctx(), "DEMO", {});
  OpenLibrary();
  Library library;
  library.At(3) = Routine{"FIRST", ""};
  library.At(256) = Routine{"SECOND", ""};
  library.At(300) = Routine{"THIRD", ""};
  SaveRoutineList(ctx(), library);
  Reopen();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"),
            (std::vector<std::string>{RoutineKey(1, {"FIRST", ""}), RoutineKey(2, {"SECOND", ""}),
                                      RoutineKey(3, {"THIRD", ""})}));
}

TEST_F(LibraryTest, LoadingStopsAt300Routines) {
  std::vector<std::string> keys;
  for (int i = 0; i < 310; ++i)
    keys.push_back(RoutineKey(1 + i % 255, {"R" + std::to_string(i), ""}));
  MakeLibraryFile(ctx(), "DEMO", keys);
  OpenLibrary();
  Library library;
  LoadRoutineList(ctx(), library);
  EXPECT_EQ(library.routines.size(), 300u);
  EXPECT_EQ(library.NamedCount(), 300);
}

TEST_F(LibraryTest, StatementFiles) {
  StatementLines lines = EmptyStatementLines();
  lines[0] = "? 1";
  lines[2] = std::string(400, 'L');
  ASSERT_TRUE(SaveStatements(ctx(), "NULLTEST", lines));
  EXPECT_EQ(machine.m.Read("DATA/NULLTEST.ltC"), "? 1\r\n" + std::string(400, 'L') + "\r\n");

  // Long lines are kept whole; at most 300 lines are read.
  std::string many;
  for (int i = 1; i <= 305; ++i) many += "L" + std::to_string(i) + "\r\n";
  machine.m.Write("DATA/MANY.ltC", many);
  StatementLines read = LoadStatements(ctx(), "MANY", "");
  EXPECT_EQ(read.size(), 300u);
  EXPECT_EQ(read[299], "L300");
  EXPECT_EQ(LoadStatements(ctx(), "NULLTEST", "")[1], std::string(400, 'L'));

  // A new name carries the old name's lines over until it has a file of its own.
  EXPECT_EQ(LoadStatements(ctx(), "RENAMED", "NULLTEST")[0], "? 1");
  EXPECT_EQ(LoadStatements(ctx(), "MANY", "NULLTEST")[0], "L1");
  EXPECT_EQ(LoadStatements(ctx(), "NONE", "")[0], "");
}

// The editor gets the lines only when saving them back keeps every byte of
// text; otherwise the file is named on rows 24-25 and left as it is.
TEST_F(LibraryTest, AStatementFileTheLinesCannotKeepIsNotEdited) {
  std::string lines300, lines301;
  for (int i = 1; i <= 300; ++i) lines300 += "L" + std::to_string(i) + "\r\n";
  lines301 = lines300 + "L301";
  const struct {
    std::string bytes;
    const char* refusal;  // nullptr: edited
  } cases[] = {
      {std::string("? 1\r\nSTORE \0 TO X\r\n? 2\r\n", 24), "holds NUL or Ctrl+Z characters"},
      {"? 1\r\nSTORE \x1a TO X\r\n? 2\r\n", "holds NUL or Ctrl+Z characters"},
      {"? 1\r\n? 2\r\n\x1a", nullptr},  // the DOS end mark
      {lines301, "holds more than 300 lines"},
      {lines300, nullptr},
  };
  for (const auto& c : cases) {
    machine.m.Write("DATA/NULLTEST.ltC", c.bytes);
    const std::optional<StatementLines> lines = LoadStatementsToEdit(ctx(), "RENAMED", "NULLTEST");
    if (!c.refusal) {
      ASSERT_TRUE(lines.has_value());
      EXPECT_EQ((*lines)[1], c.bytes[0] == '?' ? "? 2" : "L2");
      continue;
    }
    EXPECT_FALSE(lines.has_value()) << c.refusal;
    EXPECT_NE(
        machine.console().Row(24).find("Statement file NULLTEST.ltC " + std::string(c.refusal)),
        std::string::npos)
        << machine.console().Row(24);
    EXPECT_NE(machine.console().Row(25).find("Routine not opened - the file is left as it is"),
              std::string::npos);
    EXPECT_EQ(machine.m.Read("DATA/NULLTEST.ltC"), c.bytes);
  }
}

// The dialect code is part of the file name; one that holds a path takes
// no effect.
TEST_F(LibraryTest, DialectCodeWithAPathIsRefused) {
  ctx().config.dialect = "/../../X";
  StatementLines lines = EmptyStatementLines();
  lines[0] = "? 1";
  EXPECT_FALSE(SaveStatements(ctx(), "NULLTEST", lines));
  EXPECT_EQ(LoadStatements(ctx(), "NULLTEST", "")[0], "");
  ctx().config.dialect = "";
  ASSERT_TRUE(SaveStatements(ctx(), "NULLTEST", lines));
  EXPECT_EQ(machine.m.Read("DATA/NULLTEST.lt"), "? 1\r\n");
}

}  // namespace
}  // namespace morvan::codebank
