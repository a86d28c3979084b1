/*
 * Treats a string as numbered records: one starts at (number - 1) * length, so record 3 of 72
 * bytes starts at byte 144.
 */
#include "designs/random_records.h"

namespace morvan {

std::string RecordAt(std::string_view file, int number, size_t length) {
  const size_t at = static_cast<size_t>(number - 1) * length;
  // substr throws when the start lies past the end, hence the test.
  std::string r(at < file.size() ? file.substr(at, length) : std::string_view());
  r.resize(length, '\0');
  return r;
}

void PutRecordAt(std::string& file, int number, size_t length, std::string_view record) {
  const size_t at = static_cast<size_t>(number - 1) * length;
  if (file.size() < at + length) file.resize(at + length, '\0');
  std::string r(record.substr(0, length));
  r.resize(length, '\0');
  file.replace(at, length, r);
}

}  // namespace morvan
