#include "tools/rptgen_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace morvan::tools {
namespace {

// A stream that takes so many bytes and then fails every write.
class FullDevice : public std::streambuf {
 public:
  explicit FullDevice(size_t room) : room_(room) {}
  std::string taken;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (static_cast<size_t>(n) > room_) return 0;
    room_ -= static_cast<size_t>(n);
    taken.append(s, static_cast<size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  size_t room_;
};

// Lines of every length, some longer than a block, and bytes put without
// a line end: the same bytes in the same order.
TEST(OutputBlocksTest, KeepsEveryByteInOrder) {
  std::ostringstream out;
  std::string expected;
  {
    OutputBlocks blocks(out);
    for (int i = 0; i < 40000; ++i) {
      const std::string line(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
      blocks.Line(line);
      expected += line + "\n";
      if (i % 10000 == 5) {
        const std::string long_one(300000, static_cast<char>('0' + i % 10));
        blocks.Line(long_one);
        blocks.Put(long_one);
        expected += long_one + "\n" + long_one;
      }
    }
    EXPECT_TRUE(blocks.Finish());
  }  // and again when it ends, with nothing left to write
  EXPECT_EQ(out.str(), expected);
}

TEST(OutputBlocksTest, AFailedWriteIsReported) {
  for (size_t room : {size_t{0}, size_t{100000}}) {
    FullDevice device(room);
    std::ostream out(&device);
    OutputBlocks blocks(out);
    for (int i = 0; i < 20000; ++i) blocks.Line("a line of the program");
    EXPECT_FALSE(blocks.Finish()) << room;
    EXPECT_LE(device.taken.size(), room);
  }
}

}  // namespace
}  // namespace morvan::tools
