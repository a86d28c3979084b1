#include "tools/designtext/cross_checks.h"

namespace morvan::designtext {

void CrossCheck(const std::vector<CheckedFile>& files, Diagnostics& diag) {}

}  // namespace morvan::designtext
