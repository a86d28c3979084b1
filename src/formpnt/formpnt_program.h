#pragma once
// The FORMPNT program: its start-up description and first screen.

#include "shell/start_up.h"

namespace morvan::formpnt {

const ProgramSpec& Spec();

}  // namespace morvan::formpnt
