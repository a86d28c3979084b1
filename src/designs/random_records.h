#pragma once
// Random files of fixed-length records numbered from 1 (the .FD and .RD
// files), handled as their whole contents, bytes only.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvan {

// Record `number` (from 1) of the file; the bytes past the end of the file
// read as NUL, as a random read gives them.
std::string RecordAt(std::string_view file, int number, size_t length);
// Puts the record, cut or NUL-padded to length, in its place; the file
// grows with NUL bytes as needed.
void PutRecordAt(std::string& file, int number, size_t length, std::string_view record);

}  // namespace morvan
