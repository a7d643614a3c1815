#pragma once
#include <iosfwd>

#include "game/sim/SimOptions.h"

// Runs a scene headless on the virtual clock and writes its log to `out`. The same options always
// produce byte-identical output.
int RunSim(const SimOptions& options, std::ostream& out);
