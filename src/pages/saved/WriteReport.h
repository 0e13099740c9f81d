#pragma once

#include "LineFile.h"

namespace saved {

// The user hears of a list file the program could not write ("Unable to write to <path>"),
// once until a write to it succeeds again: every page change rewrites pages.dat, and a
// read-only file must not bring a box each time.
void reportWrite(const WriteResult &result);

} // namespace saved
