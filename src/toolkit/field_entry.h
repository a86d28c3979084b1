#pragma once
// FieldEntry (edit, display or blank a field per the field request) and
// AskChoice (one-letter questions on row 24).

#include "toolkit/context.h"

namespace morvan {

void FieldEntry(Context& ctx);
void AskChoice(Context& ctx);

// Day numbers: 0 = no date; 999999 = 25 September 2737.
double DayNumber(int day, int month, int year);
void DateFromDayNumber(double day_number, int& day, int& month, int& year);

}  // namespace morvan
