#pragma once
// The prompts of the layout, box and colour commands: values entered at
// fixed places of lines 22-24 after the command text, help on line 24 and
// errors on line 25.

#include <optional>
#include <string>

#include "formpnt/formpnt_state.h"
#include "toolkit/field_request.h"

namespace morvan::formpnt {

// Clears lines first..25 in the normal colours.
void ClearCommandLines(FormpntState& state, int first);
// Clears one line in the normal colours.
void ClearCommandLine(FormpntState& state, int row);
// Writes text at row, column 1 in the normal colours.
void ShowCommandText(FormpntState& state, int row, int column, const std::string& text);

// FieldEntry in edit mode at row, column: width characters of the field
// type, default_value shown first and help on line 24; with list_key the
// list keys may end the entry. None when the user escaped; otherwise the
// result, and answer receives the answer.
std::optional<FieldResult> EditValue(Context& ctx, int row, int column, int width, FieldType type,
                                     const std::string& default_value, const std::string& help,
                                     std::string& answer, bool list_key = false);
// A one-letter question on line 24 (AskChoice) that Escape may leave: the
// answer, or "" after Escape.
std::string AskOrEscape(Context& ctx, const std::string& question, const std::string& letters);

// One value entered at row, column in the normal colours (EditValue).
// None when the user escaped.
std::optional<FieldResult> EnterCommandValue(FormpntState& state, int row, int column, int width,
                                             FieldType type, const std::string& default_value,
                                             const std::string& help, std::string& answer);
// A whole number of up to digits digits (an empty answer is 0).
bool EnterCommandNumber(FormpntState& state, int row, int column, int digits,
                        const std::string& default_value, const std::string& help, int& value);
// A number that may carry a sign: up to digits digits and a "-".
bool EnterSignedNumber(FormpntState& state, int row, int column, int digits,
                       const std::string& default_value, const std::string& help, int& value);

// An error of a command on line 25 (with a beep).
void ShowCommandError(FormpntState& state, const std::string& text);
// A one-letter question on line 24 (AskChoice, Escape allowed); false on Escape.
bool AskCommandChoice(FormpntState& state, const std::string& question, const std::string& letters,
                      std::string& answer);

// The display name of the cancel key (TABLE.KYS).
const std::string& CancelKeyName(const FormpntState& state);

}  // namespace morvan::formpnt
