// Damaged statement, block and library files: loading them, saving them back
// and reading blocks either works or fails cleanly; nothing crashes.
#include <gtest/gtest.h>

#include "codebank/library.h"
#include "codebank/statement_file.h"
#include "codebank/testing/codebank_test_fixture.h"
#include "platform/run_time_error.h"
#include "statements/block_files.h"
#include "tests/support/byte_mutator.h"

namespace morvan::codebank {
namespace {

using morvan::testing::ByteMutator;

StatementLines Sample() {
  StatementLines lines = EmptyStatementLines();
  for (int i = 0; i < 40; ++i)
    lines[static_cast<size_t>(i * 3)] = "IF X" + std::to_string(i) + " = \"A,B\" ; STORE 1 TO Y";
  lines[200] = std::string(kLibraryLineLength, 'Z');
  return lines;
}

// The non-empty text lines of a file, each ended by CR LF, as a save writes
// them (a byte 26 as the last byte is the DOS end mark).
std::string TextLines(std::string bytes) {
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.pop_back();
  std::string out, line;
  // Runs one step past the last byte, so that a final line without a line end is added too.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
      if (!line.empty()) out += line + "\r\n";
      line.clear();
      // CR LF counts as one line end, while a lone CR or LF also ends a line: "A", CR LF, LF, "B"
      // gives the two lines A and B.
      if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(bytes[i]);
    }
  }
  return out;
}

// Saves a sample once and then loads damaged copies of it. Each case starts again from the bytes
// first written, so damage does not add up from one case to the next.
TEST(StatementFilesFuzzTest, DamagedStatementFilesLoadAndSaveBack) {
  ByteMutator mutate(31337);
  testing::CodebankMachine machine;
  Context& ctx = machine.ctx();
  ASSERT_TRUE(SaveStatements(ctx, "ROUTINE", Sample()));
  // The extension depends on the dialect, so the name is looked up instead of being spelled out.
  const std::string name = ctx.files.Find("DATA\\ROUTINE.*").at(0);
  const std::string written = machine.m.Read("DATA/" + name);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string bad = mutate.OneIn(8) ? mutate.Random(20000) : mutate.Mutate(written, 8);
    machine.m.Write("DATA/" + name, bad);
    try {
      StatementLines lines = LoadStatements(ctx, "ROUTINE", "OLDNAME");
      ASSERT_EQ(lines.size(), static_cast<size_t>(kStatementLineCount));
      // What the editor is given is written back with every line of text.
      std::optional<StatementLines> edited = LoadStatementsToEdit(ctx, "ROUTINE", "OLDNAME");
      if (edited) {
        SaveStatements(ctx, "ROUTINE", *edited);
        EXPECT_EQ(machine.m.Read("DATA/" + name), TextLines(bad));
      } else {
        // A refused file must still hold exactly the damaged bytes, since refusing must not write.
        EXPECT_EQ(machine.m.Read("DATA/" + name), bad);
      }
    } catch (const platform::RunTimeError&) {
    }
  }
}

// Reads a damaged block at varying current lines and checks that the list keeps its size. Odd
// cases use the library line length and even ones the report line length, so both limits are
// covered.
TEST(StatementFilesFuzzTest, DamagedBlockFilesAreReadIntoTheLines) {
  ByteMutator mutate(2718);
  testing::CodebankMachine machine;
  Context& ctx = machine.ctx();
  const std::string block = "B1\r\nB2 \"quoted\", item\r\n\r\n" + std::string(300, 'L') + "\r\n";
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    machine.m.Write("DATA/BLOCK.$$$",
                    mutate.OneIn(6) ? mutate.Random(3000) : mutate.Mutate(block, 8));
    StatementLines lines = Sample();
    const int current = 1 + mutate.Below(kStatementLineCount);
    // Queued for each case, to answer a prompt that the read may show.
    machine.console().Keys("\r");
    ReadBlockFromFile(ctx, lines, current, i % 2 ? kLibraryLineLength : kReportLineLength);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kStatementLineCount));
  }
}

TEST(StatementFilesFuzzTest, DamagedLibraryKeysLoadAndSave) {
  ByteMutator mutate(1618);
  testing::CodebankMachine machine;
  Context& ctx = machine.ctx();
  // Positions 12, 24 and so on up to 240, which all fit in the single position byte of a key.
  std::vector<std::string> good;
  for (int p = 1; p <= 20; ++p)
    good.push_back(RoutineKey(p * 12, Routine{"R" + std::to_string(p), "Routine"}));
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    std::vector<std::string> keys;
    for (const std::string& key : good) {
      std::string k = mutate.OneIn(3) ? mutate.Mutate(key, 4) : key;
      if (k.empty()) continue;
      // Only cuts: a mutated key may have grown past the 110 bytes of a library key, while a
      // shorter one stays short.
      k.resize(std::min<size_t>(k.size(), 110));
      // Mutating and cutting can make two keys equal, and the library file takes each key once.
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    testing::MakeLibraryFile(ctx, "DEMO", keys);
    int key_length = 0;
    char flag = 0;
    ASSERT_EQ(ctx.engine.Open(kLibraryChannel, ctx.DataFile("DEMO.SLB"), key_length, flag), 0);
    Library library;
    machine.console().Keys("\r\r\r");
    // Running out of queued keys or raising a run-time error counts as a clean failure; other
    // exceptions fail the test.
    try {
      LoadRoutineList(ctx, library);
      SaveRoutineList(ctx, library);
      EXPECT_LE(library.NamedCount(), kRoutinePositions);
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::RunTimeError&) {
    }
    // Reached after a caught exception as well, so the next case can open the same channel again.
    ctx.engine.Close(kLibraryChannel);
  }
}

}  // namespace
}  // namespace morvan::codebank
