#include "statements/screen_fields.h"

#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"

namespace morvan {

namespace {
FieldRequest& Request(Context& ctx, int mode, int row, int col, int type, int width,
                      const std::string& text) {
  FieldRequest& f = ctx.field;
  f = FieldRequest{};
  f.mode = mode;
  f.row = row;
  f.column = col;
  f.type = type;
  f.width = width;
  f.default_value = text;
  return f;
}
}  // namespace

void ShowField(Context& ctx, int row, int col, int type, int width, const std::string& text) {
  Request(ctx, 2, row, col, type, width, text);
  FieldEntry(ctx);
}

void BlankField(Context& ctx, int row, int col, int width) {
  Request(ctx, 3, row, col, 1, width, "");
  FieldEntry(ctx);
}

const FieldRequest& EditField(Context& ctx, int row, int col, int type, int width,
                              const std::string& value, const std::string& help, bool list_key) {
  FieldRequest& f = Request(ctx, 1, row, col, type, width, value);
  f.list_flag = list_key ? 1 : 0;
  ctx.message.help1 = help;
  FieldEntry(ctx);
  return f;
}

void ShowLine25(Context& ctx, const std::string& text) {
  ShowMessageLines(ctx, "", text);
}

void ShowTimedLine25(Context& ctx, const std::string& text) {
  ctx.message.timed = 1;
  ShowLine25(ctx, text);
}

}  // namespace morvan
