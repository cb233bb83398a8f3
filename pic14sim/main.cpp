// pic14sim: the command around runPic14sim.
#include "pic14sim.hpp"

int main(int argc, char** argv) {
  return pic14::runPic14sim(argc, argv);
}
