// resolve: the command-line program around runResolve.
#include "program.hpp"
#include "resolve.hpp"

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, pic14::kResolveProgram);
}
