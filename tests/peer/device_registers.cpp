// Prints the special function registers of every part for the simulator's
// peer tests, one line per register:
//   PART NAME ADDRESS[,ADDRESS...] POWER-ON
// with the addresses in hex and the power-on value in the data sheets'
// notation, bit 7 first ("---1 1111" written without the blank).
#include <cstdio>
#include <string>

#include "devices.hpp"

int main() {
  for (const pic14::Device& d : pic14::knownDevices()) {
    for (const pic14::Register& r : d.registers) {
      std::string addresses;
      for (const std::uint16_t a : r.addresses) {
        char text[8];
        std::snprintf(text, sizeof text, "%s%X", addresses.empty() ? "" : ",", unsigned{a});
        addresses += text;
      }
      std::printf("%.*s %.*s %s %.*s\n", static_cast<int>(d.name.size()), d.name.data(),
                  static_cast<int>(r.name.size()), r.name.data(), addresses.c_str(),
                  static_cast<int>(r.powerOn.size()), r.powerOn.data());
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
