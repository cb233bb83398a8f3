// The source checker: reports the lines that resolve drops without a message.
#pragma once

#include "program.hpp"

namespace pic14 {

/// Reads the source from io.input and writes the checker report: every line
/// that is neither blank nor a comment and whose first word is no mnemonic
/// and no directive, as read. Returns 1 when the report has an entry.
int runSrccheck(ProgramIo& io);

/// The srccheck program.
inline constexpr ProgramInfo kSrccheckProgram{
    .name = "srccheck",
    .operand = "SOURCE",
    .summary =
        "Read an assembly source and write, as read, every line that resolve would\n"
        "drop without a message: lines that are neither blank nor comments and whose\n"
        "first word is none of the 35 mnemonics and none of #LBL, #DEF, #ORG, #CNF,\n"
        "#DAT. Lines end in CR LF; a line with its own line end is followed by an\n"
        "empty line.\n",
    .seeAlso = "srccheck(1)",
    .run = runSrccheck,
    .statusOk = "nothing reported",
    .statusFindings = "at least one line reported",
};

}  // namespace pic14
