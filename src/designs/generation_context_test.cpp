/*
 * Checks the context text in both directions: forgiving parsing of a hand-written file,
 * replacement of results in place with missing items appended, and floats that survive being
 * written and read. The inputs are inline strings, so no file is touched.
 */
#include "designs/generation_context.h"

#include <gtest/gtest.h>

namespace morvan {
namespace {

TEST(GenerationContextTest, ReadsItemsAndDeclaredFiles) {
  // Mixes CR LF and bare LF endings, repeats RunMode, and includes declared files with too many
  // and too few parts.
  const std::string text =
      "# made by hand\r\n"
      "ProgramName=PAYROLL\r\n"
      "RunMode=4\n"
      "GeneratedSize=1234.5\r\n"
      "ReportProcPrefix=R1\r\n"
      "SubscriptOpen=(\r\n"
      "DeclaredFile=CUSTOMER|1|Customers|2|R\r\n"
      "DeclaredFile=NOTES|3|a|b|c|0|\r\n"
      "DeclaredFile=BAD\r\n"
      "DeclLineCounter=2000\r\n"
      "LoopUsed=0100000001\r\n"
      "WorkFile=bmf.$$$\r\n"
      "Unknown=kept = as is\r\n"
      "RunMode=oops\r\n";
  GenerationContext c = ParseGenerationContext(text);
  EXPECT_EQ(c.program_name, "PAYROLL");
  EXPECT_EQ(c.run_mode, 0);  // the later line wins, and a non-number is 0
  // 1234.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(c.generated_size, 1234.5f);
  EXPECT_EQ(c.report_proc_prefix, "R1");
  EXPECT_EQ(c.subscript_open, "(");
  ASSERT_EQ(c.declared_files.size(), 3u);
  EXPECT_EQ(c.declared_files[0].description, "Customers");
  EXPECT_EQ(c.declared_files[0].order, 2);
  EXPECT_EQ(c.declared_files[1].description, "a|b|c");
  EXPECT_EQ(c.declared_files[1].mode, "");
  EXPECT_EQ(c.declared_files[2].name, "BAD");
  EXPECT_EQ(c.declared_files[2].kind, 0);
  EXPECT_EQ(c.FindDeclaredFile("NOTES"), 2);
  // Lookup is case-sensitive.
  EXPECT_EQ(c.FindDeclaredFile("notes"), 0);
  EXPECT_EQ(c.decl_line_counter, 2000);
  EXPECT_EQ(c.loop_used[1], 1);
  EXPECT_EQ(c.loop_used[9], 1);
  EXPECT_EQ(c.loop_used[0], 0);
  EXPECT_EQ(c.work_file, "bmf.$$$");
  EXPECT_FALSE(c.error_log);
}

TEST(GenerationContextTest, WritesResultsBackInPlace) {
  GenerationContext c = ParseGenerationContext(
      "# comment\nProgramName=PAY\nGeneratedSize=0\nStage=REPORT\nDeclaredFile=A|1|x|0|R\n"
      "HasFooter=0\n");
  c.generated_size = 20517.0f;
  c.has_footer = 1;
  c.loop_used[0] = 1;
  c.report_name = "SALES";
  c.decl_line_counter = 2004;
  c.error_log = "DATA\\PAY.GEN";
  // The input has bare LF endings and the output CR LF. Stage is unknown and stays where it was;
  // absent items follow in their fixed order, with ErrorLog last because it is optional.
  EXPECT_EQ(FormatGenerationContext(c),
            "# comment\r\nProgramName=PAY\r\nGeneratedSize=20517\r\nStage=REPORT\r\n"
            "DeclaredFile=A|1|x|0|R\r\nHasFooter=1\r\n"
            "DeclLineCounter=2004\r\nLoopUsed=1000000000\r\nHighestTotalElement=0\r\n"
            "ReportName=SALES\r\nHasTotals=0\r\nErrorLog=DATA\\PAY.GEN\r\n");
}

TEST(GenerationContextTest, RealsRoundTrip) {
  // 0.1f has no exact binary form, so it depends on enough digits being written; 16777216 is 2^24,
  // where consecutive whole numbers stop being representable.
  for (float v : {0.0f, 1.5f, 123456.0f, 0.1f, 16777216.0f}) {
    GenerationContext c;
    c.generated_size = v;
    EXPECT_EQ(ParseGenerationContext(FormatGenerationContext(c)).generated_size, v);
  }
}

}  // namespace
}  // namespace morvan
