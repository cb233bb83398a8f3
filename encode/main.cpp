// encode: the command-line program around runEncode.
#include "encode.hpp"
#include "program.hpp"

int main(int argc, char** argv) {
  return pic14::programMain(argc, argv, pic14::kEncodeProgram);
}
