#pragma once
// The RPTMAKE program: its start-up description and first screen.

#include "shell/start_up.h"

namespace morvan::rptmake {

const ProgramSpec& Spec();

}  // namespace morvan::rptmake
