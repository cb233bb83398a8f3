// srccheck: the command-line program around runSrccheck.
#include "program.hpp"
#include "srccheck.hpp"

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, pic14::kSrccheckProgram);
}
