// Prints the device table for the peer tests. Without an argument, one line
// per part:
//   NAME program=WORDS eeprom=BYTES config=2007[,2008] start=WORD[,WORD] banks=N maxram=HEX
//   badram=RANGES shared=RANGES missing=RANGES same=RANGES
// with RANGES as HEX-HEX,... or "-" for none. missing (the addresses of all
// banks that hasDataAddress refuses) and same (the offsets that
// isSameInEveryBank accepts) show what the queries answer, not only the rows.
// "registers": PART NAME HEX,HEX POWERON OTHER BIT0,...,BIT7 (- for no name),
// with registerAt asked at each address as well;
// "config": PART FIELD WORD MASK VALUE=BITS=SYMBOL|SYMBOL ...;
// "names": PART NAME HEX, what headerNames answers.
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

std::string text(std::string_view view) {
  return std::string(view);
}

void printRegisters(const pic14::Device& d) {
  for (const pic14::Register& r : d.registers) {
    std::string addresses;
    for (std::uint16_t a : r.addresses) {
      if (!addresses.empty()) addresses += ',';
      addresses += hex(a);
      if (pic14::registerAt(d, a) != &r) addresses += "!";  // registerAt disagrees
    }
    std::string bits;
    for (std::string_view bit : r.bits)
      bits += (bits.empty() ? "" : ",") + (bit.empty() ? "-" : text(bit));
    const bool found = pic14::findRegister(d, r.name) == &r;
    std::printf("%s %s%s %s %s %s %s\n", text(d.name).c_str(), text(r.name).c_str(),
                found ? "" : "!", addresses.c_str(), text(r.powerOn).c_str(),
                text(r.otherReset).c_str(), bits.c_str());
  }
}

void printConfig(const pic14::Device& d) {
  for (const pic14::ConfigField& f : d.configFields) {
    std::string values;
    for (const pic14::ConfigValue& v : f.values) {
      values += ' ' + text(v.name) + '=' + hex(v.bits) + '=';
      for (std::size_t i = 0; i < v.symbols.size(); ++i)
        values += (i ? "|" : "") + text(v.symbols[i]);
    }
    std::printf("%s %s %u %s%s\n", text(d.name).c_str(), text(f.name).c_str(), unsigned{f.word},
                hex(f.mask).c_str(), values.c_str());
  }
}

void printNames(const pic14::Device& d) {
  for (const pic14::HeaderName& n : pic14::headerNames(d))
    std::printf("%s %s %s\n", text(d.name).c_str(), text(n.name).c_str(), hex(n.value).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (!mode.empty()) {
    for (const pic14::Device& d : pic14::knownDevices()) {
      if (mode == "registers")
        printRegisters(d);
      else if (mode == "config")
        printConfig(d);
      else if (mode == "names")
        printNames(d);
      else
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  for (const pic14::Device& d : pic14::knownDevices()) {
    std::string config = hex(pic14::kConfigWordAddress);
    std::string start = hex(d.configStart[0]);
    for (unsigned i = 1; i < d.configWords; ++i) {
      config += ',' + hex(pic14::kConfigWordAddress + i);
      start += ',' + hex(d.configStart[i]);
    }
    const std::string missing = rangesWhere(
        d.banks * pic14::kBankSize, [&d](std::uint16_t a) { return !pic14::hasDataAddress(d, a); });
    const std::string same = rangesWhere(
        pic14::kBankSize, [&d](std::uint16_t a) { return pic14::isSameInEveryBank(d, a); });
    std::printf(
        "%.*s program=%u eeprom=%u config=%s start=%s banks=%u maxram=%s badram=%s shared=%s "
        "missing=%s same=%s\n",
        static_cast<int>(d.name.size()), d.name.data(), unsigned{d.programWords},
        unsigned{d.eepromBytes}, config.c_str(), start.c_str(), unsigned{d.banks},
        hex(d.maxRam).c_str(), rangeList(d.badRam).c_str(), rangeList(d.sharedRam).c_str(),
        missing.c_str(), same.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
