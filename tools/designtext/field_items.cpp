/*
 * Reads the items a field line begins with through an ItemReader. A problem is reported to the
 * reader and the value is still returned, so one pass can report several of them. The type has to
 * be read before the width, since the width assumed when none is given depends on it.
 */
#include "tools/designtext/field_items.h"

#include <set>

#include "tools/designtext/item_checks.h"

namespace morvan::designtext {

namespace {

constexpr size_t kFieldNameWidth = 10;
constexpr size_t kFieldDescriptionWidth = 25;

}  // namespace

bool IsFieldType(const std::string& type) {
  static const std::set<std::string> codes{"AN", "NA", "AO", "NU", "DA", "CA", "MO", "LG"};
  return codes.count(type) != 0;
}

std::string ReadFieldName(ItemReader& r) {
  std::string name = r.Required("the field name");
  if (auto problem = NameProblem("field name", name, kFieldNameWidth); !problem.empty())
    r.Error(problem);
  return name;
}

std::string ReadFieldDescription(ItemReader& r) {
  std::string description = r.Next().value_or("");
  if (description.size() > kFieldDescriptionWidth)
    r.Error("the description is longer than 25 characters");
  return description;
}

std::string ReadFieldType(ItemReader& r) {
  std::string type = r.Named("type").value_or("");
  if (!IsFieldType(type))
    r.Error(type.empty() ? "a field needs type= (AN NA AO NU DA CA MO LG)"
                         : "type '" + type + "' is not one of AN NA AO NU DA CA MO LG");
  return type;
}

int ReadFieldWidth(ItemReader& r, const std::string& type) {
  // DA gives 8 and LG gives 1 as the left-out width; 0 marks the types that must state width=. For
  // AN without width= the error is reported and the default passed on is 1.
  const long fixed = type == "DA" ? 8 : type == "LG" ? 1 : 0;
  if (!fixed && !r.Has("width")) r.Error("a field of type " + type + " needs width=");
  return static_cast<int>(r.Number("width", 1, 255, fixed ? fixed : 1));
}

}  // namespace morvan::designtext
