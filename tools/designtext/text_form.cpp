/*
 * Reads a text form into sections and item lines, and writes one line by line. ReadSections splits
 * the text and has each line cut into tokens with their escapes decoded; an ItemReader then hands
 * out the values of one item line and keeps track of which were taken. Bad input does not throw:
 * messages gather in a Diagnostics shared by all steps, and the readers carry on with a usable
 * value. The helpers at the end format values so that the tokenizer can read them back.
 */
#include "tools/designtext/text_form.h"

#include <charconv>

#include "tools/designtext/text_escape.h"

namespace morvan::designtext {

std::string Diagnostics::Report() const {
  std::string out;
  for (const auto& m : messages_) {
    out += m.text_file;
    if (m.line > 0) out.append(1, ':').append(std::to_string(m.line));
    out += m.warning ? ": warning: " : ": ";
    out += m.message + "\n";
  }
  return out;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after
// the closing quote. The raw inside, escapes not yet decoded.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& raw) {
  size_t i = pos + 1;
  while (i < line.size() && line[i] != '"') {
    // The character after a backslash is passed over, so an escaped quote does not end the text:
    // "a\"b" is read to its last quote.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    ++i;
  }
  if (i >= line.size()) return false;
  raw = line.substr(pos + 1, i - pos - 1);
  pos = i + 1;
  return true;
}

// One line's tokens; false with error set when it cannot be read.
bool Tokenize(const std::string& line, std::string& keyword, std::vector<Token>& tokens,
              std::string& error) {
  size_t pos = 0;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  // Taken before any keyword is looked for, so everything after the '|' is one value, leading
  // blanks included, and "|" itself serves as the keyword.
  if (pos < line.size() && line[pos] == '|') {  // a verbatim line of a text file
    keyword = "|";
    Token token;
    token.verbatim = true;
    if (!Unescape(std::string_view(line).substr(pos + 1), token.value, error)) return false;
    tokens.push_back(std::move(token));
    return true;
  }
  size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  keyword = line.substr(start, pos - start);
  for (;;) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size()) return true;
    Token token;
    std::string raw;
    // Reads the value that begins at the given position into token and leaves pos behind it. It
    // serves plain values and those after "name=" alike. A verbatim value moves pos to the end of
    // the line and so is the last one.
    auto value_at = [&](size_t at) -> bool {
      pos = at;
      if (pos < line.size() && line[pos] == '|') {
        token.verbatim = true;
        raw = line.substr(pos + 1);
        pos = line.size();
      } else if (pos < line.size() && line[pos] == '"') {
        token.quoted = true;
        if (!ReadQuoted(line, pos, raw)) {
          error = "a quoted text is not closed";
          return false;
        }
        // Without this, "a"b would be split into two values with no blank between them.
        if (pos < line.size() && !IsBlank(line[pos])) {
          error = "a blank must follow a quoted text";
          return false;
        }
      } else {
        size_t s = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        raw = line.substr(s, pos - s);
      }
      if (!Unescape(raw, token.value, error)) return false;
      return true;
    };
    if (line[pos] == '|' || line[pos] == '"') {
      if (!value_at(pos)) return false;
    } else {
      // Looks for the first '=' of the word. If there is one, the rest is the value, so x=a=b is
      // the name x with the value a=b; if not, the word is read again from its start as a plain
      // value.
      size_t s = pos;
      while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '=') ++pos;
      if (pos < line.size() && line[pos] == '=') {
        token.name = line.substr(s, pos - s);
        if (!value_at(pos + 1)) return false;
      } else if (!value_at(s)) {
        return false;
      }
    }
    tokens.push_back(std::move(token));
  }
}

}  // namespace

std::vector<Section> ReadSections(const std::string& text_file, const std::string& text,
                                  Diagnostics& diag) {
  std::vector<Section> sections;
  // A byte order mark, which some editors put first, is no part of the text.
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  int number = 0;
  // Items before the first header give one message for the text, not one for each line.
  bool reported_orphan = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Counted before comments and blank lines are skipped, so that messages give the line an
    // editor shows.
    ++number;
    // Lines may end in CR LF; the CR is no part of the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    ItemLine item;
    item.line = number;
    std::string error;
    if (!Tokenize(line, item.keyword, item.values, error)) {
      diag.Error(text_file, number, error);
      continue;
    }
    if (item.keyword == "file") {
      Section section;
      section.text_file = text_file;
      section.line = number;
      // A bad header still opens a section, with empty name and kind. The items after it would
      // otherwise be added to the file before it.
      if (item.values.size() != 2 || !item.values[0].name.empty() || !item.values[1].name.empty()) {
        diag.Error(text_file, number, "a file header is: file NAME KIND");
        section.kind = "";
      } else {
        section.name = item.values[0].value;
        section.kind = item.values[1].value;
      }
      sections.push_back(std::move(section));
      continue;
    }
    if (sections.empty()) {
      if (!reported_orphan)
        diag.Error(text_file, number, "'" + item.keyword + "' before the first file header");
      reported_orphan = true;
      continue;
    }
    sections.back().items.push_back(std::move(item));
  }
  // An item reported as standing before the first header already tells that the header is missing,
  // so a second message is not needed.
  if (sections.empty() && !reported_orphan) diag.Error(text_file, 0, "no file header in the text");
  return sections;
}

// Keeps references to the section, the item and the diagnostics, so all three must outlive the
// reader. The error count at this moment is what Finish compares with.
ItemReader::ItemReader(const Section& section, const ItemLine& item, Diagnostics& diag)
    : section_(section),
      item_(item),
      diag_(diag),
      taken_(item.values.size(), false),
      errors_at_start_(diag.Errors()) {}

std::optional<std::string> ItemReader::Next() {
  // Passes over name=value pairs, so plain values keep their order wherever the pairs stand
  // between them.
  while (next_ < item_.values.size() && (taken_[next_] || !item_.values[next_].name.empty()))
    ++next_;
  if (next_ >= item_.values.size()) return std::nullopt;
  taken_[next_] = true;
  return item_.values[next_++].value;
}

std::string ItemReader::Required(const char* what) {
  auto v = Next();
  if (!v) {
    Error(std::string("'") + item_.keyword + "' needs " + what);
    // The error is recorded, and the empty text lets the caller go on; it cannot be told from a
    // value given as "".
    return "";
  }
  return *v;
}

// Goes through all values even after a match: a second one is reported, the last one counts, and
// each is marked as taken so that Finish does not report it again.
std::optional<std::string> ItemReader::Named(const char* name) {
  std::optional<std::string> found;
  for (size_t i = 0; i < item_.values.size(); ++i) {
    if (item_.values[i].name != name) continue;
    if (found) Error(std::string("'") + name + "' given twice");
    found = item_.values[i].value;
    taken_[i] = true;
  }
  return found;
}

bool ItemReader::Has(const char* name) const {
  for (const auto& v : item_.values)
    if (v.name == name) return true;
  return false;
}

std::string ItemReader::Text(const char* name, size_t width, const std::string& fallback) {
  auto v = Named(name);
  if (!v) return fallback;
  if (v->size() > width) {
    Error(std::string("'") + name + "' is longer than " + std::to_string(width) + " characters");
    return v->substr(0, width);
  }
  return *v;
}

long ItemReader::NumberValue(const std::string& value, const char* name, long low, long high) {
  long n = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The whole text must be used up, so "12a" is refused, as are an empty value and a number too
  // large for a long.
  if (ec != std::errc() || p != value.data() + value.size()) {
    Error(std::string("'") + name + "' must be a whole number, not '" + value + "'");
    return low;
  }
  if (n < low || n > high) {
    Error(std::string("'") + name + "' " + value + " is out of range " + std::to_string(low) + "-" +
          std::to_string(high));
    // The nearest limit stands in for the value: 300 with the range 0-255 is reported and gives
    // 255. Callers can rely on a result within the range even after an error.
    return n < low ? low : high;
  }
  return n;
}

long ItemReader::Number(const char* name, long low, long high, long fallback) {
  auto v = Named(name);
  if (!v) return fallback;
  return NumberValue(*v, name, low, high);
}

char ItemReader::Flag(const char* name, const char* allowed, char fallback) {
  auto v = Named(name);
  if (!v) return fallback;
  std::string set(allowed);
  if (v->size() != 1 || set.find((*v)[0]) == std::string::npos) {
    std::string choices;
    // Builds the list for the message: "YN" gives "Y or N".
    for (char c : set) choices += (choices.empty() ? "" : " or ") + std::string(1, c);
    Error(std::string("'") + name + "' must be " + choices + ", not '" + *v + "'");
    return fallback;
  }
  return (*v)[0];
}

char ItemReader::Byte(const char* name, char fallback) {
  auto v = Named(name);
  if (!v) return fallback;
  // A value given as empty means the NUL byte, while a missing one gives the fallback.
  if (v->empty()) return '\0';
  if (v->size() != 1) {
    Error(std::string("'") + name + "' must be one character");
    return fallback;
  }
  return (*v)[0];
}

void ItemReader::Error(const std::string& message) const {
  diag_.Error(section_.text_file, item_.line, message);
}

void ItemReader::Warning(const std::string& message) const {
  diag_.Warning(section_.text_file, item_.line, message);
}

// To be called once the wanted values have been taken, as it reports all the others. The result
// covers every error added to the diagnostics since the reader was made, those of earlier calls
// included; warnings do not count.
bool ItemReader::Finish() {
  for (size_t i = 0; i < item_.values.size(); ++i) {
    if (taken_[i]) continue;
    const auto& v = item_.values[i];
    if (!v.name.empty())
      Error("unknown item '" + v.name + "' in '" + item_.keyword + "'");
    else
      Error("unexpected value '" + EscapeQuoted(v.value) + "' in '" + item_.keyword + "'");
  }
  return diag_.Errors() == errors_at_start_;
}

void TextOut::Header(const std::string& name, const std::string& kind) {
  text_ += "file " + BareOrQuoted(name) + " " + kind + "\n";
}

// Parts are joined by single blanks and not escaped here, so text has to come through Named,
// Quoted, BareOrQuoted or Verbatim, with a verbatim part last.
void TextOut::Line(const std::string& keyword, const std::vector<std::string>& parts) {
  text_ += keyword;
  for (const auto& p : parts) {
    text_ += ' ';
    text_ += p;
  }
  text_ += '\n';
}

std::string Named(const std::string& name, const std::string& bytes) {
  return name + "=" + BareOrQuoted(bytes);
}
std::string Named(const std::string& name, long number) {
  return name + "=" + std::to_string(number);
}
// Puts quotes even around a single word, unlike the Named form, which leaves them out where it
// can.
std::string Quoted(const std::string& bytes) {
  std::string quoted(1, '"');
  quoted += EscapeQuoted(bytes);
  quoted += '"';
  return quoted;
}
std::string Verbatim(const std::string& bytes) {
  std::string verbatim(1, '|');
  verbatim += EscapeVerbatim(bytes);
  return verbatim;
}

}  // namespace morvan::designtext
