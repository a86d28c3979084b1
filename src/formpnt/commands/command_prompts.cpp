/*
 * Writes to the command lines and asks for values and choices there. Each question builds its own
 * request and gets a FieldResult back; EnterCommandNumber and EnterSignedNumber go through
 * EnterCommandValue, which goes through EditValue. Escape travels up from these as an empty
 * optional or false, while the help lines are passed through the shared Context.
 */
#include "formpnt/commands/command_prompts.h"

#include <algorithm>
#include <cmath>

#include "designs/file_numbers.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {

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

std::optional<FieldResult> EditValue(Context& ctx, int row, int column, int width, FieldType type,
                                     const std::string& default_value, const std::string& help,
                                     std::string& answer, bool list_key) {
  FieldRequest f = MakeFieldRequest(FieldMode::kEdit, row, column, type, width, default_value);
  f.list_keys = list_key;
  ctx.message.help1 = help;
  FieldResult result = FieldEntry(ctx, f);
  // Escape returns before answer is assigned, so the caller's text survives.
  if (result.Escaped()) return std::nullopt;
  answer = result.answer;
  return result;
}

std::string AskOrEscape(Context& ctx, const std::string& question, const std::string& letters) {
  const FieldResult result = AskChoice(ctx, {question, letters, true});
  // Escape and an empty reply look alike here; AskCommandChoice keeps them apart through its
  // return value.
  return result.Escaped() ? "" : result.answer;
}

std::optional<FieldResult> EnterCommandValue(FormpntState& state, int row, int column, int width,
                                             FieldType type, const std::string& default_value,
                                             const std::string& help, std::string& answer) {
  NormalColour(state.ctx);
  // A second help line set by an earlier prompt would otherwise remain beside the new help text.
  state.ctx.message.help2.clear();
  return EditValue(state.ctx, row, column, width, type, default_value, help, answer);
}

bool EnterCommandNumber(FormpntState& state, int row, int column, int digits,
                        const std::string& default_value, const std::string& help, int& value) {
  std::string answer;
  if (!EnterCommandValue(state, row, column, digits, FieldType::kDigits, default_value, help,
                         answer))
    return false;
  // Both bounds are long to match the parsed value, as std::clamp needs one type; 100000 becomes
  // 99999 before the narrowing cast.
  value = static_cast<int>(std::clamp(ParseLeadingInt(answer), -99999L, 99999L));
  return true;
}

bool EnterSignedNumber(FormpntState& state, int row, int column, int digits,
                       const std::string& default_value, const std::string& help, int& value) {
  std::string answer;
  // The width is one more than digits, for the sign: 3 digits give a field of 4.
  const std::optional<FieldResult> entered = EnterCommandValue(
      state, row, column, digits + 1, FieldType::kNumber, default_value, help, answer);
  if (!entered) return false;
  const double number = entered->numeric_value;
  // trunc drops the fraction towards zero, -3.7 to -3, and the clamp keeps the double inside the
  // int range before the cast.
  value = static_cast<int>(std::clamp(std::trunc(number), -99999.0, 99999.0));
  return true;
}

void ShowCommandError(FormpntState& state, const std::string& text) {
  ShowMessageLines(state.ctx, "", text);
}

bool AskCommandChoice(FormpntState& state, const std::string& question, const std::string& letters,
                      std::string& answer) {
  NormalColour(state.ctx);
  const FieldResult result = AskChoice(state.ctx, {question, letters, true});
  // Unlike in EditValue, answer is overwritten on Escape, with an empty string.
  answer = result.Escaped() ? "" : result.answer;
  return !result.Escaped();
}

const std::string& CancelKeyName(const FormpntState& state) {
  return state.ctx.key_names.cancel_key;
}

}  // namespace morvan::formpnt
