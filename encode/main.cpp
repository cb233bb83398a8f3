// encode: the command-line program around runEncode.
#include "encode.hpp"
#include "program.hpp"

namespace {
constexpr std::string_view kHelp =
    "Read a resolved listing (the output of resolve) and write the binary listing\n"
    "on standard output: one line per instruction with its decimal address and its\n"
    "14-bit word as binary digits, operand diagnostics before the line they concern,\n"
    "#CNF and #DAT lines copied, and \"0 END\" last. Lines end in CR LF.\n"
    "\n"
    "Exit status: 0 no diagnostic; 1 at least one diagnostic printed;\n"
    "2 usage, listing not found, read or write error.\n"
    "See encode(1).\n";
}  // namespace

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, {"encode", "LISTING", kHelp, pic14::runEncode});
}
