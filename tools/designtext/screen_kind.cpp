#include "tools/designtext/kinds.h"

namespace morvan::designtext {

std::unique_ptr<FileKind> MakeScreenKind() {
  return MakeLinesKind("screen");
}

}  // namespace morvan::designtext
