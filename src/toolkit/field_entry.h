#pragma once
// FieldEntry (edit, display or blank a field as its request describes) and
// AskChoice (one-letter questions on row 24).

#include "toolkit/field_request.h"

namespace morvan {

struct Context;

FieldResult FieldEntry(Context& ctx, const FieldRequest& request);
// The answer is one of the allowed letters, or the default after Escape
// (when the question allows it; the result then says so).
FieldResult AskChoice(Context& ctx, const ChoiceRequest& choice);

}  // namespace morvan
