#include "statements/statement_check.h"

#include <algorithm>

#include "shell/trum_fault.h"
#include "toolkit/context.h"
#include "toolkit/dictionary.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

// A field name longer than this can never equal the name of a field key.
constexpr size_t kLongestFieldName = 10;

// Bytes a literal placeholder is made of: control characters and the upper
// half of the code page, without the field delimiter and the directive
// prefix. None of them is a quote, a bracket, "&" or a letter that upper
// casing changes, so masked literals stay opaque to every later step.
std::string PlaceholderBytes(char delimiter, const std::string& prefix) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    if (b >= 32 && b < 128) continue;
    char c = static_cast<char>(b);
    if (c == delimiter || prefix.find(c) != std::string::npos) continue;
    bytes.push_back(c);
  }
  return bytes;
}

// The two-byte placeholder of the literal whose opening quote is quote
// character number k (1, 3, 5, ...): distinct for each literal a statement
// can hold in practice.
std::string Placeholder(const std::string& pool, size_t k) {
  size_t n = pool.size();
  size_t index = k / 2;
  return {pool[index % n], pool[(index / n) % n]};
}

size_t Count(const std::string& text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

bool Contains(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

CheckResult Fail(std::string message) {
  return CheckResult{false, std::move(message)};
}

}  // namespace

CheckResult CheckStatementText(const std::string& statement, const CheckCharacters& characters,
                               const StatementContext& context, const FieldLookup& lookup) {
  // 1. Leading blanks; a comment line.
  size_t first = statement.find_first_not_of(' ');
  if (first == std::string::npos || statement[first] == '*') return {};
  const std::string s = statement.substr(first);

  const std::string& delimiter_entry = characters.field_delimiter;
  const bool has_delimiter = !delimiter_entry.empty() && delimiter_entry[0] != '\0';
  const char d = has_delimiter ? delimiter_entry[0] : '\0';
  const std::string& prefix = characters.directive_prefix;

  // 2. Literals masked. Only one character counts as a quote: the double
  // quote when the statement holds one, otherwise the single quote.
  const char quote = statement.find('"') != std::string::npos ? '"' : '\'';
  const std::string pool = PlaceholderBytes(d, prefix);
  std::string masked;
  size_t quotes = 0;
  size_t unmatched_at = std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != quote) {
      masked.push_back(s[i]);
      continue;
    }
    ++quotes;
    size_t close = s.find(quote, i + 1);
    if (close == std::string::npos) unmatched_at = masked.size();
    masked += Placeholder(pool, quotes);
    if (close == std::string::npos) break;
    ++quotes;
    i = close;
  }

  // 3. The comment; an unmatched quote outside it.
  size_t comment = masked.find("&&");
  if (unmatched_at != std::string::npos && (comment == std::string::npos || comment > unmatched_at))
    return Fail("Unmatched quotes \"\"");
  std::string text = comment == std::string::npos ? masked : masked.substr(0, comment);

  // 4, 5.
  text = UpperAscii(text);
  if (text.empty()) return {};

  // 6, 7. Balance.
  if (has_delimiter && Count(text, d) % 2 != 0)
    return Fail(std::string("Unmatched field delimiter '") + d + "'");
  if (Count(text, '(') != Count(text, ')')) return Fail("Unmatched brackets ()");
  if (!has_delimiter) return {};

  // 8. The current field: two delimiters in a row.
  if (context.report) {
    const std::string pair{d, d};
    for (size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at)) {
      if (at + 2 < text.size() && text[at + 2] == '(')
        return Fail("No array element can be specified after '" + pair + "'");
      text.replace(at, 2, context.current_field);
      at += context.current_field.size();
    }
  }

  // 9. Field references, left to right.
  for (;;) {
    size_t open = text.find(d);
    if (open == std::string::npos) break;
    size_t close = text.find(d, open + 1);
    if (close == std::string::npos) break;
    if (context.system_name.empty())
      return Fail(context.report ? "No system has been associated with this report"
                                 : "No system has been associated with this screen");
    const std::string name = text.substr(open + 1, close - open - 1);
    if (!name.empty()) {
      FieldFacts facts;
      if (name.size() <= kLongestFieldName) facts = lookup(name);
      if (!facts.found) return Fail("Field " + name + " not defined in the System");
      const bool subscript = close + 1 < text.size() && text[close + 1] == '(';
      if (subscript && facts.array_flag == 'N') return Fail("Field " + name + " is not an array");
      if (!subscript && facts.array_flag == 'Y' &&
          !Contains(text, prefix.empty() ? "" : prefix + "S(") && !Contains(text, "SUM("))
        return Fail("Field " + name + " is defined as an array");
    }
    text.erase(close, 1);
    text.erase(open, 1);
  }
  return {};
}

CheckResult CheckStatement(Context& ctx, const StatementContext& context,
                           const std::string& statement) {
  CheckCharacters characters{ctx.screen_keys.FieldDelimiter(), ctx.screen_keys.DirectivePrefix()};
  FieldLookup lookup = [&](const std::string& name) {
    FieldDefinition field;
    TrumStatus status = FindFieldByName(ctx, context.system_channel, name, field);
    if (status == kDictionaryError) ReportTrumFault(ctx);
    return status == kDictionaryFound ? FieldFacts{true, field.array} : FieldFacts{};
  };
  return CheckStatementText(statement, characters, context, lookup);
}

}  // namespace morvan
