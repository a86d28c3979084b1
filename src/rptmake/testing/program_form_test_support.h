/*
 * Turns a listing into a list of fault messages, empty when none is found. FormFaults strips each
 * line with CodeOf, joins continued lines into one statement, passes that to BalanceFault, and
 * then matches openers and closers on a stack of block names. Checking goes on after a fault, so
 * one run can report several.
 */
#pragma once
// A check of form for generated programs, assembled in line-number order:
// blocks balanced (IF/ELSE/ENDIF, DO WHILE/ENDDO, FOR/NEXT, each PROCEDURE
// ended by a RETURN outside any block), and quotes and brackets balanced in
// every statement (lines continued with ";" form one statement).

#include <string>
#include <vector>

namespace morvan::rptmake::testing {

// The code of a line without its comment ("&&" outside a string), trimmed.
inline std::string CodeOf(const std::string& line) {
  // Holds the quote character that opened the string, so the other kind inside it is plain text.
  // For example, x = "a&&b" &&note is cut only at the second &&.
  char quote = 0;
  size_t end = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
      end = i;
      break;
    }
  }
  std::string code = line.substr(0, end);
  size_t first = code.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  size_t last = code.find_last_not_of(' ');
  return code.substr(first, last - first + 1);
}

// Quotes closed and brackets matched within one statement; empty when fine.
inline std::string BalanceFault(const std::string& statement) {
  // Open brackets wait here in order, so crossed pairs fail too: in f(a[1)] the ")" meets "[" on
  // top.
  std::string stack;
  char quote = 0;
  for (char c : statement) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[') {
      stack.push_back(c);
    } else if (c == ')' || c == ']') {
      char want = c == ')' ? '(' : '[';
      if (stack.empty() || stack.back() != want) return "unmatched bracket";
      stack.pop_back();
    }
  }
  if (quote) return "unclosed quote";
  if (!stack.empty()) return "unclosed bracket";
  return "";
}

// The word must be given in capitals, as only the statement is upper-cased. The character after it
// must be a space, "(" or the end, so "if(x)" begins with IF but "FORMAT" does not begin with FOR.
inline bool Begins(const std::string& s, const std::string& word) {
  if (s.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return s.size() == word.size() || s[word.size()] == ' ' || s[word.size()] == '(';
}

inline std::vector<std::string> FormFaults(const std::vector<std::string>& program) {
  std::vector<std::string> faults;
  std::vector<std::string> blocks;
  bool in_procedure = false, returned = false;
  std::string statement;
  int line_no = 0;
  for (const std::string& line : program) {
    ++line_no;
    std::string code = CodeOf(line);
    // Skipped lines leave the returned flag alone, so comments may follow a closing RETURN.
    if (code.empty() || code.rfind("***", 0) == 0) continue;
    // The added space keeps words apart across the join. A fault in a continued statement is
    // reported under the number of its last line.
    if (code.back() == ';') {
      statement += code.substr(0, code.size() - 1) + " ";
      continue;
    }
    statement += code;
    const std::string s = statement;
    statement.clear();
    const std::string where = "line " + std::to_string(line_no) + ": " + s;
    if (std::string f = BalanceFault(s); !f.empty()) faults.push_back(f + " in " + where);
    // A mismatch leaves the stack as it is. With IF, FOR, ENDIF, NEXT, the ENDIF is reported, NEXT
    // still closes FOR, and the IF is reported as open at the end.
    auto close = [&](const std::string& opener) {
      if (blocks.empty() || blocks.back() != opener)
        faults.push_back("no " + opener + " open at " + where);
      else
        blocks.pop_back();
    };
    bool is_return = false;
    if (Begins(s, "PROCEDURE")) {
      // The stack is emptied after the report so that an unclosed block does not cause further
      // faults in the next procedure.
      if (!blocks.empty()) faults.push_back("block open at " + where);
      if (in_procedure && !returned) faults.push_back("no RETURN before " + where);
      blocks.clear();
      in_procedure = true;
    } else if (Begins(s, "IF")) {
      blocks.push_back("IF");
    } else if (Begins(s, "ELSE")) {
      if (blocks.empty() || blocks.back() != "IF") faults.push_back("ELSE outside IF at " + where);
    } else if (Begins(s, "ENDIF")) {
      close("IF");
    } else if (Begins(s, "DO WHILE")) {
      blocks.push_back("DO WHILE");
    } else if (Begins(s, "ENDDO")) {
      close("DO WHILE");
    } else if (Begins(s, "FOR")) {
      blocks.push_back("FOR");
    } else if (Begins(s, "NEXT")) {
      close("FOR");
    } else if (Begins(s, "RETURN")) {
      is_return = blocks.empty();
    }
    // Any later statement resets this, so RETURN has to be the last statement of its procedure.
    returned = is_return;
  }
  if (!statement.empty()) faults.push_back("continued statement at the end");
  if (!blocks.empty()) faults.push_back("block open at the end: " + blocks.back());
  if (in_procedure && !returned) faults.push_back("no RETURN at the end");
  return faults;
}

}  // namespace morvan::rptmake::testing
