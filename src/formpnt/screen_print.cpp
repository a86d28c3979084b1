/*
 * Hands the print of a definition to RunDefinitionPrint, arguments unchanged.
 */
#include "formpnt/screen_print.h"

#include "formpnt/definition_print.h"

namespace morvan::formpnt {

void PrintScreenDefinition(FormpntState& state, bool from_editor) {
  RunDefinitionPrint(state, from_editor);
}

}  // namespace morvan::formpnt
