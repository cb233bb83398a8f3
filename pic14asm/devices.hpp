// The PIC parts a source can be assembled for: the memory, configuration words
// and EEPROM of each, found by name, and the questions the bank check asks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pic14 {

/// A range of data memory addresses, both ends included.
struct AddressRange {
  std::uint16_t first;
  std::uint16_t last;
};

/// One part: what it has of program memory, EEPROM, configuration words and data memory.
struct Device {
  std::string_view name;                    ///< as the part is marked, "16F877A"
  std::uint16_t programWords;               ///< program memory, from address 0
  std::uint16_t eepromBytes;                ///< data EEPROM, 0 where the part has none
  std::uint8_t configWords;                 ///< 1: only 2007; 2: 2007 and 2008
  std::uint8_t banks;                       ///< data memory banks of 128 bytes: 2 or 4
  std::uint16_t maxRam;                     ///< highest data memory address
  std::span<const AddressRange> badRam;     ///< addresses up to maxRam that the part lacks
  std::span<const AddressRange> sharedRam;  ///< general RAM that every bank maps to the same
                                            ///< register, as addresses in bank 0
};

/// Bytes in one data memory bank; a register operand's low 7 bits are the offset in it.
inline constexpr std::uint16_t kBankSize = 128;

/// Address of the first configuration word; a second one, where a part has it, follows.
inline constexpr std::uint16_t kConfigWordAddress = 0x2007;

/// The part assembled for when none is named: the 16F84A, whose 1K words are the
/// addresses 0 to 1023 that the binary listing allows.
const Device& defaultDevice();

/// Every known part, in ascending order of name.
std::span<const Device> knownDevices();

/// The names of the known parts in ascending order, separated by separator.
std::string knownDeviceNames(std::string_view separator);

/// The part that name names, in any case and with or without a leading P or PIC
/// ("16F877A", "16f877a", "p16f877a", "PIC16F877A"); null for an unknown name.
const Device* findDevice(std::string_view name);

/// True when the part has a register at this data memory address (all bank bits
/// included): not above maxRam and not in badRam.
bool hasDataAddress(const Device& device, std::uint16_t address);

/// True for the offsets of INDF, PCL, STATUS, FSR, PCLATH and INTCON (00, 02, 03,
/// 04, 0A, 0B; bits above 6 are ignored), which the mid-range core maps into every
/// bank of every part.
bool isCoreRegister(std::uint16_t offset);

/// True when this offset in a bank (bits above 6 are ignored, so 83 asks about 03)
/// names the same register in every bank of the part: a core register or shared RAM.
bool isSameInEveryBank(const Device& device, std::uint16_t offset);

}  // namespace pic14
