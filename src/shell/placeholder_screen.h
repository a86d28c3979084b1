#pragma once
// A first screen for a program whose own screens are not there yet: the
// standard header with the title, the clock running, Escape leaves.

#include <string>

#include "toolkit/context.h"

namespace morvan {

void PlaceholderFirstScreen(Context& ctx, const std::string& title, int title_row);

}  // namespace morvan
