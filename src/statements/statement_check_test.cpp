#include "statements/statement_check.h"

#include <gtest/gtest.h>

#include <map>

#include "statements/testing/statements_machine.h"

namespace morvan {
namespace {

struct Case {
  const char* statement;
  const char* message;  // "" = accepted
};

// The fixture dictionary: AMOUNT and NAME plain fields, TOTALS an array.
FieldLookup Dictionary(std::vector<std::string>* asked = nullptr) {
  return [asked](const std::string& name) {
    if (asked) asked->push_back(name);
    static const std::map<std::string, char> fields = {
        {"AMOUNT", 'N'}, {"NAME", 'N'}, {"TOTALS", 'Y'}};
    auto it = fields.find(name);
    return it == fields.end() ? FieldFacts{} : FieldFacts{true, it->second};
  };
}

const CheckCharacters kCharacters{"~", "#"};

void ExpectCases(const std::vector<Case>& cases, const StatementContext& context,
                 const CheckCharacters& characters = kCharacters) {
  for (const Case& c : cases) {
    CheckResult r = CheckStatementText(c.statement, characters, context, Dictionary());
    EXPECT_EQ(r.message, c.message) << c.statement;
    EXPECT_EQ(r.ok, std::string(c.message).empty()) << c.statement;
  }
}

TEST(CheckStatementTest, LibraryRules) {
  StatementContext library{"DEMO", 2, false, ""};
  ExpectCases(
      {
          {"", ""},
          {"   ", ""},
          // Comment lines always pass.
          {"* ~ ( \" unbalanced", ""},
          {"   *x = ~NOSUCH~", ""},
          // Field references and array use.
          {"? ~AMOUNT~", ""},
          {"? ~amount~ + 1", ""},
          {"? ~AMOUNT~(1)", "Field AMOUNT is not an array"},
          {"? ~TOTALS~(I)", ""},
          {"? ~TOTALS~", "Field TOTALS is defined as an array"},
          {"X = SUM(~TOTALS~)", ""},
          {"x = sum(1) + ~TOTALS~", ""},
          {"X = #S(~TOTALS~)", ""},
          {"X = S(~TOTALS~)", "Field TOTALS is defined as an array"},
          {"? ~NOSUCH~", "Field NOSUCH not defined in the System"},
          {"? ~AMOUNT~ + ~NOSUCH~", "Field NOSUCH not defined in the System"},
          {"? ~AVERYLONGFIELDNAME~", "Field AVERYLONGFIELDNAME not defined in the System"},
          // An empty name just drops the two delimiters.
          {"? ~~ + ~AMOUNT~", ""},
          // Delimiter balance; delimiters inside literals do not count.
          {"? ~AMOUNT", "Unmatched field delimiter '~'"},
          {"? '~' + ~AMOUNT~", ""},
          {"? \"~\" + ~AMOUNT~", ""},
          // With a double quote in the statement, single quotes are text.
          {"? \"it's\" + ~AMOUNT~", ""},
          {"? 'it''s' + ~AMOUNT~", ""},
          {"? \"it's", "Unmatched quotes \"\""},
          // Unmatched quotes: rejected unless a comment starts before them.
          {"? 'abc", "Unmatched quotes \"\""},
          {"? 1 && it's", ""},
          {"? 1 && \"", ""},
          {"? 'a && b", "Unmatched quotes \"\""},
          {"? 1 && ~ ( unbalanced in the comment", ""},
          {"&& only a comment", ""},
          // Brackets; brackets inside literals do not count.
          {"? (1", "Unmatched brackets ()"},
          {"? 1)", "Unmatched brackets ()"},
          {"? ')' + (1)", ""},
          {"? ~AMOUNT)", "Unmatched field delimiter '~'"},
          // Field delimiter checks come before bracket checks.
          {"? (~AMOUNT", "Unmatched field delimiter '~'"},
      },
      library);
}

TEST(CheckStatementTest, ReportRules) {
  StatementContext report{"DEMO", 2, true, "AMOUNT(3)"};
  ExpectCases(
      {
          {"? ~~", ""},
          {"? ~~ + ~AMOUNT~", ""},
          {"? ~~(2)", "No array element can be specified after '~~'"},
          {"? ~AMOUNT~ + ~~(2)", "No array element can be specified after '~~'"},
          {"? ~TOTALS~", "Field TOTALS is defined as an array"},
          {"? '~~(' + ~~", ""},
      },
      report);
}

TEST(CheckStatementTest, NoSystemWordingDependsOnTheProgram) {
  ExpectCases({{"? ~AMOUNT~", "No system has been associated with this screen"}, {"? 1", ""}},
              StatementContext{"", 2, false, ""});
  ExpectCases({{"? ~AMOUNT~", "No system has been associated with this report"},
               {"? ~~", ""},
               {"? (1", "Unmatched brackets ()"}},
              StatementContext{"", 2, true, "AMOUNT"});
}

TEST(CheckStatementTest, EmptyDelimiterSkipsTheDelimiterChecks) {
  ExpectCases({{"? ~AMOUNT", ""}, {"? (1", "Unmatched brackets ()"}},
              StatementContext{"DEMO", 2, false, ""}, CheckCharacters{"", "#"});
}

TEST(CheckStatementTest, LongNamesAreNotLookedUp) {
  std::vector<std::string> asked;
  StatementContext library{"DEMO", 2, false, ""};
  CheckStatementText("? ~ABCDEFGHIJK~ + 1", kCharacters, library, Dictionary(&asked));
  CheckStatementText("? ~ABCDEFGHIJ~ + 1", kCharacters, library, Dictionary(&asked));
  EXPECT_EQ(asked, std::vector<std::string>{"ABCDEFGHIJ"});
}

// However many literals a statement holds, their placeholders never look
// like brackets, letters or delimiters.
TEST(CheckStatementTest, ManyLiteralsStayOpaque) {
  StatementContext library{"DEMO", 2, false, ""};
  for (const char* delimiter : {"~", "!", "\xb3"}) {
    std::string s = "? ";
    for (int i = 0; i < 160; ++i) s += "'a'+";
    std::string d = delimiter;
    std::string statement = s + d + "AMOUNT" + d;
    CheckResult r = CheckStatementText(statement, CheckCharacters{d, "#"}, library, Dictionary());
    EXPECT_TRUE(r.ok) << delimiter << ": " << r.message;
    // A field spelt in lower case after many literals is still found.
    r = CheckStatementText(s + d + "amount" + d + "(1)", CheckCharacters{d, "#"}, library,
                           Dictionary());
    EXPECT_EQ(r.message, "Field AMOUNT is not an array") << delimiter;
  }
}

// The look-up in a real system file: the first key not below the name
// must be a field key of exactly that name.
TEST(CheckStatementTest, LooksFieldsUpInTheOpenSystemFile) {
  testing::StatementsMachine machine;
  Context& ctx = machine.ctx();
  testing::MakeSystemFile(ctx, "DEMO", "Demonstration", testing::DemoFields());
  int key_length = 0;
  char flag = 0;
  ASSERT_EQ(ctx.engine.Open(2, ctx.DataFile("DEMO.SY"), key_length, flag), 0);
  StatementContext library{"DEMO", 2, false, ""};
  EXPECT_TRUE(CheckStatement(ctx, library, "? ~AMOUNT~").ok);
  EXPECT_EQ(CheckStatement(ctx, library, "? ~TOTALS~").message,
            "Field TOTALS is defined as an array");
  EXPECT_EQ(CheckStatement(ctx, library, "? ~AMOUN~").message,
            "Field AMOUN not defined in the System");
  EXPECT_EQ(CheckStatement(ctx, library, "? ~AMOUNTS~").message,
            "Field AMOUNTS not defined in the System");
  // Past the last field key the first key found is a cross-reference whose
  // file name matches: still no field.
  EXPECT_EQ(CheckStatement(ctx, library, "? ~WORK~").message,
            "Field WORK not defined in the System");
}

}  // namespace
}  // namespace morvan
