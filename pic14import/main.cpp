// pic14import: the command around runPic14import.
#include "pic14import.hpp"

int main(int argc, char** argv) {
  return pic14::runPic14import(argc, argv);
}
