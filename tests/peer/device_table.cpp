// Prints the device table for the peer tests, one line per part:
//   NAME program=WORDS eeprom=BYTES config=2007[,2008] banks=N maxram=HEX
//   badram=RANGES shared=RANGES missing=RANGES same=RANGES
// with RANGES as HEX-HEX,... or "-" for none. missing (the addresses of all
// banks that hasDataAddress refuses) and same (the offsets that
// isSameInEveryBank accepts) show what the queries answer, not only the rows.
#include <cstdio>
#include <string>

#include "devices.hpp"

namespace {

std::string hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

std::string rangeList(std::span<const pic14::AddressRange> ranges) {
  std::string list;
  for (const pic14::AddressRange& r : ranges) {
    if (!list.empty()) list += ',';
    list += hex(r.first) + '-' + hex(r.last);
  }
  return list.empty() ? "-" : list;
}

// The runs of 0 to end - 1 for which holds is true.
template <typename Predicate>
std::string rangesWhere(unsigned end, Predicate holds) {
  std::string list;
  for (unsigned at = 0; at < end;) {
    if (!holds(static_cast<std::uint16_t>(at))) {
      ++at;
      continue;
    }
    const unsigned first = at;
    while (at < end && holds(static_cast<std::uint16_t>(at))) ++at;
    if (!list.empty()) list += ',';
    list += hex(first) + '-' + hex(at - 1);
  }
  return list.empty() ? "-" : list;
}

}  // namespace

int main() {
  for (const pic14::Device& d : pic14::knownDevices()) {
    std::string config = hex(pic14::kConfigWordAddress);
    for (unsigned i = 1; i < d.configWords; ++i) config += ',' + hex(pic14::kConfigWordAddress + i);
    const std::string missing = rangesWhere(
        d.banks * pic14::kBankSize, [&d](std::uint16_t a) { return !pic14::hasDataAddress(d, a); });
    const std::string same = rangesWhere(
        pic14::kBankSize, [&d](std::uint16_t a) { return pic14::isSameInEveryBank(d, a); });
    std::printf(
        "%.*s program=%u eeprom=%u config=%s banks=%u maxram=%s badram=%s shared=%s missing=%s "
        "same=%s\n",
        static_cast<int>(d.name.size()), d.name.data(), unsigned{d.programWords},
        unsigned{d.eepromBytes}, config.c_str(), unsigned{d.banks}, hex(d.maxRam).c_str(),
        rangeList(d.badRam).c_str(), rangeList(d.sharedRam).c_str(), missing.c_str(), same.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
