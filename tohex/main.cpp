// tohex: the command-line program around runTohex.
#include "program.hpp"
#include "tohex.hpp"

namespace {
constexpr std::string_view kHelp =
    "Read a binary listing (the output of encode) and write Intel HEX (INHX32) on\n"
    "standard output, as device programmers and simulators load it. #CNF and #DAT\n"
    "lines are passed over. A listing with an operand diagnostic, a bad word or\n"
    "address, an address given twice, a missing \"0 END\" or any other line is\n"
    "refused: one message per fault on standard error and no HEX at all.\n"
    "\n"
    "Exit status: 0 HEX written; 1 listing refused;\n"
    "2 usage, listing not found, read or write error.\n"
    "See tohex(1).\n";
}  // namespace

int main(int argc, char** argv) {
  pic14::ProgramInfo info{"tohex", "LISTING", kHelp, pic14::runTohex};
  info.outputLineEnd = pic14::LineEnd::Lf;
  info.notFoundOnStdout = false;
  return pic14::programMain(argc, argv, info);
}
