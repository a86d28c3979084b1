// The smaller keyed indexes:
//   any index          key lines only
//   reserved words     word WORD                      (key length 10)
//   statement library  routine NAME "DESCRIPTION" [position=N]
//   processing file    statement field=N [position=N] |TEXT
// A left-out position follows the one before (1 for the first routine, and
// for the first line of each field).

#include "designs/byte_fields.h"
#include "designs/dictionary_records.h"
#include "designs/library_file.h"
#include "designs/processing_file.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/keyed_kind.h"
#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// The lambda captures nothing, so it converts to the plain function pointer KeyedKind holds. It
// makes a new Form at every call, so the running positions of one file never reach the next.
template <class Form>
std::unique_ptr<FileKind> MakeKind(const char* name, int usual_key_length) {
  return std::make_unique<KeyedKind>(name, usual_key_length, []() -> std::unique_ptr<KeyedForm> {
    return std::make_unique<Form>();
  });
}

// A key becomes a word line only if the word read from it builds the same key again; otherwise
// FormatKey returns false and KeyedKind writes the bytes as a key line.
class ReservedWordsForm : public KeyedForm {
 public:
  bool FormatKey(const std::string& key, TextOut& out) override {
    const std::string word = TextAt(key, Position{1}, kNameWidth);
    if (word.empty() || TrimNuls(ReservedWordKey(word)) != key) return false;
    out.Line("word", {BareOrQuoted(word)});
    return true;
  }
  bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) override {
    if (keyword != "word") return false;
    const std::string word = r.Required("the word");
    if (word.size() > kNameWidth) r.Error("a reserved word has at most 10 characters");
    keys.Add(TrimNuls(ReservedWordKey(word)), r.Line());
    return true;
  }
};

// Both directions count on from last_position_, so export leaves out just the positions that
// import will work out again. Positions 1, 2, 5, 6 give position=5 on the third line and none on
// the others.
class StatementLibraryForm : public KeyedForm {
 public:
  bool FormatKey(const std::string& key, TextOut& out) override {
    if (key.size() < 3 || key[0] != 'H') return false;
    if (!IsRoutineKey(key)) return false;
    const int position = ByteAt(key, Position{2});
    const Routine routine = DecodeRoutineKey(key);
    // ReadItem takes neither position 0 nor a name that NameProblem refuses, so such keys are left
    // to key lines. The rebuilt key is trimmed because the incoming one already is.
    if (position == 0 || TrimNuls(RoutineKey(position, routine)) != key ||
        !IsValidName(routine.name, kRoutineNameWidth))
      return false;
    std::vector<std::string> parts{BareOrQuoted(routine.name), Quoted(routine.description)};
    if (position != last_position_ + 1) parts.push_back(Named("position", position));
    last_position_ = position;
    out.Line("routine", parts);
    return true;
  }
  bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) override {
    if (keyword != "routine") return false;
    Routine routine;
    routine.name = r.Required("the routine name");
    if (auto p = NameProblem("routine name", routine.name, kRoutineNameWidth); !p.empty())
      r.Error(p);
    routine.description = r.Next().value_or("");
    if (routine.description.size() > kRoutineDescriptionWidth)
      r.Error("a routine description has at most 30 characters");
    const int position =
        static_cast<int>(r.Number("position", 1, kLastKeyPosition, last_position_ + 1));
    // After position 255 a line without position= defaults to 256, which this check catches.
    if (position > kLastKeyPosition) r.Error("more than 255 routines");
    last_position_ = position;
    keys.Add(TrimNuls(RoutineKey(position, routine)), r.Line());
    return true;
  }

 private:
  int last_position_ = 0;
};

// The running position belongs to one field and begins again at 1 when the field changes. Field 3
// with positions 1, 2, 4 followed by field 4 with position 1 writes position= only for the 4.
class ProcessingFileForm : public KeyedForm {
 public:
  bool FormatKey(const std::string& key, TextOut& out) override {
    // The key begins with the field number in two bytes, then the kind byte and the position byte,
    // so a shorter key lacks one of them.
    if (key.size() < 4 || ByteAt(key, Position{3}) != kStatementKind) return false;
    const int field = Uint16At(key, Position{1});
    const int position = ByteAt(key, Position{4});
    const std::string text = StatementKeyText(key);
    if (position == 0 || text.empty() || TrimNuls(StatementKey(field, position, text)) != key)
      return false;
    std::vector<std::string> parts{Named("field", field)};
    const int expected = field == last_field_ ? last_position_ + 1 : 1;
    if (position != expected) parts.push_back(Named("position", position));
    parts.push_back(Verbatim(text));
    // The count moves only once the key is accepted: a refused key becomes a key line, which does
    // not advance the count on import either.
    last_field_ = field;
    last_position_ = position;
    out.Line("statement", parts);
    return true;
  }
  bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) override {
    if (keyword != "statement") return false;
    const int field = static_cast<int>(r.Number("field", 0, 65535, -1));
    if (!r.Has("field")) r.Error("a statement needs field=");
    const int expected = field == last_field_ ? last_position_ + 1 : 1;
    const int position = static_cast<int>(r.Number("position", 1, 255, expected));
    if (position > 255) r.Error("a field holds at most 255 statement lines");
    const std::string text = r.Next().value_or("");
    if (text.empty()) r.Error("a statement needs its text (after |)");
    // Four bytes of the key go to field, kind and position, which leaves 106 for the text. Text of
    // 101 to 106 characters is kept, with a warning.
    if (text.size() > static_cast<size_t>(kKeyLength - 4))
      r.Error("a statement line holds at most 106 characters");
    else if (text.size() > 100)
      r.Warning("a statement line of more than 100 characters cannot be edited in RPTPROC");
    last_field_ = field;
    last_position_ = position;
    keys.Add(TrimNuls(StatementKey(field, position, text)), r.Line());
    return true;
  }

 private:
  // No field number from 0 to 65535 equals -1, so the first statement expects position 1.
  int last_field_ = -1;
  int last_position_ = 0;
};

}  // namespace

std::unique_ptr<FileKind> MakeGenericIndexKind() {
  // KeyedForm's own FormatKey and ReadItem refuse everything, so each key is written and read as a
  // key line.
  return MakeKind<KeyedForm>("keyed-index", 110);
}
std::unique_ptr<FileKind> MakeReservedWordsKind() {
  return MakeKind<ReservedWordsForm>("reserved-words", 10);
}
std::unique_ptr<FileKind> MakeStatementLibraryKind() {
  return MakeKind<StatementLibraryForm>("statement-library", 110);
}
std::unique_ptr<FileKind> MakeProcessingFileKind() {
  return MakeKind<ProcessingFileForm>("processing-file", 110);
}

}  // namespace morvan::designtext
