// The device table: finding a part by the names people write, the default
// part, the questions the bank check asks, and the registers, names and
// configuration fields that the other rooms look up.
#include "devices.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace pic14 {
namespace {

// One prefix, P or PIC, may stand before the name and case does not matter; what is left must be a
// complete part name. A second prefix, a blank or a missing letter makes the part unknown.
TEST(Devices, FindsAPartByEveryCommonSpelling) {
  struct Row {
    std::string_view written;
    std::string_view found;  // empty: unknown
  };
  // The last row passes an explicit length of 7, so the view includes the NUL after the name. It
  // has to count as a character, or the row would find the 16F84A.
  const Row rows[] = {
      {"16F877A", "16F877A"},
      {"16f877a", "16F877A"},
      {"p16f877a", "16F877A"},
      {"PIC16F877A", "16F877A"},
      {"Pic16F877a", "16F877A"},
      {"P16F84", "16F84"},
      {"12f629", "12F629"},
      {"16F88", "16F88"},
      {"16F882", "16F882"},
      {"16F877", "16F877"},  // not taken for 16F877A: names are whole
      {"16F877AB", ""},
      {"16F87", ""},
      {"16F", ""},
      {"", ""},
      {"P", ""},
      {"PIC", ""},
      {"PICPIC16F84A", ""},
      {"PP16F84A", ""},
      {"X16F84A", ""},
      {" 16F84A", ""},
      {"16F84A ", ""},
      {"18F452", ""},
      {std::string_view("16F84A\0", 7), ""},
  };
  for (const Row& r : rows) {
    const Device* device = findDevice(r.written);
    if (r.found.empty()) {
      // The name is read only when the check fails, and then device is not null.
      EXPECT_EQ(device, nullptr) << "'" << r.written << "' found " << device->name;
    } else {
      ASSERT_NE(device, nullptr) << "'" << r.written << "' not found";
      EXPECT_EQ(device->name, r.found) << r.written;
    }
  }
}

// Comparing addresses shows that the default is the table's own entry and not a copy of it.
TEST(Devices, DefaultIsThe16F84AWithTheListingsThousandWords) {
  const Device& device = defaultDevice();
  EXPECT_EQ(device.name, "16F84A");
  EXPECT_EQ(device.programWords, 1024);
  EXPECT_EQ(&device, findDevice("16F84A"));
}

// A part listed twice would fail here, since one name can't lead to two addresses. The joined
// string also fixes that knownDeviceNames keeps the order of the table.
TEST(Devices, EveryPartIsFoundByItsOwnNameAndListedOnce) {
  std::string expected;
  for (const Device& device : knownDevices()) {
    EXPECT_EQ(findDevice(device.name), &device) << device.name;
    expected += (expected.empty() ? "" : ", ") + std::string(device.name);
  }
  EXPECT_EQ(knownDeviceNames(", "), expected);
}

TEST(Devices, DataAddressesFollowMaxRamAndBadRam) {
  struct Row {
    std::string_view device;
    std::uint16_t address;
    bool exists;
  };
  // Most rows sit on an edge. 4F is the last RAM byte of the 16F84A and 50 is missing; CF and D0
  // are the same edge in bank 1. 1FF is the last address of the 16F877A, 200 is past it, and FFFF
  // shows that a far too large address is simply refused.
  const Row rows[] = {
      {"16F84A", 0x00, true},    {"16F84A", 0x07, false},   {"16F84A", 0x0C, true},
      {"16F84A", 0x4F, true},    {"16F84A", 0x50, false},   {"16F84A", 0x7F, false},
      {"16F84A", 0x86, true},    {"16F84A", 0x87, false},   {"16F84A", 0xCF, true},
      {"16F84A", 0xD0, false},   {"16F84A", 0x100, false},  {"16F877A", 0x1FF, true},
      {"16F877A", 0x200, false}, {"16F877A", 0x8F, false},  {"16F877A", 0x10D, true},
      {"16F877A", 0x18E, false}, {"16F877A", 0x190, true},  {"16F876A", 0x08, false},
      {"16F873A", 0x110, false}, {"16F873A", 0x120, true},  {"12F629", 0xE0, false},
      {"12F683", 0xF0, true},    {"12F683", 0xC0, false},   {"16F882", 0x170, true},
      {"16F882", 0x16F, false},  {"16F887", 0xFFFF, false},
  };
  for (const Row& r : rows) {
    const Device* device = findDevice(r.device);
    ASSERT_NE(device, nullptr) << r.device;
    EXPECT_EQ(hasDataAddress(*device, r.address), r.exists)
        << r.device << " address " << std::hex << r.address;
  }
}

TEST(Devices, SameRegisterInEveryBank) {
  struct Row {
    std::string_view device;
    std::uint16_t offset;
    bool same;
  };
  // The low 7 bits count, so 1F0 asks about offset 70 and 8C about 0C. An answer of true means an
  // access reaches the same register whatever bank is selected. On the 16F873A 70 and F0 both
  // exist but are separate bytes, so the answer is false.
  const Row rows[] = {
      // the core registers, on a part without shared RAM too
      {"16F873A", 0x00, true},  {"16F873A", 0x02, true},  {"16F873A", 0x03, true},
      {"16F873A", 0x04, true},  {"16F873A", 0x0A, true},  {"16F873A", 0x0B, true},
      {"16F873A", 0x01, false},  // TMR0 and OPTION_REG
      {"16F873A", 0x06, false},  // PORTB and TRISB
      {"16F873A", 0x70, false},  // F0 is RAM of its own
      {"16F877A", 0x83, true},   // bank bits ignored: STATUS
      {"16F877A", 0x86, false}, {"16F877A", 0x6F, false}, {"16F877A", 0x70, true},
      {"16F877A", 0x7F, true},  {"16F877A", 0xF5, true},  {"16F877A", 0x1F0, true},
      {"16F84A", 0x0C, true},   {"16F84A", 0x4F, true},   {"16F84A", 0x8C, true},
      {"16F84A", 0x50, false},  {"16F84A", 0x09, false},  // EEADR and EECON2
      {"12F675", 0x20, true},   {"12F675", 0x5F, true},   {"12F675", 0x60, false},
      {"12F683", 0x20, false},  {"12F683", 0x70, true},
  };
  for (const Row& r : rows) {
    const Device* device = findDevice(r.device);
    ASSERT_NE(device, nullptr) << r.device;
    EXPECT_EQ(isSameInEveryBank(*device, r.offset), r.same)
        << r.device << " offset " << std::hex << r.offset;
  }
}

// ASSERT_NE can't be used in a function that returns a value. The failure is recorded instead, and
// the default part keeps the returned reference valid so that the test can go on.
const Device& part(std::string_view name) {
  const Device* device = findDevice(name);
  EXPECT_NE(device, nullptr) << name;
  return device != nullptr ? *device : defaultDevice();
}

TEST(Devices, RegisterAtNamesMirrorsAndNothingElse) {
  struct Row {
    std::string_view device;
    std::uint16_t address;
    std::string_view name;  // empty: no register there
  };
  // Here the full address counts, unlike in isSameInEveryBank: 81 is OPTION_REG on the 16F84A, but
  // 181 is nothing. General RAM such as 20 has no register entry.
  const Row rows[] = {
      {"16F877A", 0x86, "TRISB"},     {"16F877A", 0x186, "TRISB"},  {"16F877A", 0x06, "PORTB"},
      {"16F877A", 0x106, "PORTB"},    {"16F877A", 0x183, "STATUS"}, {"16F877A", 0x10C, "EEDATA"},
      {"16F877A", 0x0C, "PIR1"},      {"16F877A", 0x20, ""},        {"16F877A", 0x8F, ""},
      {"16F84A", 0x81, "OPTION_REG"}, {"16F84A", 0x181, ""},        {"16F84A", 0x08, "EEDATA"},
      {"16C84", 0x88, "EECON1"},      {"16F819", 0x9F, "ADCON1"},   {"16F873", 0x08, ""},
      {"12F629", 0x05, "GPIO"},       {"16F887", 0x188, "ANSEL"},   {"16F887", 0x93, "SSPADD"},
  };
  for (const Row& r : rows) {
    const Register* found = registerAt(part(r.device), r.address);
    // No register is turned into an empty name, so one comparison serves both kinds of row and
    // never follows null.
    EXPECT_EQ(found == nullptr ? std::string_view() : found->name, r.name)
        << r.device << " " << std::hex << r.address;
  }
}

TEST(Devices, FindRegisterInAnyCaseWithItsResetValuesAndBits) {
  const Register* status = findRegister(part("16F877A"), "status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->powerOn, "00011xxx");
  EXPECT_EQ(status->otherReset, "000qquuu");
  // bits is indexed by bit number, while the reset strings begin with bit 7. RP0 is therefore
  // bits[5] but the third character of powerOn, a 0.
  EXPECT_EQ(status->bits[5], "RP0");
  EXPECT_EQ(status->bits[4], "NOT_TO");
  const Register* porta = findRegister(part("16F84A"), "PORTA");
  ASSERT_NE(porta, nullptr);
  EXPECT_EQ(porta->powerOn, "---xxxxx");  // RA7:5 do not exist: they read 0
  EXPECT_EQ(porta->bits[5], "");
  EXPECT_EQ(findRegister(part("16F84A"), "PORTC"), nullptr);
}

TEST(Devices, HeaderNamesAreSortedOnceEachWithTheHeadersValues) {
  for (const Device& d : knownDevices()) {
    const auto names = headerNames(d);
    ASSERT_FALSE(names.empty()) << d.name;
    // Strictly less rules out duplicates as well as wrong order.
    for (std::size_t i = 1; i < names.size(); ++i)
      EXPECT_LT(names[i - 1].name, names[i].name) << d.name << " " << names[i].name;
  }
  // The copy has an address of its own, yet must get the very same array, so the answer can't
  // depend on which Device object is passed.
  const Device copy = part("16F84A");
  EXPECT_EQ(headerNames(copy).data(), headerNames(part("16F84A")).data());
  struct Row {
    std::string_view device;
    std::string_view name;
    std::uint16_t value;
  };
  // One list mixes several kinds of value: register addresses, bit numbers, the destinations W and
  // F, and whole configuration words. T0IF and TMR0IF are two names for bit 2, and both have to be
  // present.
  const Row rows[] = {
      {"16F877A", "TRISB", 0x86},
      {"16F877A", "RP0", 5},
      {"16F877A", "T0IF", 2},
      {"16F877A", "TMR0IF", 2},
      {"16F877A", "W", 0},
      {"16F877A", "F", 1},
      {"16F877A", "_HS_OSC", 0x3FFE},
      {"16F877A", "_CONFIG", 0x2007},
      {"16F877A", "TMR1", 0x0E},
      {"16F887", "_CONFIG2", 0x2008},
      {"16F887", "_WRT_HALF", 0x39FF},
      {"16C84", "_PWRTE_ON", 0x3FFF},
  };
  for (const Row& r : rows) {
    const auto names = headerNames(part(r.device));
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const HeaderName& n) { return n.name == r.name; });
    // Ends the test before the end iterator could be followed.
    ASSERT_NE(found, names.end()) << r.device << " " << r.name;
    EXPECT_EQ(found->value, r.value) << r.device << " " << r.name;
  }
}

TEST(Devices, ConfigurationSymbolsAndWordsName) {
  const Device& d = part("16F877A");
  const auto hs = findConfigSymbol(d, "_hs_osc");
  ASSERT_TRUE(hs.has_value());
  EXPECT_EQ(hs->field->name, "FOSC");
  EXPECT_EQ(hs->value->name, "HS");
  // symbolWord leaves the bits outside the field at 1: HS has 10 in the two lowest bits, which
  // gives 3FFE.
  EXPECT_EQ(symbolWord(*hs->field, *hs->value), 0x3FFE);
  EXPECT_FALSE(findConfigSymbol(d, "_MCLRE_OFF").has_value());  // the 16F877A has no MCLRE
  const ConfigField* wdte = findConfigField(d, "wdte");
  ASSERT_NE(wdte, nullptr);
  // WDTE is bit 2. The last digit of 3F72 is 0010, so the bit is 0 and the value OFF; in 3FFF it
  // is 1.
  EXPECT_EQ(valueIn(*wdte, 0x3F72)->name, "OFF");
  EXPECT_EQ(valueIn(*wdte, 0x3FFF)->name, "ON");
  const ConfigField* cp877 = findConfigField(d, "CP");
  ASSERT_NE(cp877, nullptr);
  // Comparing pointers shows that both spellings lead to one value, not to two equal ones. The
  // lookup takes a whole name without the _CP_ prefix, so the two lines with nullptr must find
  // nothing.
  EXPECT_EQ(findConfigValue(*cp877, "on"), findConfigValue(*cp877, "ALL"));  // _CP_ALL
  EXPECT_EQ(findConfigValue(*cp877, "ON")->bits, 0);
  EXPECT_EQ(findConfigValue(*cp877, "_CP_ALL"), nullptr);
  EXPECT_EQ(findConfigValue(*cp877, "AL"), nullptr);
  // two bits of the 16F873's CP, apart in the word, and a word that is none of its values
  const ConfigField* cp = findConfigField(part("16F873"), "CP");
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->mask, 0x3030);
  // 1FDF & 3030 is 1010, the same 01 in both pairs, which is HALF. 3FDF & 3030 is 3010, where the
  // pairs disagree, so no value matches.
  EXPECT_EQ(valueIn(*cp, 0x1FDF)->name, "HALF");
  EXPECT_EQ(valueIn(*cp, 0x3FDF), nullptr);
}

}  // namespace
}  // namespace pic14
