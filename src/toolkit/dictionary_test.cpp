/*
 * Runs the dictionary functions against small key indexes built in a test machine. The tests
 * encode records into key strings, create an index from them, open it on a channel and then look
 * up, walk or add records through that channel. What a lookup finds depends on the sort order of
 * the keys, so the records in each list are chosen for their neighbours. The reserved word test
 * builds its own index on another channel instead of using the fixture's Open.
 */
#include "toolkit/dictionary.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"
#include "toolkit/testing/dictionary_test_index.h"

namespace morvan {
namespace {

using std::string_literals::operator""s;

// The description is built from name and file, so a test can tell from it which record was
// decoded: CODE in EMPLOYEE gives "CODE IN EMPLOYEE".
FieldDefinition Field(const std::string& name, const std::string& file,
                      const std::string& type = "AN") {
  FieldDefinition f;
  f.name = name;
  f.file = file;
  f.description = name + " IN " + file;
  f.type = type;
  f.width = 10;
  f.display_width = 10;
  f.type_suffix = '$';
  return f;
}

// GoogleTest constructs a new fixture for each TEST_F, so an index made in one test is not seen by
// the next.
class DictionaryTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string>& keys, int key_length = 110) {
    // A failed ASSERT returns from this helper only; the test body that called it still runs on.
    ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "PAY.SY", keys, key_length), 0);
    int length = 0;
    char flag = 0;
    ASSERT_EQ(m.ctx.engine.Open(2, "PAY.SY", length, flag), 0);
  }
  testing::TestMachine m;
};

TEST_F(DictionaryTest, HeaderIsTheFirstKeyWhenItIsAnARecord) {
  Open({EncodeSystemHeader({"PAYROLL SYSTEM"}), EncodeFieldDefinition(Field("AMOUNT", "PAY"))});
  SystemHeader header;
  EXPECT_EQ(ReadSystemHeader(m.ctx, 2, header), kDictionaryFound);
  EXPECT_EQ(header.description, "PAYROLL SYSTEM");
}

TEST_F(DictionaryTest, AnIndexStartingWithAnotherRecordHasNoHeader) {
  Open({EncodeFieldDefinition(Field("AMOUNT", "PAY"))});
  // The preset text shows that a failed read leaves the caller's header as it was.
  SystemHeader header{"UNTOUCHED"};
  EXPECT_EQ(ReadSystemHeader(m.ctx, 2, header), kDictionaryNotFound);
  EXPECT_EQ(header.description, "UNTOUCHED");
  // Open uses channel 2 again, so the channel is released before the index is rebuilt empty.
  m.ctx.engine.Close(2);
  Open({});
  EXPECT_EQ(ReadSystemHeader(m.ctx, 2, header), kDictionaryNotFound);
}

TEST_F(DictionaryTest, FindFieldTellsExactHitsFromOtherFiles) {
  Open({EncodeSystemHeader({"X"}), EncodeFieldDefinition(Field("CODE", "DEPT")),
        EncodeFieldDefinition(Field("CODE", "EMPLOYEE")),
        EncodeFieldDefinition(Field("CODES", "AAA")), EncodeCrossReference({"DEPT", "CODE"})});
  FieldDefinition f;
  EXPECT_EQ(FindField(m.ctx, 2, "CODE", "EMPLOYEE", f), FieldMatch::kExact);
  EXPECT_EQ(f.file, "EMPLOYEE");
  EXPECT_EQ(f.description, "CODE IN EMPLOYEE");
  // CODE with ACCOUNTS sorts before CODE with DEPT, so the search lands on the DEPT record: right
  // name, other file.
  EXPECT_EQ(FindField(m.ctx, 2, "CODE", "ACCOUNTS", f), FieldMatch::kOtherFile);
  EXPECT_EQ(f.file, "DEPT");
  // "CODE" + "ZZZ" lies after both CODE keys: the next key is CODES, another name.
  EXPECT_EQ(FindField(m.ctx, 2, "CODE", "ZZZ", f), FieldMatch::kNotFound);
  EXPECT_EQ(FindField(m.ctx, 2, "ZULU", "", f), FieldMatch::kNotFound);  // the D record follows
  EXPECT_EQ(FindField(m.ctx, 2, "CODEXXXXXXY", "", f), FieldMatch::kNotFound);

  EXPECT_EQ(FindFieldByName(m.ctx, 2, "CODE", f), kDictionaryFound);
  EXPECT_EQ(f.file, "DEPT");
  // COD is only the beginning of CODE; the whole name has to match.
  EXPECT_EQ(FindFieldByName(m.ctx, 2, "COD", f), kDictionaryNotFound);

  // The walk below continues from this exact hit: EMPLOYEE comes next, then CODES, and then a
  // record that is not a field definition ends it.
  EXPECT_EQ(FindField(m.ctx, 2, "CODE", "DEPT", f), FieldMatch::kExact);
  EXPECT_EQ(NextField(m.ctx, 2, f), kDictionaryFound);
  EXPECT_EQ(f.file, "EMPLOYEE");
  EXPECT_EQ(NextField(m.ctx, 2, f), kDictionaryFound);
  EXPECT_EQ(f.name, "CODES");
  EXPECT_EQ(NextField(m.ctx, 2, f), kDictionaryNotFound);  // the cross-reference
}

TEST_F(DictionaryTest, AddFieldWritesTheDefinitionAndItsCrossReference) {
  Open({EncodeSystemHeader({"X"})});
  FieldDefinition f = Field("TEMP", kTemporaryFieldFile, "NU");
  EXPECT_EQ(AddField(m.ctx, 2, f), kDictionaryFound);
  FieldDefinition back;
  EXPECT_EQ(FindField(m.ctx, 2, "TEMP", kTemporaryFieldFile, back), FieldMatch::kExact);
  EXPECT_EQ(back, f);
  std::string key;
  int record = 0;
  // The cross-reference is keyed by file and then name, the reverse of the definition's order, so
  // it is looked up as a key of its own.
  ASSERT_EQ(m.ctx.engine.Find(2, keyed::EngineFunction::kFindExact,
                              EncodeCrossReference({"TMPFLD", "TEMP"}), key, record),
            0);
  // Adding it again fails on the definition; ctx.trum keeps that failure.
  EXPECT_EQ(AddField(m.ctx, 2, f), kDictionaryError);
  EXPECT_EQ(m.ctx.trum.engine_error, keyed::kKeyAlreadyOnFile);
  EXPECT_EQ(m.ctx.trum.operation, "SA");
}

TEST_F(DictionaryTest, ShortKeyLengthsReadAsNul) {
  // An index whose keys hold only the first 30 bytes of each record.
  Open({EncodeFieldDefinition(Field("AMOUNT", "PAY")).substr(0, 30)}, 30);
  FieldDefinition f;
  ASSERT_EQ(FindField(m.ctx, 2, "AMOUNT", "PAY", f), FieldMatch::kExact);
  // Name and file fit in the 30 bytes kept, so the lookup is still exact; type and width lie
  // beyond the cut and come back empty and 0 instead of "AN" and 10.
  EXPECT_EQ(f.type, "");
  EXPECT_EQ(f.width, 0);
}

TEST_F(DictionaryTest, ReservedWords) {
  ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "RESERVED",
                               {ReservedWordKey("DATE"), ReservedWordKey("REPLACE")}, 10),
            0);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(m.ctx.engine.Open(3, "RESERVED", length, flag), 0);
  EXPECT_EQ(FindReservedWord(m.ctx, 3, "DATE"), kDictionaryFound);
  EXPECT_EQ(FindReservedWord(m.ctx, 3, "DAT"), kDictionaryNotFound);
  EXPECT_EQ(FindReservedWord(m.ctx, 3, "DATES"), kDictionaryNotFound);
  // REPLACEMENT is longer than the 10-byte keys of this index and must not be taken for REPLACE.
  EXPECT_EQ(FindReservedWord(m.ctx, 3, "REPLACEMENT"), kDictionaryNotFound);
  // Channel 9 was not opened, which has to be told apart from a word that is absent.
  EXPECT_EQ(FindReservedWord(m.ctx, 9, "DATE"), kDictionaryError);
}

}  // namespace
}  // namespace morvan
