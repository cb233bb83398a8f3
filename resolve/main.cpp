// resolve: the command-line program around runResolve.
#include "program.hpp"
#include "resolve.hpp"

namespace {
constexpr std::string_view kHelp =
    "Read an assembly source for the mid-range PIC and write the resolved listing\n"
    "on standard output: #CNF and #DAT lines, labels, defined names, then one line\n"
    "per instruction with its address and its names replaced. Lines end in CR LF.\n"
    "\n"
    "Exit status: 0 done; 2 usage, source not found, read or write error.\n"
    "See resolve(1) and pic14asm(5).\n";
}  // namespace

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, {"resolve", "SOURCE", kHelp, pic14::runResolve});
}
