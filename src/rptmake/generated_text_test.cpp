#include "rptmake/generated_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvan::rptmake {
namespace {

void Add(GeneratedText& text, const std::string& bytes) {
  char* p = text.Room(bytes.size());
  std::memcpy(p, bytes.data(), bytes.size());
  text.Used(p + bytes.size());
}

// Whether the overflow is taken or refused, every byte comes out once and in
// order: what was handed over, then what is left.
TEST(GeneratedTextTest, TheTextHandedOverAndTheRestAreAllThatWasWritten) {
  for (const bool taken : {true, false}) {
    GeneratedText text;
    std::string handed, written;
    int offers = 0;
    text.OnOverflow(100000, [&](const std::vector<std::string_view>& pieces) {
      ++offers;
      size_t size = 0;
      for (std::string_view p : pieces) size += p.size();
      if (offers == 1) {
        EXPECT_GE(size, 100000u);
      }
      if (!taken) return false;
      for (std::string_view p : pieces) handed.append(p);
      return true;
    });
    for (int i = 0; i < 20000; ++i) {
      // Now and then a line longer than a block.
      const std::string line =
          std::to_string(i) + std::string(i % 5000 == 0 ? 300000 : i % 90, 'x') + "\r\n";
      Add(text, line);
      written += line;
    }
    EXPECT_EQ(offers > 1, taken);
    EXPECT_EQ(handed + text.Text(), written);
  }
}

}  // namespace
}  // namespace morvan::rptmake
