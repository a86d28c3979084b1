/*
 * Clears and writes the command lines and asks for values there. Requests and replies pass through
 * records inside the shared Context: EditValue fills ctx.field, FieldEntry runs the entry, and the
 * escape flag and answer are read back from the same record. A reply therefore has to be read
 * before the next prompt overwrites it.
 */
#include "formpnt/command_prompts.h"

#include <algorithm>
#include <cmath>

#include "designs/file_numbers.h"
#include "toolkit/colours.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {

// The first row is clamped to 1-25, so 30 blanks just row 25.
void ClearCommandLines(FormpntState& state, int first) {
  NormalColour(state.ctx);
  ScrollWindow(state.ctx, std::clamp(first, 1, 25), 1, 25, 80, 0, 1);
}

void ClearCommandLine(FormpntState& state, int row) {
  NormalColour(state.ctx);
  ScrollWindow(state.ctx, std::clamp(row, 1, 25), 1, std::clamp(row, 1, 25), 80, 0, 1);
}

void ShowCommandText(FormpntState& state, int row, int column, const std::string& text) {
  NormalColour(state.ctx);
  PrintAtPos(state.ctx, row, column, text);
}

bool EditValue(Context& ctx, int row, int column, int width, int type,
               const std::string& default_value, const std::string& help, std::string& answer,
               bool list_key) {
  FieldRequest& f = ctx.field;
  // The record is shared between prompts, so these settings are written anew; a value left from an
  // earlier entry would otherwise carry over.
  f.mode = 1;
  f.row = row;
  f.column = column;
  f.type = type;
  f.width = width;
  f.max_length = 0;
  f.decimals = 0;
  f.pad_format.clear();
  f.default_value = default_value;
  f.list_flag = list_key ? 1 : 0;
  f.list_allowed = 0;
  ctx.message.help1 = help;
  FieldEntry(ctx);
  // On Escape, answer keeps what the caller had in it.
  if (f.escape == 1) return false;
  answer = f.answer;
  return true;
}

std::string AskOrEscape(Context& ctx, const std::string& question, const std::string& letters) {
  ctx.choice.question = question;
  ctx.choice.letters = letters;
  ctx.choice.escape_allowed = 1;
  AskChoice(ctx);
  // The reply to a choice arrives in ctx.field, although the question went out in ctx.choice.
  return ctx.field.escape == 1 ? "" : ctx.field.answer;
}

bool EnterCommandValue(FormpntState& state, int row, int column, int width, int type,
                       const std::string& default_value, const std::string& help,
                       std::string& answer) {
  NormalColour(state.ctx);
  state.ctx.message.help2.clear();
  return EditValue(state.ctx, row, column, width, type, default_value, help, answer);
}

bool EnterCommandNumber(FormpntState& state, int row, int column, int digits,
                        const std::string& default_value, const std::string& help, int& value) {
  std::string answer;
  if (!EnterCommandValue(state, row, column, digits, 2, default_value, help, answer)) return false;
  // The parsed long is clamped before the cast, so 100000 gives 99999.
  value = static_cast<int>(std::clamp(ParseLeadingInt(answer), -99999L, 99999L));
  return true;
}

bool EnterSignedNumber(FormpntState& state, int row, int column, int digits,
                       const std::string& default_value, const std::string& help, int& value) {
  std::string answer;
  // One column more than digits leaves room for a sign.
  if (!EnterCommandValue(state, row, column, digits + 1, 4, default_value, help, answer))
    return false;
  // The numeric value stands in the shared record, put there by the entry just finished.
  const double number = state.ctx.field.numeric_value;
  value = static_cast<int>(std::clamp(std::trunc(number), -99999.0, 99999.0));
  return true;
}

void ShowCommandError(FormpntState& state, const std::string& text) {
  ShowMessageLines(state.ctx, "", text);
}

bool AskCommandChoice(FormpntState& state, const std::string& question, const std::string& letters,
                      std::string& answer) {
  NormalColour(state.ctx);
  answer = AskOrEscape(state.ctx, question, letters);
  return state.ctx.field.escape != 1;
}

const std::string& CancelKeyName(const FormpntState& state) {
  return state.ctx.key_names.cancel_key;
}

}  // namespace morvan::formpnt
