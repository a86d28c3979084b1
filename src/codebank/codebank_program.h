#pragma once
// The CODEBANK program: its start-up description and first screen.

#include "shell/start_up.h"

namespace morvan::codebank {

const ProgramSpec& Spec();

}  // namespace morvan::codebank
