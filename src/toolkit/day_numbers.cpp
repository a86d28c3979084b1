#include "toolkit/day_numbers.h"

#include <cmath>

namespace morvan {

double DayNumber(int day, int month, int year) {
  double y = year, m = month;
  if (month > 2) {
    m = month + 1;
  } else {
    y = year - 1;
    m = month + 13;
  }
  return std::floor(365.25 * y) - std::floor(y / 100) + std::floor(y / 400) +
         std::floor(30.6001 * m) + day;
}

void DateFromDayNumber(double day_number, int& day, int& month, int& year) {
  day = month = year = 0;
  if (!std::isfinite(day_number) || day_number <= 0 || day_number > 1e9) return;
  double n = std::floor(day_number);
  // Day numbers grow by one a day without gaps, so the date is found by
  // locating the year, then the month, from an estimate.
  int y = static_cast<int>(n / 365.2425);
  while (DayNumber(1, 1, y) > n) --y;
  while (DayNumber(1, 1, y + 1) <= n) ++y;
  int m = 12;
  while (m > 1 && DayNumber(1, m, y) > n) --m;
  day = static_cast<int>(n - DayNumber(1, m, y)) + 1;
  month = m;
  year = y;
}

}  // namespace morvan
