/*
 * Tests the field file's record encoding byte by byte, and its allocation, release and warnings
 * through a real file on a test machine. The fixture opens S.FD anew for each test, and SetHeader
 * can plant a header, so corrupt chains and nearly full files are reached without long runs of
 * Allocate. Header values stand in the order free chain head, highest record, records in use,
 * maximum.
 */
#include "formpnt/files/field_file.h"

#include <gtest/gtest.h>

#include "formpnt/formpnt_channels.h"
#include "formpnt/testing/formpnt_test_machine.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

FieldRecord Named(const std::string& name) {
  FieldRecord r;
  r.status = 1;
  r.name = name;
  r.description = "Description of " + name;
  r.type = "NU";
  r.width = 8;
  r.decimals_or_rows = 2;
  r.array = 'Y';
  r.element = 255;
  r.right_justify = 'Y';
  r.fill = '*';
  r.sequence = 100;
  r.edit = 'N';
  r.colour1 = 'Y';
  r.colour2 = 'N';
  r.type_suffix = '#';
  r.source_file = "CUSTOMER";
  r.display_width = 8;
  r.element_field = "INDEXFIELD";
  r.field_number = 300;
  return r;
}

TEST(FieldRecordTest, RecordLayout) {
  const std::string bytes = EncodeFieldRecord(Named("AMOUNT"));
  ASSERT_EQ(bytes.size(), 73u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes.substr(1, 10), std::string("AMOUNT\0\0\0\0", 10));
  EXPECT_EQ(bytes.substr(36, 2), "NU");
  EXPECT_EQ(bytes[38], 8);
  // Plain char may be signed, in which case 255 would compare as -1 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(bytes[41]), 255);
  EXPECT_EQ(bytes.substr(42, 8), "Y*dNYYN#");
  EXPECT_EQ(bytes[44], 100);
  EXPECT_EQ(bytes.substr(50, 10), std::string("CUSTOMER\0\0", 10));
  EXPECT_EQ(bytes.substr(61, 10), "INDEXFIELD");
  EXPECT_EQ(bytes.substr(71, 2), std::string("\x2C\x01", 2));
  FieldRecord back = DecodeFieldRecord(bytes);
  // The link is copied from the original before comparing, so the round trip claims nothing about
  // next_free of a record in use.
  back.next_free = Named("AMOUNT").next_free;
  EXPECT_EQ(back, Named("AMOUNT"));

  // The values are 16-bit, low byte first: -1 gives FF FF and 105 (0x69) gives 69 00.
  FieldFileHeader h{-1, 1, 0, 105};
  EXPECT_EQ(EncodeFieldFileHeader(h).substr(0, 8),
            std::string("\xFF\xFF\x01\x00\x00\x00\x69\x00", 8));
  EXPECT_EQ(DecodeFieldFileHeader(EncodeFieldFileHeader(h)), h);
  EXPECT_EQ(DecodeFieldRecord(EncodeFreeRecord(-1)).next_free, -1);
  EXPECT_EQ(DecodeFieldRecord(EncodeFreeRecord(7)).status, 0);
}

class FieldFileTest : public ::testing::Test {
 protected:
  FieldFileTest() : file(f.ctx(), kFieldFileChannel) { file.Open("DATA\\S.FD", true); }
  void SetHeader(FieldFileHeader h) {
    f.ctx().channels.PutRecord(kFieldFileChannel, 1, EncodeFieldFileHeader(h));
  }
  std::string Bytes() {
    file.Close();
    std::string b = f.Read("S.FD");
    file.Open("DATA\\S.FD", false);
    return b;
  }
  // An empty result means fn raised no FieldFileFault, so expecting a message also proves that the
  // call was refused. Other exceptions pass through.
  std::string Fault(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const FieldFileFault& fault) {
      return fault.message;
    }
    return "";
  }
  FormpntMachine f;
  FieldFile file;
};

// The new file holds only the header, which is record 1 and 73 bytes long. Record 50 lies past the
// end and reads as status 0, not as an error.
TEST_F(FieldFileTest, NewFileHasAHeaderAndRecordsPastTheEndAreFree) {
  EXPECT_EQ(f.Read("S.FD").size(), 73u);
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{-1, 1, 0, 105}));
  EXPECT_EQ(file.Read(50).status, 0);
  EXPECT_EQ(file.Read(50).name, "");
}

// The chain is last in, first out: releasing 3 and then 2 gives 2 -> 3 -> end, so 2 and 3 are
// handed out again before the file grows to 5. A release lowers the count in use but leaves the
// highest record at 4.
TEST_F(FieldFileTest, AllocateAndReleaseWalkTheFreeChain) {
  EXPECT_EQ(file.Allocate(), 2);
  file.Write(2, Named("A"));
  EXPECT_EQ(file.Allocate(), 3);
  file.Write(3, Named("B"));
  EXPECT_EQ(file.Allocate(), 4);
  file.Write(4, Named("C"));
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{-1, 4, 3, 105}));

  file.Release(3);
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{3, 4, 2, 105}));
  EXPECT_EQ(file.Read(3).status, 0);
  EXPECT_EQ(file.Read(3).next_free, -1);
  file.Release(2);
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{2, 4, 1, 105}));
  EXPECT_EQ(file.Read(2).next_free, 3);

  EXPECT_EQ(file.Allocate(), 2);
  EXPECT_EQ(file.Allocate(), 3);
  EXPECT_EQ(file.Allocate(), 5);
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{-1, 5, 4, 105}));
}

TEST_F(FieldFileTest, CorruptionIsReportedAndLeavesTheFileAsItWas) {
  file.Allocate();
  file.Write(2, Named("A"));
  file.Allocate();
  file.Write(3, Named("B"));
  file.Release(3);  // chain: 3 -> end
  const std::string corrupt = "CORRUPTION of header record on file FIELD DEFINITIONS";

  // Each case meets record 2 in use and record 3 free. Head 2 therefore points at a record in use,
  // and highest 1 makes 1 + 1 = 2 the next new record, which is taken as well. 32767 + 1 would not
  // fit the 16-bit header value. The release number is unused when allocate is true.
  struct Case {
    const char* what;
    FieldFileHeader header;
    bool allocate;
    int release;
    std::string message;
  } cases[] = {
      {"release record 1",
       {3, 3, 1, 105},
       false,
       1,
       "Record1 for deletion will cause header record corruption"},
      {"release twice",
       {3, 3, 1, 105},
       false,
       3,
       "Record3 for deletion is NOT in USE on file FIELD DEFINITIONS"},
      {"release past the end",
       {3, 3, 1, 105},
       false,
       40,
       "Record40 for deletion is NOT in USE on file FIELD DEFINITIONS"},
      {"count would go negative", {3, 3, 0, 105}, false, 2, corrupt},
      {"bad old head", {1, 3, 1, 105}, false, 2, corrupt},
      {"head above highest on release", {9, 3, 1, 105}, false, 2, corrupt},
      {"maximum zero", {3, 3, 1, 0}, true, 0, corrupt},
      {"maximum negative", {-1, 3, 1, -5}, true, 0, corrupt},
      {"head 0", {0, 3, 1, 105}, true, 0, corrupt},
      {"head 1", {1, 3, 1, 105}, true, 0, corrupt},
      {"head below -1", {-2, 3, 1, 105}, true, 0, corrupt},
      {"head above highest", {40, 3, 1, 105}, true, 0, corrupt},
      {"head in use", {2, 3, 1, 105}, true, 0, "Record2 ALREADY in USE on file FIELD DEFINITIONS"},
      {"highest zero", {-1, 0, 1, 105}, true, 0, corrupt},
      {"next record in use",
       {-1, 1, 1, 105},
       true,
       0,
       "Record2 ALREADY in USE on file FIELD DEFINITIONS"},
      {"highest at the 16-bit limit", {-1, 32767, 1, 105}, true, 0, corrupt},
  };
  for (const Case& c : cases) {
    SetHeader(c.header);
    const std::string before = Bytes();
    // Release returns nothing, so Allocate's number is cast to void to give both branches the same
    // type.
    std::string message =
        Fault([&] { c.allocate ? (void)file.Allocate() : file.Release(c.release); });
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(Bytes(), before) << c.what;
  }

  // A free record whose link is broken.
  SetHeader({3, 3, 1, 105});
  // The header is sound here and the fault is in record 3's own link: 1 is the header record, and
  // 77 is above the highest record, 3.
  f.ctx().channels.PutRecord(kFieldFileChannel, 3, EncodeFreeRecord(1));
  EXPECT_EQ(Fault([&] { file.Allocate(); }), corrupt);
  f.ctx().channels.PutRecord(kFieldFileChannel, 3, EncodeFreeRecord(77));
  EXPECT_EQ(Fault([&] { file.Allocate(); }), corrupt);
}

TEST_F(FieldFileTest, FullnessWarningsAt100And104Of105) {
  // Records 101 and 102 were never written; they lie past the end of the file and read as free.
  SetHeader({-1, 100, 98, 105});
  file.Allocate();  // 99/105 = 94 %: nothing
  EXPECT_FALSE(f.console.Showed(24, "FULL"));
  file.Allocate();  // 100/105
  EXPECT_TRUE(f.console.Showed(24, "Warning - File FIELD DEFINITIONS is 95% FULL"));
  EXPECT_FALSE(f.console.Showed(24, "is now FULL"));

  // The x is read and passed over, and only the return key ends the wait. Highest 110 is already
  // above the maximum 105, which warns but does not limit: the three calls take records 111, 112
  // and 113.
  SetHeader({-1, 110, 103, 105});
  f.console.Keys("x\r");
  file.Allocate();  // 104/105: waits for the return key
  EXPECT_EQ(f.console.KeysLeft(), 0u);
  EXPECT_TRUE(f.console.Showed(24, "File FIELD DEFINITIONS is now FULL"));
  EXPECT_TRUE(f.console.Showed(25, "Press the return key to continue"));
  EXPECT_EQ(file.ReadHeader().in_use, 104);
  f.console.Keys("\r");
  file.Allocate();  // 105 and beyond go on
  f.console.Keys("\r");
  EXPECT_EQ(file.Allocate(), 113);
  EXPECT_EQ(file.ReadHeader().in_use, 106);
}

}  // namespace
}  // namespace morvan::formpnt
