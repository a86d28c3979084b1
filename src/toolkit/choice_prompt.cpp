// AskChoice: a one-letter question on row 24.
#include <string>

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

// The prompt right-justified so that it ends in column 75; a longer prompt
// loses its beginning rather than the letters at its end.
std::string RightJustified(const std::string& prompt) {
  constexpr size_t kColumns = 75;
  if (prompt.size() > kColumns) return prompt.substr(prompt.size() - kColumns);
  return std::string(kColumns - prompt.size(), ' ') + prompt;
}

}  // namespace

FieldResult AskChoice(Context& ctx, const ChoiceRequest& choice) {
  MessageState& m = ctx.message;

  if (WaitOutMessage(ctx, 1)) {
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    m.shown &= ~1;
  }

  const std::string letters = UpperAscii(choice.letters);
  std::string allowed = letters.size() > 1 ? letters.substr(1) : "";
  std::string prompt = choice.question + " (";
  for (size_t i = 0; i < allowed.size(); ++i) {
    if (i > 0) prompt += "/";
    prompt.push_back(allowed[i]);
  }
  prompt += ") :";

  FieldRequest f =
      MakeFieldRequest(FieldMode::kEdit, 24, 75, FieldType::kCapitalText, 1, letters.substr(0, 1));
  for (;;) {
    std::swap(m.help1, m.help2);
    PrintAtPos(ctx, 24, 1, RightJustified(prompt));
    m.list_allowed = 0;
    FieldResult result = FieldEntry(ctx, f);
    if (result.Escaped()) {
      if (choice.escape_allowed) return result;
      continue;
    }
    if (result.answer.size() == 1 && allowed.find(result.answer[0]) != std::string::npos)
      return result;
  }
}

}  // namespace morvan
