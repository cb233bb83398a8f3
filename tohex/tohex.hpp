// Converts a binary listing into Intel HEX (INHX32) for programmers and
// simulators, refusing any listing that would not give a true device image.
#pragma once

#include "program.hpp"

namespace pic14 {

/// Highest program-word address of a mid-range device.
inline constexpr long kLastWordAddress = 8191;

/// Reads the binary listing from io.input; writes the HEX to io.out, or,
/// when any line is refused, one message per fault to io.err and no HEX.
/// Returns 1 when the listing was refused.
int runTohex(ProgramIo& io);

}  // namespace pic14
