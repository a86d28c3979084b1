#pragma once
// Day numbers: a count of days in which 1 January 1900 is 694024 and
// 25 September 2737 is 999999, the last day the system keeps; 0 is no date.

namespace morvan {

double DayNumber(int day, int month, int year);
// The date of a day number; all three 0 for a number that is no date
// (not above 0, not finite, or above 10^9).
void DateFromDayNumber(double day_number, int& day, int& month, int& year);

}  // namespace morvan
