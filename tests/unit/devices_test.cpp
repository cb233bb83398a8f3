// The device table: finding a part by the names people write, the default
// part, and the questions the bank check asks.
#include "devices.hpp"

#include <gtest/gtest.h>

namespace pic14 {
namespace {

TEST(Devices, FindsAPartByEveryCommonSpelling) {
  struct Row {
    std::string_view written;
    std::string_view found;  // empty: unknown
  };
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
      EXPECT_EQ(device, nullptr) << "'" << r.written << "' found " << device->name;
    } else {
      ASSERT_NE(device, nullptr) << "'" << r.written << "' not found";
      EXPECT_EQ(device->name, r.found) << r.written;
    }
  }
}

TEST(Devices, DefaultIsThe16F84AWithTheListingsThousandWords) {
  const Device& device = defaultDevice();
  EXPECT_EQ(device.name, "16F84A");
  EXPECT_EQ(device.programWords, 1024);
  EXPECT_EQ(&device, findDevice("16F84A"));
}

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

}  // namespace
}  // namespace pic14
