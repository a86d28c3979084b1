// AskChoice: a one-letter question on row 24.
#include <string>

#include "toolkit/colours.h"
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

void AskChoice(Context& ctx) {
  MessageState& m = ctx.message;
  ChoiceRequest& c = ctx.choice;
  FieldRequest& f = ctx.field;

  if (WaitOutMessage(ctx, 1)) {
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    m.shown &= ~1;
  }

  c.letters = UpperAscii(c.letters);
  std::string allowed = c.letters.size() > 1 ? c.letters.substr(1) : "";
  std::string prompt = c.question + " (";
  for (size_t i = 0; i < allowed.size(); ++i) {
    if (i > 0) prompt += "/";
    prompt.push_back(allowed[i]);
  }
  prompt += ") :";

  for (;;) {
    std::swap(m.help1, m.help2);
    PrintAtPos(ctx, 24, 1, RightJustified(prompt));
    f.mode = 1;
    f.row = 24;
    f.column = 75;
    f.type = 7;
    f.width = 1;
    f.max_length = 0;
    f.pad_format.clear();
    f.list_flag = 0;
    f.list_allowed = 0;
    m.list_allowed = 0;
    f.default_value = c.letters.substr(0, 1);
    FieldEntry(ctx);
    if (f.escape == 1) {
      if (c.escape_allowed == 1) return;
      continue;
    }
    if (f.answer.size() == 1 && allowed.find(f.answer[0]) != std::string::npos) {
      c.escape_allowed = 0;
      return;
    }
  }
}

}  // namespace morvan
