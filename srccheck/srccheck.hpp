// The source checker: reports the lines that resolve drops without a message.
#pragma once

#include "program.hpp"

namespace pic14 {

/// Reads the source from io.input and writes the checker report: every line
/// that is neither blank nor a comment and whose first word is no mnemonic
/// and no directive, as read. Returns 1 when the report has an entry.
int runSrccheck(ProgramIo& io);

}  // namespace pic14
