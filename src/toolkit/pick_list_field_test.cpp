#include <gtest/gtest.h>

#include "designs/dictionary_records.h"
#include "platform/control_flow.h"
#include "tests/support/test_machine.h"
#include "toolkit/colours.h"
#include "toolkit/pick_list.h"
#include "toolkit/testing/dictionary_test_index.h"
#include "toolkit/testing/pick_list_test_keys.h"

namespace morvan {
namespace {

using namespace pick_list;  // the scan codes

std::string FieldKey(const std::string& name, const std::string& file) {
  FieldDefinition f;
  f.name = name;
  f.file = file;
  f.description = "About " + name;
  f.type = "AN";
  return EncodeFieldDefinition(f);
}

// FIELD01 .. FIELD<count> in file EMP, between a header and cross-references.
std::vector<std::string> Dictionary(int count) {
  std::vector<std::string> keys = {EncodeSystemHeader({"PAYROLL"})};
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "FIELD%02d", i);
    keys.push_back(FieldKey(name, "EMP"));
    keys.push_back(EncodeCrossReference({"EMP", name}));
  }
  return keys;
}

class PickFieldTest : public ::testing::Test {
 protected:
  PickFieldTest() { SetListKeys(m.ctx.keys); }

  void Open(const std::vector<std::string>& keys) {
    ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "PAY.SY", keys), 0);
    int length = 0;
    char flag = 0;
    ASSERT_EQ(m.ctx.engine.Open(2, "PAY.SY", length, flag), 0);
  }
  // PickField in the window rows 2-8 (five list rows), columns 25-79.
  void Run(std::string field = "", std::string database = "") {
    field_ = field;
    database_ = database;
    PickField(m.ctx, 2, 25, 8, 79, field_, database_, 2);
  }
  void RunOpen(std::string field = "", std::string database = "") {
    EXPECT_THROW(Run(field, database), platform::ScriptExhausted);
  }
  // The field name shown on list row r.
  std::string Name(int r) const { return m.console.Text(2 + r, 27, 7); }
  bool Highlighted(int r) { return m.console.Video().AttrAt(2 + r, 27) == AttributeOf(0, 7); }

  testing::TestMachine m;
  std::string field_, database_;
};

TEST_F(PickFieldTest, ShowsAPageFromTheStartingPoint) {
  Open(Dictionary(12));
  RunOpen();
  EXPECT_EQ(m.console.Text(3, 26, 53), " FIELD01     EMP         About FIELD01               ");
  EXPECT_EQ(Name(5), "FIELD05");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(m.console.Text(2, 25, 1), "\xc9");

  RunOpen("FIELD07", "");
  EXPECT_EQ(Name(1), "FIELD07");
  EXPECT_EQ(Name(5), "FIELD11");
}

TEST_F(PickFieldTest, AcceptReturnsTheNamesAndEscapeReturnsNone) {
  Open(Dictionary(12));
  const auto before = m.console.Video().Bytes();
  m.console.Ext(kDown).Ext(kDown).Key("\r");
  Run();
  EXPECT_EQ(field_, "FIELD03");
  EXPECT_EQ(database_, "EMP");
  EXPECT_EQ(m.console.Video().Bytes(), before);

  m.console.Ext(kDown).Key("\x1b");
  Run("FIELD02", "EMP");
  EXPECT_EQ(field_, "");
  EXPECT_EQ(database_, "");
  EXPECT_EQ(m.console.Video().Bytes(), before);
}

TEST_F(PickFieldTest, ScrollsLineByLineInBothDirections) {
  Open(Dictionary(12));
  for (int i = 0; i < 7; ++i) m.console.Ext(kDown);  // three lines past the page
  RunOpen();
  EXPECT_EQ(Name(1), "FIELD04");
  EXPECT_EQ(Name(5), "FIELD08");
  EXPECT_TRUE(Highlighted(5));

  for (int i = 0; i < 7; ++i) m.console.Ext(kDown);
  for (int i = 0; i < 7; ++i) m.console.Ext(kUp);  // to row 1, then three lines back
  RunOpen();
  EXPECT_EQ(Name(1), "FIELD01");
  EXPECT_EQ(Name(5), "FIELD05");

  // Down at the last definition does nothing: the cross-references are no fields.
  for (int i = 0; i < 15; ++i) m.console.Ext(kDown);
  m.console.Key("\r");
  Run();
  EXPECT_EQ(field_, "FIELD12");
}

TEST_F(PickFieldTest, PageDownShowsTheLastRowAgainFirst) {
  Open(Dictionary(12));
  m.console.Ext(kPgDn);
  RunOpen();
  EXPECT_EQ(Name(1), "FIELD05");
  EXPECT_EQ(Name(5), "FIELD09");
  EXPECT_TRUE(Highlighted(1));

  // FIELD09..12 leave row 5 empty; page down then does nothing.
  m.console.Ext(kPgDn).Ext(kPgDn).Ext(kPgDn);
  RunOpen();
  EXPECT_EQ(Name(1), "FIELD09");
  EXPECT_EQ(Name(4), "FIELD12");
  EXPECT_EQ(Name(5), "       ");
  m.console.Ext(kPgDn).Ext(kPgDn).Ext(kEnd).Ext(kDown).Key("\r");
  Run();
  EXPECT_EQ(field_, "FIELD12");
}

TEST_F(PickFieldTest, PageUpPutsTheOldFirstRowLast) {
  Open(Dictionary(12));
  m.console.Ext(kPgDn).Ext(kPgDn).Ext(kPgUp);  // row 1 FIELD09, then back
  RunOpen();
  EXPECT_EQ(Name(1), "FIELD05");
  EXPECT_EQ(Name(5), "FIELD09");

  // Near the start the page is filled forwards from its first filled row.
  m.console.Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kPgUp);
  RunOpen();  // row 1 was FIELD03: FIELD01 and 02 before it
  EXPECT_EQ(Name(1), "FIELD01");
  EXPECT_EQ(Name(5), "FIELD05");
  // Page up and then down go on from what is shown, not from the last key read.
  m.console.Ext(kPgDn).Ext(kPgDn).Ext(kPgUp).Ext(kDown).Key("\r");
  Run();
  EXPECT_EQ(field_, "FIELD06");
}

TEST_F(PickFieldTest, AShortDictionaryLeavesRowsBlank) {
  Open(Dictionary(3));
  m.console.Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown);
  RunOpen();
  EXPECT_EQ(Name(3), "FIELD03");
  EXPECT_EQ(Name(4), "       ");
  EXPECT_TRUE(Highlighted(3));
  m.console.Ext(kPgUp).Ext(kPgDn).Ext(kEnd).Key("\r");
  Run();
  EXPECT_EQ(field_, "FIELD03");
}

TEST_F(PickFieldTest, StartingBeyondTheLastDefinitionShowsNothing) {
  Open(Dictionary(3));
  PrintAtPos(m.ctx, 3, 26, "underneath");
  const auto before = m.console.Video().Bytes();
  Run("ZZZ", "EMP");
  EXPECT_EQ(field_, "");
  EXPECT_EQ(database_, "");
  EXPECT_EQ(m.console.Video().Bytes(), before);

  // An index without field definitions, and a channel with no file, alike.
  m.ctx.engine.Close(2);
  Open({EncodeSystemHeader({"EMPTY"})});
  Run();
  EXPECT_EQ(field_, "");
  m.ctx.engine.Close(2);
  Run();
  EXPECT_EQ(field_, "");
  EXPECT_EQ(m.console.Video().Bytes(), before);
}

TEST_F(PickFieldTest, SameNameInTwoFilesAndTenCharacterNames) {
  Open({EncodeSystemHeader({"X"}), FieldKey("CODE", "DEPT"), FieldKey("CODE", "EMPLOYEE"),
        FieldKey("CODEWORD10", "ABCDEFGHIJ"), FieldKey("CODEWORD10", "ABCDEFGHIK"),
        FieldKey("NAME", "EMP")});
  m.console.Ext(kDown).Ext(kDown).Ext(kDown).Key("\r");
  Run();
  EXPECT_EQ(field_, "CODEWORD10");
  EXPECT_EQ(database_, "ABCDEFGHIK");

  // A one-row window moves only by the searches before and after.
  m.console.Ext(kDown).Ext(kDown).Ext(kDown).Ext(kUp).Key("\r");
  field_ = database_ = "";
  PickField(m.ctx, 2, 25, 4, 79, field_, database_, 2);
  EXPECT_EQ(field_, "CODEWORD10");
  EXPECT_EQ(database_, "ABCDEFGHIJ");
}

}  // namespace
}  // namespace morvan
