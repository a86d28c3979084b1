#pragma once
// The items a field record begins with in the dictionary, the field file and
// the report definition, read in the order they stand on the line: a field
// name of up to 10 characters, a description of up to 25, type= and width=
// (a date is 8 wide and a logical 1 unless width= says otherwise).

#include <string>

#include "tools/designtext/text_form.h"

namespace morvan::designtext {

// One of AN NA AO NU DA CA MO LG.
bool IsFieldType(const std::string& type);

std::string ReadFieldName(ItemReader& r);
std::string ReadFieldDescription(ItemReader& r);
std::string ReadFieldType(ItemReader& r);
int ReadFieldWidth(ItemReader& r, const std::string& type);

}  // namespace morvan::designtext
