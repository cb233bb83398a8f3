// pic14asm: the command around runPic14asm.
#include "assembler.hpp"

int main(int argc, char** argv) {
  return pic14::runPic14asm(argc, argv);
}
