// srccheck: the command-line program around runSrccheck.
#include "program.hpp"
#include "srccheck.hpp"

namespace {
constexpr std::string_view kHelp =
    "Read an assembly source and write, as read, every line that resolve would\n"
    "drop without a message: lines that are neither blank nor comments and whose\n"
    "first word is none of the 35 mnemonics and none of #LBL, #DEF, #ORG, #CNF,\n"
    "#DAT. Lines end in CR LF; a line with its own line end is followed by an\n"
    "empty line.\n"
    "\n"
    "Exit status: 0 nothing reported; 1 at least one line reported;\n"
    "2 usage, source not found, read or write error.\n"
    "See srccheck(1).\n";
}  // namespace

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, {"srccheck", "SOURCE", kHelp, pic14::runSrccheck});
}
