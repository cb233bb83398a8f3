// The device table: one row per part, with the unimplemented and shared data
// memory of each, checked as far as a compiler can check it.
#include "devices.hpp"

#include <algorithm>
#include <array>

#include "text.hpp"

namespace pic14 {
namespace {

// Unimplemented data memory up to each part's highest address, adjacent ranges
// joined. Parts with the same gaps share a list.
constexpr AddressRange kBadRam12F629[] = {
    {0x006, 0x009}, {0x00D, 0x00D}, {0x011, 0x018}, {0x01A, 0x01F}, {0x060, 0x07F}, {0x086, 0x089},
    {0x08D, 0x08D}, {0x08F, 0x08F}, {0x091, 0x094}, {0x097, 0x098}, {0x09E, 0x09F}};
constexpr AddressRange kBadRam12F675[] = {
    {0x006, 0x009}, {0x00D, 0x00D}, {0x011, 0x018}, {0x01A, 0x01D}, {0x060, 0x07F},
    {0x086, 0x089}, {0x08D, 0x08D}, {0x08F, 0x08F}, {0x091, 0x094}, {0x097, 0x098}};
constexpr AddressRange kBadRam12F683[] = {
    {0x006, 0x009}, {0x00D, 0x00D}, {0x016, 0x017}, {0x01B, 0x01D}, {0x086, 0x089},
    {0x08D, 0x08D}, {0x091, 0x091}, {0x093, 0x094}, {0x097, 0x098}, {0x0C0, 0x0EF}};
constexpr AddressRange kBadRam16F627A628[] = {
    {0x007, 0x009}, {0x00D, 0x00D}, {0x013, 0x014}, {0x01B, 0x01E}, {0x087, 0x089}, {0x08D, 0x08D},
    {0x08F, 0x091}, {0x093, 0x097}, {0x09E, 0x09E}, {0x105, 0x105}, {0x107, 0x109}, {0x10C, 0x11F},
    {0x150, 0x16F}, {0x185, 0x185}, {0x187, 0x189}, {0x18C, 0x1EF}};
constexpr AddressRange kBadRam16F648A[] = {
    {0x007, 0x009}, {0x00D, 0x00D}, {0x013, 0x014}, {0x01B, 0x01E}, {0x087, 0x089},
    {0x08D, 0x08D}, {0x08F, 0x091}, {0x093, 0x097}, {0x09E, 0x09E}, {0x105, 0x105},
    {0x107, 0x109}, {0x10C, 0x11F}, {0x185, 0x185}, {0x187, 0x189}, {0x18C, 0x1EF}};
constexpr AddressRange kBadRam16F690[] = {
    {0x008, 0x009}, {0x01B, 0x01B}, {0x088, 0x089}, {0x091, 0x091}, {0x09C, 0x09D}, {0x108, 0x109},
    {0x110, 0x114}, {0x117, 0x117}, {0x11C, 0x11D}, {0x188, 0x189}, {0x18E, 0x19C}, {0x19F, 0x1EF}};
constexpr AddressRange kBadRam16F84[] = {{0x007, 0x007}, {0x050, 0x07F}, {0x087, 0x087}};
// banks 2 and 3 of the 16F873A and 16F874A mirror banks 0 and 1 from 20 up
constexpr AddressRange kBadRam16F873A[] = {
    {0x008, 0x009}, {0x088, 0x089}, {0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09B}, {0x105, 0x105},
    {0x107, 0x109}, {0x110, 0x11F}, {0x185, 0x185}, {0x187, 0x189}, {0x18E, 0x19F}};
constexpr AddressRange kBadRam16F874A[] = {{0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09B},
                                           {0x105, 0x105}, {0x107, 0x109}, {0x110, 0x11F},
                                           {0x185, 0x185}, {0x187, 0x189}, {0x18E, 0x19F}};
constexpr AddressRange kBadRam16F876[] = {
    {0x008, 0x009}, {0x088, 0x089}, {0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09D},
    {0x105, 0x105}, {0x107, 0x109}, {0x185, 0x185}, {0x187, 0x189}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F876A[] = {
    {0x008, 0x009}, {0x088, 0x089}, {0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09B},
    {0x105, 0x105}, {0x107, 0x109}, {0x185, 0x185}, {0x187, 0x189}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F877[] = {{0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09D},
                                          {0x105, 0x105}, {0x107, 0x109}, {0x185, 0x185},
                                          {0x187, 0x189}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F877A[] = {{0x08F, 0x090}, {0x095, 0x097}, {0x09A, 0x09B},
                                           {0x105, 0x105}, {0x107, 0x109}, {0x185, 0x185},
                                           {0x187, 0x189}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F88[] = {
    {0x007, 0x009}, {0x01B, 0x01D}, {0x087, 0x089}, {0x091, 0x091}, {0x095, 0x097},
    {0x09A, 0x09A}, {0x107, 0x109}, {0x185, 0x185}, {0x187, 0x189}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F882[] = {
    {0x008, 0x008}, {0x088, 0x088}, {0x0C0, 0x0EF}, {0x110, 0x16F}, {0x18E, 0x1EF}};
constexpr AddressRange kBadRam16F883[] = {
    {0x008, 0x008}, {0x088, 0x088}, {0x110, 0x11F}, {0x18E, 0x1EF}};
constexpr AddressRange kBadRam16F884[] = {{0x110, 0x11F}, {0x18E, 0x1EF}};
constexpr AddressRange kBadRam16F886[] = {{0x008, 0x008}, {0x088, 0x088}, {0x18E, 0x18F}};
constexpr AddressRange kBadRam16F887[] = {{0x18E, 0x18F}};

// Shared RAM. The 16F84 and 16F84A map all their general RAM into both banks,
// the 12F629 and 12F675 too; the 16F873A and 16F874A have none that all four
// banks share: F0 to FF is RAM of its own there, and 170 to 17F mirrors 70 to 7F.
constexpr AddressRange kShared70To7F[] = {{0x70, 0x7F}};
constexpr AddressRange kShared0CTo4F[] = {{0x0C, 0x4F}};
constexpr AddressRange kShared20To5F[] = {{0x20, 0x5F}};
constexpr std::span<const AddressRange> kNoSharedRam{};

// clang-format off
constexpr std::array<Device, 22> kDevices{{
    // name, program words, EEPROM bytes, configuration words, banks, maxRam, badRam, sharedRam
    {"12F629",  1024, 128, 1, 2, 0x0DF, kBadRam12F629,     kShared20To5F},
    {"12F675",  1024, 128, 1, 2, 0x0DF, kBadRam12F675,     kShared20To5F},
    {"12F683",  2048, 256, 1, 2, 0x0FF, kBadRam12F683,     kShared70To7F},
    {"16F627A", 1024, 128, 1, 4, 0x1FF, kBadRam16F627A628, kShared70To7F},
    {"16F628",  2048, 128, 1, 4, 0x1FF, kBadRam16F627A628, kShared70To7F},
    {"16F628A", 2048, 128, 1, 4, 0x1FF, kBadRam16F627A628, kShared70To7F},
    {"16F648A", 4096, 256, 1, 4, 0x1FF, kBadRam16F648A,    kShared70To7F},
    {"16F690",  4096, 256, 1, 4, 0x1FF, kBadRam16F690,     kShared70To7F},
    {"16F84",   1024, 64,  1, 2, 0x0CF, kBadRam16F84,      kShared0CTo4F},
    {"16F84A",  1024, 64,  1, 2, 0x0CF, kBadRam16F84,      kShared0CTo4F},
    {"16F873A", 4096, 128, 1, 4, 0x1FF, kBadRam16F873A,    kNoSharedRam},
    {"16F874A", 4096, 128, 1, 4, 0x1FF, kBadRam16F874A,    kNoSharedRam},
    {"16F876",  8192, 256, 1, 4, 0x1FF, kBadRam16F876,     kShared70To7F},
    {"16F876A", 8192, 256, 1, 4, 0x1FF, kBadRam16F876A,    kShared70To7F},
    {"16F877",  8192, 256, 1, 4, 0x1FF, kBadRam16F877,     kShared70To7F},
    {"16F877A", 8192, 256, 1, 4, 0x1FF, kBadRam16F877A,    kShared70To7F},
    {"16F88",   4096, 256, 2, 4, 0x1FF, kBadRam16F88,      kShared70To7F},
    {"16F882",  2048, 128, 2, 4, 0x1FF, kBadRam16F882,     kShared70To7F},
    {"16F883",  4096, 256, 2, 4, 0x1FF, kBadRam16F883,     kShared70To7F},
    {"16F884",  4096, 256, 2, 4, 0x1FF, kBadRam16F884,     kShared70To7F},
    {"16F886",  8192, 256, 2, 4, 0x1FF, kBadRam16F886,     kShared70To7F},
    {"16F887",  8192, 256, 2, 4, 0x1FF, kBadRam16F887,     kShared70To7F},
}};
// clang-format on

constexpr std::string_view kDefaultDeviceName = "16F84A";

// The offsets that the core decodes the same in every bank.
constexpr std::array<std::uint16_t, 6> kCoreRegisterOffsets{0x00, 0x02, 0x03, 0x04, 0x0A, 0x0B};

// True when address lies in one of the ranges.
constexpr bool inRanges(std::span<const AddressRange> ranges, std::uint16_t address) {
  return std::any_of(ranges.begin(), ranges.end(), [address](const AddressRange& r) {
    return r.first <= address && address <= r.last;
  });
}

constexpr bool hasAddress(const Device& device, std::uint16_t address) {
  return address <= device.maxRam && !inRanges(device.badRam, address);
}

constexpr bool isCoreOffset(std::uint16_t offset) {
  return std::find(kCoreRegisterOffsets.begin(), kCoreRegisterOffsets.end(), offset % kBankSize) !=
         kCoreRegisterOffsets.end();
}

// The row of the part with this name, in any case.
constexpr const Device* rowNamed(std::string_view name) {
  for (const Device& device : kDevices)
    if (namesEqual(device.name, name)) return &device;
  return nullptr;
}

// What every row must satisfy for the bank check and the program memory check
// to be able to trust it.

constexpr bool namesAscend() {
  for (std::size_t i = 1; i < kDevices.size(); ++i)
    if (!(kDevices[i - 1].name < kDevices[i].name)) return false;
  return true;
}

constexpr bool rangesAscendWithin(std::span<const AddressRange> ranges, std::uint16_t last) {
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].first > ranges[i].last || ranges[i].last > last) return false;
    if (i > 0 && ranges[i - 1].last + 1 >= ranges[i].first) return false;  // overlap or adjacent
  }
  return true;
}

// A shared register and a core register must exist at its offset in every bank.
constexpr bool existsInEveryBank(const Device& device, std::uint16_t offset) {
  for (std::uint16_t bank = 0; bank < device.banks; ++bank)
    if (!hasAddress(device, static_cast<std::uint16_t>(bank * kBankSize + offset))) return false;
  return true;
}

constexpr bool rowIsSound(const Device& d) {
  const bool programFits = d.programWords >= 1024 && d.programWords <= 8192 &&
                           (d.programWords & (d.programWords - 1)) == 0;
  const bool memoryFits = (d.banks == 2 || d.banks == 4) && d.maxRam < d.banks * kBankSize &&
                          d.maxRam >= (d.banks - 1) * kBankSize;
  if (!programFits || !memoryFits || d.configWords < 1 || d.configWords > 2 || d.eepromBytes > 256)
    return false;
  if (!rangesAscendWithin(d.badRam, d.maxRam) || !rangesAscendWithin(d.sharedRam, kBankSize - 1))
    return false;
  for (std::uint16_t offset : kCoreRegisterOffsets)
    if (!existsInEveryBank(d, offset)) return false;
  for (const AddressRange& r : d.sharedRam)
    for (std::uint16_t offset = r.first; offset <= r.last; ++offset)
      if (isCoreOffset(offset) || !existsInEveryBank(d, offset)) return false;
  return true;
}

constexpr bool everyRowIsSound() {
  return std::all_of(kDevices.begin(), kDevices.end(), rowIsSound);
}

static_assert(namesAscend(), "rows in ascending order of name, so no name appears twice");
static_assert(everyRowIsSound());
static_assert(rowNamed(kDefaultDeviceName) != nullptr &&
                  rowNamed(kDefaultDeviceName)->programWords == 1024,
              "the default part's program memory is the 0 to 1023 of the binary listing");

// name without a leading PIC or P, in any case.
constexpr std::string_view withoutPartPrefix(std::string_view name) {
  for (std::string_view prefix : {std::string_view("PIC"), std::string_view("P")})
    if (name.size() > prefix.size() && namesEqual(name.substr(0, prefix.size()), prefix))
      return name.substr(prefix.size());
  return name;
}

}  // namespace

const Device& defaultDevice() {
  static constexpr const Device* kDefault = rowNamed(kDefaultDeviceName);
  return *kDefault;
}

std::span<const Device> knownDevices() {
  return kDevices;
}

std::string knownDeviceNames(std::string_view separator) {
  std::string names;
  for (const Device& device : kDevices) {
    if (!names.empty()) names += separator;
    names += device.name;
  }
  return names;
}

const Device* findDevice(std::string_view name) {
  return rowNamed(withoutPartPrefix(name));
}

bool hasDataAddress(const Device& device, std::uint16_t address) {
  return hasAddress(device, address);
}

bool isSameInEveryBank(const Device& device, std::uint16_t offset) {
  const auto inBank = static_cast<std::uint16_t>(offset % kBankSize);
  return isCoreOffset(inBank) || inRanges(device.sharedRam, inBank);
}

}  // namespace pic14

namespace pic14 {

const Register* registerAt(const Device& device, std::uint16_t address) {
  for (const Register& r : device.registers)
    for (std::uint16_t a : r.addresses)
      if (a == address) return &r;
  return nullptr;
}

const Register* findRegister(const Device& device, std::string_view name) {
  for (const Register& r : device.registers)
    if (namesEqual(r.name, name)) return &r;
  return nullptr;
}

std::span<const HeaderName> headerNames(const Device&) {
  // filled in with the registers' table
  return {};
}

}  // namespace pic14
