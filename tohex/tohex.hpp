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

/// The tohex program: HEX ends its lines in LF, as gpasm writes it here, and
/// a listing that cannot be opened is reported on standard error.
inline constexpr ProgramInfo kTohexProgram{
    .name = "tohex",
    .operand = "LISTING",
    .summary =
        "Read a binary listing (the output of encode) and write Intel HEX (INHX32) on\n"
        "standard output, as device programmers and simulators load it. #CNF and #DAT\n"
        "lines are passed over. A listing with an operand diagnostic, a bad word or\n"
        "address, an address given twice, a missing \"0 END\" or any other line is\n"
        "refused: one message per fault on standard error and no HEX at all.\n",
    .seeAlso = "tohex(1) and pic14asm-listings(5)",
    .run = runTohex,
    .outputLineEnd = LineEnd::Lf,
    .notFoundOnStdout = false,
    .statusOk = "HEX written",
    .statusFindings = "listing refused",
};

}  // namespace pic14
