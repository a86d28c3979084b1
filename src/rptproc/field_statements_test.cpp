/*
 * Checks how edited lines become keys and what loading and saving them does to the keyed file on
 * channel 1. The key layout test works on strings alone; the others run on a fixture that creates
 * an empty index, store lines through a load followed by a save, and then look at the result
 * either as one field's lines or as the raw keys of all fields. The last test plants a trigger in
 * the index to make an add fail halfway through a save.
 */
#include "rptproc/field_statements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "designs/program_definition.h"
#include "platform/control_flow.h"
#include "rptproc/testing/rptproc_test_fixture.h"

namespace morvan::rptproc {
namespace {

using testing::Machine;

// Positions count from 1 as on the screen, so {3, "A"} fills lines[2]; positions not named stay
// empty. The index is not checked, so a position must lie within the array.
StatementLines Lines(std::initializer_list<std::pair<int, std::string>> at) {
  StatementLines lines = EmptyStatementLines();
  for (const auto& [position, text] : at) lines[static_cast<size_t>(position - 1)] = text;
  return lines;
}

// The keys of the processing file on channel 1, in key order.
std::vector<std::string> StoredKeys(Context& ctx) {
  std::vector<std::string> keys;
  std::string key;
  int record = 0;
  keyed::EngineFunction function = keyed::EngineFunction::kFindFirst;
  // The walk covers the whole index, not one field, so tests that store several fields see the
  // keys of all of them. It ends at the first non-zero result.
  while (ctx.engine.Find(kProcessChannel, function, "", key, record) == 0) {
    keys.push_back(key);
    function = keyed::EngineFunction::kNext;
  }
  return keys;
}

struct ProcessFile : ::testing::Test {
  void SetUp() override {
    // The key length matches the 110 bytes that StatementKey builds. A failure here is fatal, so
    // the test body does not run without its file.
    ASSERT_EQ(m.ctx.engine.Create(kProcessChannel, "DATA\\PAY.RV", 110, "U"), 0);
  }
  // Loads the field, gives it new lines and saves them.
  bool Replace(int identifier, const StatementLines& lines) {
    // The load comes first because a save deletes only keys it was told were loaded; with an empty
    // FieldStatements the old lines would stay beside the new ones.
    FieldStatements loaded;
    LoadFieldStatements(m.ctx, identifier, loaded);
    return SaveFieldStatements(m.ctx, identifier, loaded, lines);
  }
  StatementLines Load(int identifier) {
    FieldStatements loaded;
    LoadFieldStatements(m.ctx, identifier, loaded);
    return loaded.lines;
  }
  Machine m;
};

TEST(StatementKeys, LayoutAndPositions) {
  // Identifier 0x0102 is stored low byte first, as 02 01, followed by a byte 1, the position and
  // the text: 4 + 5 = 9 bytes, then 101 NULs up to 110.
  const std::string key = StatementKey(0x0102, 7, "X = 1");
  ASSERT_EQ(key.size(), 110u);
  EXPECT_EQ(key.substr(0, 9), std::string("\x02\x01\x01\x07X = 1", 9));
  EXPECT_EQ(key.substr(9), std::string(101, '\0'));
  // A text too long for the key is cut so that the key keeps 110 bytes.
  EXPECT_EQ(StatementKey(1, 1, std::string(250, 'A')).substr(4), std::string(106, 'A'));

  struct Case {
    const char* what;
    StatementLines lines;
    std::vector<int> positions;  // of the keys built, in order
  };
  StatementLines many = EmptyStatementLines();
  // Every second position from 40 to 300 gives (300 - 40) / 2 + 1 = 131 lines. They fit the limit
  // of 255, but the last lies past position 255, so they are numbered 1 to 131.
  for (int p = 40; p <= 300; p += 2) many[static_cast<size_t>(p - 1)] = "L" + std::to_string(p);
  std::vector<int> renumbered;
  for (int n = 1; n <= 131; ++n) renumbered.push_back(n);
  const std::vector<Case> cases = {
      {"the marker line alone", Lines({{1, "#BEFORE"}}), {}},
      {"the marker line in lower case", Lines({{1, "#before"}}), {}},
      {"the marker line and a statement", Lines({{1, "#BEFORE"}, {2, "X = 1"}}), {1, 2}},
      {"the marker line elsewhere", Lines({{2, "#BEFORE"}}), {2}},
      {"no lines", Lines({}), {}},
      {"gaps keep their positions", Lines({{3, "A"}, {7, "B"}}), {3, 7}},
      {"line 255 keeps its byte", Lines({{1, "A"}, {255, "B"}}), {1, 255}},
      {"a line past 255 renumbers all", Lines({{2, "A"}, {256, "B"}, {300, "C"}}), {1, 2, 3}},
      {"131 lines up to 300", many, renumbered},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    ASSERT_TRUE(BuildStatementKeys(5, c.lines, "#", keys)) << c.what;
    std::vector<int> positions;
    for (const std::string& k : keys) {
      EXPECT_EQ(k.substr(0, 3), std::string("\x05\x00\x01", 3)) << c.what;
      // The position byte is read as unsigned, since 255 would come out as -1 where char is
      // signed.
      positions.push_back(static_cast<unsigned char>(k[3]));
    }
    EXPECT_EQ(positions, c.positions) << c.what;
  }
  // Lines keep their order when renumbered.
  std::vector<std::string> keys;
  ASSERT_TRUE(BuildStatementKeys(5, Lines({{2, "A"}, {256, "B"}, {300, "C"}}), "#", keys));
  EXPECT_EQ(keys[1].substr(4, 1), "B");
  EXPECT_EQ(keys[2].substr(4, 1), "C");

  // 256 lines are one more than a field can store. The vector still holds the three keys of the
  // build before, so finding it empty proves that a refusal clears it.
  StatementLines full = EmptyStatementLines();
  for (int p = 1; p <= 256; ++p) full[static_cast<size_t>(p - 1)] = "L";
  EXPECT_FALSE(BuildStatementKeys(5, full, "#", keys));
  EXPECT_TRUE(keys.empty());
}

TEST_F(ProcessFile, LinesAtThreeAndSevenComeBackAsOneAndTwo) {
  ASSERT_TRUE(Replace(4, Lines({{3, "STORE 1 TO X"}, {7, "STORE 2 TO Y"}})));
  std::vector<std::string> keys = StoredKeys(m.ctx);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0][3], 3);
  EXPECT_EQ(keys[1][3], 7);
  StatementLines lines = Load(4);
  EXPECT_EQ(lines[0], "STORE 1 TO X");
  EXPECT_EQ(lines[1], "STORE 2 TO Y");
  EXPECT_EQ(lines[2], "");
}

TEST_F(ProcessFile, MarkerLineAloneStoresNothingAndDeletingAllLinesRemovesEveryKey) {
  ASSERT_TRUE(Replace(4, Lines({{1, "#BEFORE"}})));
  EXPECT_TRUE(StoredKeys(m.ctx).empty());

  ASSERT_TRUE(Replace(4, Lines({{1, "#BEFORE"}, {2, "A"}, {3, "B"}})));
  ASSERT_TRUE(Replace(9, Lines({{1, "OTHER FIELD"}})));
  // Three keys for field 4, as the marker line is stored like any other once a second line exists,
  // and one for field 9.
  EXPECT_EQ(StoredKeys(m.ctx).size(), 4u);
  ASSERT_TRUE(Replace(4, Lines({})));
  std::vector<std::string> keys = StoredKeys(m.ctx);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0][0], 9);
  // The marker line alone also removes what was stored.
  ASSERT_TRUE(Replace(9, Lines({{1, "#BEFORE"}})));
  EXPECT_TRUE(StoredKeys(m.ctx).empty());
}

// Keys must be compared by length and not as C strings: 0 is stored as 00 00, 1 as 01 00 and 256
// as 00 01. Loading the unused identifier 2 stays empty because a key of another field fails the
// prefix test.
TEST_F(ProcessFile, IdentifiersAreTwoBytesNulIncluded) {
  // 0, 1 and 256 differ only in bytes that are NUL for one of them.
  ASSERT_TRUE(Replace(0, Lines({{1, "ZERO"}})));
  ASSERT_TRUE(Replace(256, Lines({{1, "TWO FIVE SIX"}})));
  ASSERT_TRUE(Replace(1, Lines({{1, "ONE"}})));
  ASSERT_TRUE(Replace(-1, Lines({{1, "MINUS ONE"}})));
  EXPECT_EQ(Load(0)[0], "ZERO");
  EXPECT_EQ(Load(256)[0], "TWO FIVE SIX");
  EXPECT_EQ(Load(1)[0], "ONE");
  EXPECT_EQ(Load(-1)[0], "MINUS ONE");
  EXPECT_EQ(Load(2)[0], "");
}

// The second save finds A among the loaded keys and does not add it, adds C and D, then deletes B,
// which is no longer wanted. That leaves three keys.
TEST_F(ProcessFile, UnchangedLinesAreLeftAloneAndChangedOnesReplaced) {
  ASSERT_TRUE(Replace(4, Lines({{1, "A"}, {2, "B"}})));
  // A key stored but not loaded (beyond the 300 lines a load takes) is kept.
  ASSERT_TRUE(Replace(4, Lines({{1, "A"}, {2, "C"}, {3, "D"}})));
  StatementLines lines = Load(4);
  EXPECT_EQ(lines[0], "A");
  EXPECT_EQ(lines[1], "C");
  EXPECT_EQ(lines[2], "D");
  EXPECT_EQ(StoredKeys(m.ctx).size(), 3u);
}

// With nothing remembered the save tries to add A again; the engine's answer that the key exists
// is passed over and B is still added. Nothing is deleted, as no key was loaded.
TEST_F(ProcessFile, AKeyAlreadyOnFileThatWasNotLoadedIsNoFault) {
  ASSERT_TRUE(Replace(4, Lines({{1, "A"}})));
  FieldStatements nothing_loaded;
  nothing_loaded.lines = EmptyStatementLines();
  ASSERT_TRUE(SaveFieldStatements(m.ctx, 4, nothing_loaded, Lines({{1, "A"}, {2, "B"}})));
  EXPECT_EQ(StoredKeys(m.ctx).size(), 2u);
}

TEST_F(ProcessFile, ALoadTakesAtMostThreeHundredLines) {
  // Keys are unique by their text, so a damaged file can hold many keys at
  // one position.
  for (int n = 0; n < 310; ++n)
    ASSERT_EQ(m.ctx.engine.Add(kProcessChannel,
                               StatementKey(4, 1, "LINE " + std::to_string(1000 + n)), 1),
              0);
  FieldStatements loaded;
  LoadFieldStatements(m.ctx, 4, loaded);
  EXPECT_EQ(loaded.keys.size(), 300u);
  EXPECT_EQ(loaded.lines.size(), 300u);
  // Numbers from 1000 up all have four digits, so byte order is number order and the 300th key is
  // 1000 + 299. The ten keys after it are not remembered either, so a save would leave them in
  // place.
  EXPECT_EQ(loaded.lines[299], "LINE 1299");
}

TEST_F(ProcessFile, TooManyLinesAreRefusedWithAMessageAndNothingChanges) {
  ASSERT_TRUE(Replace(4, Lines({{1, "KEEP"}})));
  StatementLines full = EmptyStatementLines();
  for (int p = 1; p <= 256; ++p) full[static_cast<size_t>(p - 1)] = "L" + std::to_string(p);
  // The refusal comes before the batch begins, so no key is added or deleted.
  EXPECT_FALSE(Replace(4, full));
  EXPECT_TRUE(m.console.Showed(25, "No more than 255 lines can be saved for one field"));
  EXPECT_EQ(Load(4)[0], "KEEP");
  EXPECT_EQ(StoredKeys(m.ctx).size(), 1u);
}

TEST_F(ProcessFile, LinesPastTwoFiftyFiveAreKeptInOrderAndFoundByTheGenerator) {
  ASSERT_TRUE(Replace(4, Lines({{10, "FIRST"}, {256, "SECOND"}, {300, "THIRD"}})));
  StatementLines lines = Load(4);
  EXPECT_EQ(lines[0], "FIRST");
  EXPECT_EQ(lines[1], "SECOND");
  EXPECT_EQ(lines[2], "THIRD");
  // The generator's test: the first key not below its search key.
  std::string key;
  // Field 4 is found from its search key alone, without knowing a position. The search key of
  // field 5 lies past every stored key, so that search has nothing to return and gives 4.
  int record = 0;
  ASSERT_EQ(m.ctx.engine.Find(kProcessChannel, keyed::EngineFunction::kFindNotBelow,
                              FieldStatementSearchKey(4), key, record),
            0);
  EXPECT_TRUE(IsFieldStatementKey(key, 4));
  ASSERT_EQ(m.ctx.engine.Find(kProcessChannel, keyed::EngineFunction::kFindNotBelow,
                              FieldStatementSearchKey(5), key, record),
            4);
}

// Makes the engine refuse to add a key whose text begins with FAIL.
void RefuseAddsOfFail(const std::string& path) {
  // The trigger is stored in the database file, so it still applies when the engine opens the file
  // again. substr counts from 1, so 5 is the first text byte after the four bytes of identifier,
  // constant and position; the cast is needed because SQLite never treats a blob and a text as
  // equal.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON trum_keys "
                         "WHEN substr(NEW.k, 5, 4) = CAST('FAIL' AS BLOB) "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, &error),
            SQLITE_OK)
      << (error ? error : "");
  sqlite3_close(db);
}

TEST_F(ProcessFile, AFailingAddLeavesTheOldStatementsIntact) {
  ASSERT_TRUE(Replace(4, Lines({{1, "OLD ONE"}, {2, "OLD TWO"}})));
  // The channel is closed while a second connection changes the file, then opened again for the
  // save.
  m.ctx.engine.Close(kProcessChannel);
  RefuseAddsOfFail(m.dir.path() + "/DATA/PAY.RV");
  int key_length = 0;
  char flag = 0;
  ASSERT_EQ(m.ctx.engine.Open(kProcessChannel, "DATA\\PAY.RV", key_length, flag), 0);

  FieldStatements loaded;
  LoadFieldStatements(m.ctx, 4, loaded);
  // NEW is added before FAIL fails; the old lines would be deleted after.
  EXPECT_THROW(SaveFieldStatements(m.ctx, 4, loaded, Lines({{1, "NEW"}, {2, "FAIL"}})),
               platform::ScriptExhausted);
  EXPECT_TRUE(m.console.Showed(24, "ISAM ERROR - Illegal write"));
  EXPECT_NE(m.console.Row(24).find("Press E to end program"), std::string::npos);
  // The save undoes its adds before it reports the fault, so the file can be checked although the
  // call ended in an exception. NEW is gone, and the old keys remain because the deletes come
  // after the adds and were not reached.
  std::vector<std::string> keys = StoredKeys(m.ctx);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].substr(4, 7), "OLD ONE");
  EXPECT_EQ(keys[1].substr(4, 7), "OLD TWO");
}

}  // namespace
}  // namespace morvan::rptproc
