/*
 * Displays, blanks or edits one field on the screen and returns what the operator entered and how
 * the entry ended. FieldEntry copies the request into a working record and branches on its mode.
 * For an edit, each round loads the default into an editor, turns keys into buffer changes until
 * one ends the round, and then validates the answer; a rejected answer starts a new round from the
 * default. Which characters a field accepts and which keys act as commands come from the key table
 * in the context. Messages and help lines are shared through the context too.
 */
#include "toolkit/field_entry.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_validation.h"
#include "toolkit/keyboard.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

// One call's working copy of the request, with what it gives back.
struct Work : FieldRequest {
  explicit Work(const FieldRequest& request) : FieldRequest(request) {}
  std::string answer;
  bool escape = false;
  bool list_key_used = false;
  bool list_request = false;
  std::string last_key;
  // Stays 0 unless a number passes validation; an escaped numeric field does not report its
  // default here.
  double numeric_value = 0;
};

bool DayFirst(const Context& ctx) {
  return ctx.key_names.date_order == "E";
}

// The key table entry holding the characters a field type accepts.
const std::string& FieldSet(const Context& ctx, FieldType field_type) {
  // The type's number is the index into the table below, so the table must keep the order of
  // FieldType. Numbers outside 1 to 7 fall back to the typing characters.
  const int type = static_cast<int>(field_type);
  static constexpr KeyRole kSetOfType[] = {
      KeyRole::kTypingCharacters,  KeyRole::kTypingCharacters, KeyRole::kDigits,
      KeyRole::kLetters,           KeyRole::kNumberCharacters, KeyRole::kDigits,
      KeyRole::kCapitalsAndDigits, KeyRole::kTypingCharacters};
  return ctx.keys.Entry(type >= 1 && type <= 7 ? kSetOfType[type] : KeyRole::kTypingCharacters);
}

// A command code (a plain key, or the scan character of an extended key)
// against the single-character key entries; NUL and empty entries match
// nothing.
bool Is(const Context& ctx, KeyRole role, char code) {
  const std::string& e = ctx.keys.Entry(role);
  return !e.empty() && e[0] != '\0' && e[0] == code;
}
bool IsEither(const Context& ctx, KeyRole a, KeyRole b, char code) {
  return Is(ctx, a, code) || Is(ctx, b, code);
}
// NUL is refused first because it could otherwise match a NUL held in the set itself.
bool InSet(const std::string& set, char code) {
  return code != '\0' && set.find(code) != std::string::npos;
}

// Gives exactly one character, so a missing marker or filler still takes up its screen column.
char CharOr(const std::string& entry, char fallback) {
  return entry.empty() || entry[0] == '\0' ? fallback : entry[0];
}

// A text value between blanked markers.
void ShowText(Work& f, Context& ctx, const std::string& value, int width) {
  // A field in column 1 has no room for a left marker, so there is none to blank. The blank added
  // after the value covers the right marker.
  if (f.column > 1) PrintAtPos(ctx, f.row, f.column - 1, " ");
  PrintAtPos(ctx, f.row, f.column, PadRight(value, width, ' ') + " ");
}

void ShowNumber(Work& f, Context& ctx, double value) {
  if (f.column > 1) PrintAtPos(ctx, f.row, f.column - 1, " ");
  PrintAtPos(ctx, f.row, f.column,
             NumericDisplay(value, f.width, f.decimals, ctx.numeric_sign_before == 1) + " ");
}

void ShowBlanks(Work& f, Context& ctx, int width) {
  ShowText(f, ctx, "", width);
}

void Display(Work& f, Context& ctx) {
  if (f.type == FieldType::kDate) {
    // Ten columns hold a date with its slashes, whatever width was requested.
    f.width = 10;
    ShowText(f, ctx, DateWithSlashes(DateDigits(f.date_value, DayFirst(ctx))), f.width);
  } else if (f.type == FieldType::kNumber) {
    ShowNumber(f, ctx, ParseLeadingNumber(f.default_value));
  } else {
    ShowText(f, ctx, f.default_value, f.width);
  }
}

void Blank(Work& f, Context& ctx) {
  if (f.type == FieldType::kDate) f.width = 10;
  ShowBlanks(f, ctx, f.width);
}

void NormalCursor(Context& ctx) {
  if (IsColourDisplay(ctx))
    SetCursorShape(ctx, 6, 7);
  else
    SetCursorShape(ctx, 11, 12);
}

void LargeCursor(Context& ctx) {
  // Same last line as the normal cursor but starting at 1: the taller shape tells the operator
  // that insert mode is on.
  if (IsColourDisplay(ctx))
    SetCursorShape(ctx, 1, 7);
  else
    SetCursorShape(ctx, 1, 12);
}

// Help lines while the field is edited; a message still within its minimum
// time on the same row is waited out first.
void ShowHelpLines(Context& ctx) {
  const MessageState& m = ctx.message;
  WaitOutMessages(ctx, m.help1, m.help2);
  if (!m.help1.empty()) PrintAtPos(ctx, 24, 1, CentreText(m.help1, 80));
  if (!m.help2.empty()) PrintAtPos(ctx, 25, 1, CentreText(m.help2, 80));
}

// The value being edited and the window over it. With offset 4 and cursor 3 the cursor is on
// character 6 of the buffer. Key handling moves the cursor freely, even outside the window;
// KeepCursorInWindow puts that right before the next drawing.
struct Editor {
  std::string buffer;
  int width = 1;       // window length
  int max_length = 0;  // longest value
  int cursor = 1;      // position in the window, from 1
  int offset = 1;      // buffer index of the first character shown, from 1
  bool insert = false;
  int edited = 0;  // 0 untouched, 1 cursor moved, 2 first character typed

  int Pos() const { return offset + cursor - 1; }  // buffer index under the cursor
  int Length() const { return static_cast<int>(buffer.size()); }
};

void StartEditing(Work& f, Context& ctx, Editor& e) {
  e.cursor = 1;
  e.insert = false;
  NormalCursor(ctx);
  e.edited = 0;
  // Dates are edited as bare digits, made afresh from date_value in each round; date_value itself
  // changes only when an answer is accepted.
  if (f.type == FieldType::kDate) f.default_value = DateDigits(f.date_value, DayFirst(ctx));
  // Drops the blank that stands in the sign position of a positive number, so " 120" is edited as
  // "120".
  if (f.type == FieldType::kNumber && !f.default_value.empty() && f.default_value[0] == ' ')
    f.default_value.erase(0, 1);
  e.width = std::max(f.width, 1);
  // Without a maximum of its own the field takes as many characters as it is wide. Width 10 with
  // maximum 30 gives a window of 10 that scrolls over 30. The floor of 0 keeps the cast below from
  // turning a negative length into a huge one.
  e.max_length = std::max(f.max_length > 0 ? f.max_length : f.width, 0);
  e.buffer = f.default_value.substr(0, static_cast<size_t>(e.max_length));
  e.offset = 1;
}

// Keeps the cursor inside the window, scrolling the window over the buffer.
void KeepCursorInWindow(Editor& e) {
  if (e.cursor > e.width) {
    // The position in the buffer is kept: with width 5, offset 1 and cursor 6 become offset 2 and
    // cursor 5, both character 6.
    int over = e.cursor - e.width;
    if (e.Pos() <= e.max_length) {
      e.offset += over;
      e.cursor = e.width;
    } else {
      // Past the end of a full field: the cursor stays on the last character,
      // so that further characters overwrite it.
      int last = std::max(e.max_length, 1);
      // With width and maximum both 10, cursor 11 goes back to 10 at offset 1. With width 5 and
      // maximum 20 the window ends at offset 16, cursor 5.
      e.offset = std::max(last - e.width + 1, 1);
      e.cursor = last - e.offset + 1;
    }
  }
  if (e.cursor < 1) {
    // Cursor 0 at offset 4 becomes cursor 1 at offset 3, which is the same character 3.
    if (e.offset > 1) --e.offset;
    e.cursor = 1;
  }
}

void DrawWindow(Work& f, Context& ctx, const Editor& e) {
  if (f.column > 1)
    PrintAtPos(ctx, f.row, f.column - 1,
               std::string(1, CharOr(ctx.keys.Entry(KeyRole::kLeftMarker), ' ')));
  // substr throws when its start lies beyond the end of the string, so a window past the text is
  // drawn as filler only.
  std::string shown =
      e.offset - 1 < e.Length() ? e.buffer.substr(static_cast<size_t>(e.offset - 1)) : "";
  shown = PadRight(shown, e.width,
                   static_cast<unsigned char>(CharOr(ctx.keys.Entry(KeyRole::kFiller), ' ')));
  shown.push_back(CharOr(ctx.keys.Entry(KeyRole::kRightMarker), ' '));
  // Blanks what a displayed date leaves behind: for a window of 8, the right marker and these two
  // make 11 columns, as many as ShowText writes for a date.
  if (f.type == FieldType::kDate) shown += "  ";
  PrintAtPos(ctx, f.row, f.column, shown);
}

void StoreCharacter(Context& ctx, Editor& e, char c) {
  // Turns the position into an index from 0, at most the length, so that a character typed after
  // the text is appended.
  size_t at = static_cast<size_t>(std::min(e.Pos() - 1, e.Length()));
  if (e.insert) {
    // Inserting into a full field pushes out its last character: X typed at position 2 of "ABCDE"
    // with maximum 5 gives "AXBCD" and a beep.
    if (e.Length() >= e.max_length && !e.buffer.empty()) {
      e.buffer.pop_back();
      ctx.console.Beep();
      at = std::min(at, e.buffer.size());
    }
    e.buffer.insert(at, 1, c);
  } else if (at < e.buffer.size()) {
    e.buffer[at] = c;
  } else {
    e.buffer.push_back(c);
  }
  ++e.cursor;
}

enum class Outcome { kValidate, kEscape, kRestart };

// The editing loop: returns when a key ends or restarts the entry.
Outcome EditLoop(Work& f, Context& ctx, Editor& e) {
  const KeyTable& keys = ctx.keys;
  for (;;) {
    if (ctx.keyboard.clock_row > 0) ShowClock(ctx, ctx.keyboard.clock_row, ctx.keyboard.clock_col);
    // The first character typed replaces the whole default. Done before the
    // window is drawn so that the screen shows the buffer as it now is.
    if (e.cursor == 2 && e.edited == 0) {
      // The typed character has already overwritten the first one: 5 typed over "100" gives "500",
      // cut here to "5". Keys that set edited to 1 beforehand prevent this and so keep the
      // default.
      e.buffer.resize(std::min<size_t>(e.buffer.size(), 1));
      e.edited = 2;
    }
    KeepCursorInWindow(e);
    DrawWindow(f, ctx, e);
    Locate(ctx, f.row, f.column + e.cursor - 1);
    ShowCursor(ctx, true);
    std::string key =
        ReadKey(ctx, ctx.keyboard.clock_row, ctx.keyboard.clock_col,
                keys.Entry(KeyRole::kInterrupt), keys.Entry(KeyRole::kCommandProcessor));
    ShowCursor(ctx, false);

    char code;
    bool beyond = e.Pos() > e.max_length;
    // An extended key arrives as NUL plus a scan character, and that character may be a letter:
    // cursor up on the PC is NUL and 'H'. This is why printable plain keys must be dealt with
    // before the command comparisons.
    if (key.size() == 2 && key[0] == '\0') {
      code = key[1];
    } else if (key.size() == 1) {
      unsigned char c = static_cast<unsigned char>(key[0]);
      // A printable character is never taken for a command key: outside the
      // field's set or beyond the maximum length it only beeps.
      bool printable = c >= 32 && c != 127;
      char typed = key[0];
      if ((f.type == FieldType::kName || f.type == FieldType::kCapitalText) && typed >= 'a' &&
          typed <= 'z')
        typed = static_cast<char>(typed - 'a' + 'A');
      // Capitals are formed before this test, so a set holding only capitals accepts small letters
      // in those field types.
      if (!beyond && InSet(FieldSet(ctx, f.type), typed)) {
        StoreCharacter(ctx, e, typed);
        continue;
      }
      if (printable) {
        ctx.console.Beep();
        continue;
      }
      code = key[0];
    } else {
      continue;
    }

    // Reached when the maximum is shorter than the window. After five characters with width 10 and
    // maximum 5 the cursor stands at 6, and only the keys listed for a full field work. A removing
    // key turns "ABCDE" into "ABCD" with the cursor at 5, ready for the next character.
    if (beyond) {
      if (!InSet(keys.Entry(KeyRole::kAllowedWhenFull), code)) {
        ctx.console.Beep();
        continue;
      }
      if (InSet(keys.Entry(KeyRole::kRemoveWhenFull), code)) {
        --e.cursor;
        if (!e.buffer.empty()) e.buffer.pop_back();
        continue;
      }
    }

    int pos = e.Pos();
    int length = e.Length();
    // Return or cursor down accepts; Escape or cursor up leaves.
    if (IsEither(ctx, KeyRole::kReturn, KeyRole::kDown, code)) {
      f.last_key = std::string(1, code);
      f.answer = e.buffer;
      return Outcome::kValidate;
    }
    if ((f.list_allowed || ctx.message.list_allowed == 1) &&
        IsEither(ctx, KeyRole::kListRequest, KeyRole::kListRequest2, code)) {
      f.last_key = std::string(1, code);
      f.list_request = true;
      // A list request drops what was typed and hands back the default, whereas a list key returns
      // the text as edited. Both still pass through Validate.
      f.answer = f.default_value;
      return Outcome::kValidate;
    }
    if (f.list_keys && IsEither(ctx, KeyRole::kListKey, KeyRole::kListKey2, code)) {
      f.last_key = std::string(1, code);
      f.list_key_used = true;
      f.answer = e.buffer;
      return Outcome::kValidate;
    }
    if (IsEither(ctx, KeyRole::kEscape, KeyRole::kUp, code)) {
      f.last_key = std::string(1, code);
      f.escape = true;
      f.answer = f.default_value;
      return Outcome::kEscape;
    }
    if (IsEither(ctx, KeyRole::kStartAgain, KeyRole::kStartAgain2, code)) return Outcome::kRestart;
    if (IsEither(ctx, KeyRole::kHome, KeyRole::kHome2, code)) {
      e.edited = 1;
      e.offset = 1;
      e.cursor = 1;
    } else if (IsEither(ctx, KeyRole::kEnd, KeyRole::kEnd2, code)) {
      e.edited = 1;
      // Puts Pos() just after the text whatever the offset: length 12 at offset 3 gives cursor 11,
      // and 3 + 11 - 1 is 13.
      e.cursor = length + 1 - e.offset + 1;
    } else if (IsEither(ctx, KeyRole::kFieldRight, KeyRole::kFieldRight2, code)) {
      if (pos <= length) {
        ++e.cursor;
        e.edited = 1;
      } else {
        ctx.console.Beep();
      }
    } else if (IsEither(ctx, KeyRole::kFieldLeft, KeyRole::kFieldLeft2, code)) {
      if (pos > 1) {
        --e.cursor;
        e.edited = 1;
      } else {
        ctx.console.Beep();
      }
    } else if (IsEither(ctx, KeyRole::kBlockMark, KeyRole::kBlockRead, code)) {  // ten places on
      e.edited = 1;
      // Wraps to the start when the step would pass the place just after the text. With 25
      // characters the stops from 1 are 11, 21 and then 1 again; from 16 the step to 26 is still
      // allowed.
      if (pos + 10 > length + 1) {
        e.offset = 1;
        e.cursor = 1;
      } else {
        e.cursor += 10;
      }
    } else if (IsEither(ctx, KeyRole::kDelete, KeyRole::kDelete2, code)) {
      if (pos <= length) {
        e.buffer.erase(static_cast<size_t>(pos - 1), 1);
      } else if (length > 0) {
        // At the end of the text the last character goes, and the cursor
        // stays just after the text.
        e.buffer.pop_back();
        --e.cursor;
      }
    } else if (IsEither(ctx, KeyRole::kBackspace, KeyRole::kBackspace2, code)) {
      // Removes the character to the left of the cursor, index pos - 2 counted from 0, so there
      // must be one at that index.
      if (pos > 1 && pos - 2 < length) {
        e.buffer.erase(static_cast<size_t>(pos - 2), 1);
        --e.cursor;
      } else {
        ctx.console.Beep();
      }
    } else if (IsEither(ctx, KeyRole::kDeleteToEnd, KeyRole::kDeleteToEnd2, code)) {
      if (pos - 1 < length) e.buffer.resize(static_cast<size_t>(pos - 1));
    } else if (IsEither(ctx, KeyRole::kInsertMode, KeyRole::kInsertMode2, code)) {
      e.insert = !e.insert;
      if (e.insert)
        LargeCursor(ctx);
      else
        NormalCursor(ctx);
      // Counts as touching the field, so characters inserted next are added to the default and do
      // not replace it.
      e.edited = 1;
    } else if (IsEither(ctx, KeyRole::kFirstCharacter, KeyRole::kFirstCharacter2, code)) {
      // On the first character this key only marks the field as touched: the next character typed
      // overwrites one position and the rest of the default stays.
      if (pos == 1)
        e.edited = 1;
      else
        ctx.console.Beep();
    } else {
      ctx.console.Beep();
    }
  }
}

// Checks the answer; true when it is accepted (and shown), false when
// editing must start again from the default.
// A validation message. Like every message it also withdraws the
// alternative list keys for the edit that follows.
void ShowValidationMessage(Work& f, Context& ctx) {
  ShowMessage(ctx);
  f.list_allowed = false;
}

// Works on f.answer and leaves default_value alone, which is what the next round of Edit is loaded
// from after a rejection.
bool Validate(Work& f, Context& ctx) {
  // A first character of '1' turns padding on and the last character is the fill: format "10"
  // makes "AB" in a field of width 5 into "AB000".
  if (!f.pad_format.empty() && f.pad_format[0] == '1' &&
      (f.type == FieldType::kText || f.type == FieldType::kDigits ||
       f.type == FieldType::kLetters || f.type == FieldType::kName) &&
      static_cast<int>(f.answer.size()) < f.width) {
    f.answer.append(static_cast<size_t>(f.width) - f.answer.size(), f.pad_format.back());
  }

  if (f.type == FieldType::kNumber) {
    // One minus sign may lead or trail, so "-12" and "12-" both give -12. It is taken off before
    // the check, which therefore sees the unsigned text. f.answer keeps the text as typed; the
    // signed value goes into numeric_value.
    std::string text = f.answer;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
      negative = true;
      text.erase(0, 1);
    } else if (!text.empty() && text.back() == '-') {
      negative = true;
      text.pop_back();
    }
    std::string error = NumericInputError(text, f.width, f.decimals);
    if (!error.empty()) {
      ctx.message.line1 = text + error;
      ctx.message.line2 = NumericInputHint(f.width, f.decimals);
      ctx.message.timed = 1;
      ShowValidationMessage(f, ctx);
      return false;
    }
    double value = ParseLeadingNumber(text);
    f.numeric_value = negative ? -value : value;
    ShowNumber(f, ctx, f.numeric_value);
    return true;
  }

  if (f.type == FieldType::kDate) {
    DateCheck check = CheckDate(f.answer, DayFirst(ctx));
    if (check.capped) ctx.console.Beep();
    switch (check.result) {
      case DateCheck::kCleared:
        // An emptied date is accepted and stored as day number 0.
        f.date_value = 0;
        f.answer.clear();
        ShowBlanks(f, ctx, 10);
        return true;
      case DateCheck::kTooShort:
        ctx.message.line2 = DateLengthMessage(DayFirst(ctx));
        ShowValidationMessage(f, ctx);
        return false;
      case DateCheck::kInvalid:
        ctx.message.line2 = check.answer + " : Invalid date";
        ShowValidationMessage(f, ctx);
        return false;
      case DateCheck::kValid:
        f.date_value = check.day_number;
        f.answer = check.answer;
        ShowText(f, ctx, f.answer, 10);
        return true;
    }
  }

  ShowText(f, ctx, f.answer, f.width);
  return true;
}

// The help lines are drawn once, before the first round. Each round has a new Editor, so cursor,
// scrolling and insert mode do not carry over after a restart or a rejected answer.
void Edit(Work& f, Context& ctx) {
  ShowHelpLines(ctx);
  for (;;) {
    Editor e;
    StartEditing(f, ctx, e);
    Outcome outcome = EditLoop(f, ctx, e);
    if (outcome == Outcome::kRestart) continue;
    if (outcome == Outcome::kEscape) {
      // Replaces the edited text and its markers on the screen with the default value.
      Display(f, ctx);
      return;
    }
    if (Validate(f, ctx)) return;
  }
}

}  // namespace

FieldResult FieldEntry(Context& ctx, const FieldRequest& request) {
  Work f(request);
  switch (f.mode) {
    case FieldMode::kEdit:
      Edit(f, ctx);
      break;
    case FieldMode::kDisplay:
      Display(f, ctx);
      break;
    case FieldMode::kBlank:
      Blank(f, ctx);
      break;
    default:
      ShowMessageLines(ctx, "INVALID INPUT/OUTPUT REQUEST", "SERIOUS ERROR");
      if (ctx.end_program_prompt) ctx.end_program_prompt(ctx);
      platform::Raise(platform::kInternalError, "FieldEntry: invalid mode");
  }
  if (f.mode == FieldMode::kEdit) {
    // Help lines serve a single edit: rows 24 and 25 are blanked and the texts emptied, so the
    // next field shows help only if it is set again.
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    ctx.message.help1.clear();
    ctx.message.help2.clear();
  }
  FieldResult result;
  result.answer = f.answer;
  // Escape is tested first and takes precedence over the list flags. Display and blank modes set
  // none of these flags and so report kAccepted with an empty answer.
  result.ended = f.escape          ? FieldEnd::kEscaped
                 : f.list_key_used ? FieldEnd::kListKey
                 : f.list_request  ? FieldEnd::kListRequest
                                   : FieldEnd::kAccepted;
  result.last_key = f.last_key;
  result.numeric_value = f.numeric_value;
  result.date_value = f.date_value;
  return result;
}

}  // namespace morvan
