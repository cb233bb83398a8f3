// tohex: the command-line program around runTohex.
#include "program.hpp"
#include "tohex.hpp"

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, pic14::kTohexProgram);
}
