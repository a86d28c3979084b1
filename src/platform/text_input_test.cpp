/*
 * Checks TextInput on bytes in memory: where lines and items end, that byte 26 ends the text, and
 * that reading on after the end throws.
 */
#include "platform/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace morvan::platform {
namespace {

std::vector<std::string> AllLines(std::string_view bytes) {
  TextInput in(bytes);
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.Line());
  return lines;
}

// In the second case the first CR ends "a" by itself, and the CR LF after it ends an empty line.
// The closing LF ends one more empty line and starts none.
TEST(TextInputTest, LinesEndAtCrLfLfOrCrAndTheTextAtByte26) {
  const struct {
    std::string_view bytes;
    std::vector<std::string> lines;
  } kCases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\r\nb\n\n", {"a", "", "b", ""}},
      {"one\x1Atwo\r\n", {"one"}},
      {"\x1A", {}},
      {"", {}},
      {"x\r\n\x1A\r\n", {"x"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.bytes;
}

TEST(TextInputTest, ItemsAndLinesMixAndTheEndIsAnError) {
  // The quoted item also takes the comma after its closing quote, so the next item starts at c.
  TextInput in("\"a,b\",c\r\nrest of line\r\n");
  EXPECT_EQ(in.Item(), "a,b");
  EXPECT_EQ(in.Item(), "c");
  EXPECT_EQ(in.Line(), "rest of line");
  EXPECT_TRUE(in.AtEnd());
  try {
    in.Line();
    FAIL() << "no error past the end";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kInputPastEnd);
  }
}

}  // namespace
}  // namespace morvan::platform
