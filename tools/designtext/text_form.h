#pragma once
// The line-oriented text forms: reading a text into the files it describes
// (sections) and their item lines (tokens), with the messages of the checks.
//
// A text is UTF-8. Blank lines and lines whose first non-blank character is
// '#' are comments. Each file begins with its header line
//     file NAME KIND
// and its item lines follow up to the next header. An item line is a keyword
// and values, separated by blanks: bare words, "quoted texts", name=value
// pairs (the value bare or quoted), and a verbatim value: a '|' where a value
// may begin takes the rest of the line as it stands (escapes still apply).

#include <optional>
#include <string>
#include <vector>

#include "tools/designtext/text_escape.h"

namespace morvan::designtext {

struct Message {
  std::string text_file;  // the text the message is about
  int line = 0;           // 1-based; 0 for the whole text
  std::string message;
  bool warning = false;
};

// Errors and warnings collected over a whole command.
class Diagnostics {
 public:
  void Error(const std::string& text_file, int line, const std::string& message) {
    messages_.push_back({text_file, line, message, false});
    ++errors_;
  }
  void Warning(const std::string& text_file, int line, const std::string& message) {
    messages_.push_back({text_file, line, message, true});
  }
  int Errors() const { return errors_; }
  const std::vector<Message>& Messages() const { return messages_; }
  // "TEXTFILE:LINE: message" (with "warning: " for warnings), one a line.
  std::string Report() const;

 private:
  std::vector<Message> messages_;
  int errors_ = 0;
};

struct Token {
  std::string name;   // for name=value; empty for a plain value
  std::string value;  // the bytes (escapes decoded, code page 437)
  bool quoted = false;
  bool verbatim = false;
};

struct ItemLine {
  int line = 0;
  std::string keyword;
  std::vector<Token> values;  // after the keyword
};

struct Section {
  std::string text_file;
  int line = 0;      // of the header
  std::string name;  // the file's name, '/' separated, relative
  std::string kind;
  std::vector<ItemLine> items;
};

// Splits a text into its file sections. Problems are reported to diag; a
// line that cannot be read is left out.
std::vector<Section> ReadSections(const std::string& text_file, const std::string& text,
                                  Diagnostics& diag);

// The values of one item line, taken by position and by name; every value
// not taken is reported by Finish as an unknown item.
class ItemReader {
 public:
  ItemReader(const Section& section, const ItemLine& item, Diagnostics& diag);

  // The next plain value (not name=value), or nothing.
  std::optional<std::string> Next();
  // The next plain value, required.
  std::string Required(const char* what);
  std::optional<std::string> Named(const char* name);
  std::string Text(const char* name, size_t width, const std::string& fallback = "");
  // A number in [low, high]; fallback when absent.
  long Number(const char* name, long low, long high, long fallback);
  long NumberValue(const std::string& value, const char* name, long low, long high);
  // One character of allowed; fallback when absent.
  char Flag(const char* name, const char* allowed, char fallback);
  // One byte (any character, or empty for NUL); fallback when absent.
  char Byte(const char* name, char fallback);
  bool Has(const char* name) const;
  void Error(const std::string& message) const;
  void Warning(const std::string& message) const;
  // Reports values not taken. Returns false when any error was reported for
  // this line.
  bool Finish();
  int Line() const { return item_.line; }
  const Section& Where() const { return section_; }

 private:
  const Section& section_;
  const ItemLine& item_;
  Diagnostics& diag_;
  std::vector<bool> taken_;
  size_t next_ = 0;
  int errors_at_start_;
};

// Writing: a text form is built line by line.
class TextOut {
 public:
  void Header(const std::string& name, const std::string& kind);
  // keyword followed by the parts, each already formatted.
  void Line(const std::string& keyword, const std::vector<std::string>& parts = {});
  void Comment(const std::string& text) { text_ += "# " + text + "\n"; }
  const std::string& Text() const { return text_; }
  std::string& Raw() { return text_; }

 private:
  std::string text_;
};

// Formatting helpers for TextOut parts.
std::string Named(const std::string& name, const std::string& bytes);  // name=value
std::string Named(const std::string& name, long number);
std::string Quoted(const std::string& bytes);
std::string Verbatim(const std::string& bytes);  // "|" + the bytes

}  // namespace morvan::designtext
