// The first pass: reads an assembly source, assigns addresses, collects
// labels and defined names, and writes the resolved listing.
#pragma once

#include "program.hpp"

namespace pic14 {

/// Reads the source from io.input and writes the resolved listing to io.out.
/// Returns 0; a failed write ends the run early (the frame reports it).
int runResolve(ProgramIo& io);

}  // namespace pic14
