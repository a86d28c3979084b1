#pragma once
// The RPTPROC program: its start-up description and first screen.

#include "shell/start_up.h"

namespace morvan::rptproc {

const ProgramSpec& Spec();

}  // namespace morvan::rptproc
