// The PIC parts a source can be assembled for: the memory, configuration words
// and EEPROM of each, their special function registers with their bits and
// reset values, their configuration fields, found by name, and the questions
// the bank check asks. The front end, the simulator and the importer read them
// here and nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pic14 {

/// A range of data memory addresses, both ends included.
struct AddressRange {
  std::uint16_t first;
  std::uint16_t last;
};

/// One special function register of a part, as its data sheet gives it.
struct Register {
  std::string_view name;                     ///< as the data sheet spells it: "TRISB"
  std::span<const std::uint16_t> addresses;  ///< every data address it appears at, ascending
  /// Value on power-on reset, bit 7 first, one character a bit as in the data
  /// sheets' register tables: '0', '1', 'x' unknown, '-' not implemented (reads 0).
  std::string_view powerOn;
  /// Value after any other reset (MCLR, watchdog): the same characters, with
  /// 'u' unchanged and 'q' set by the kind of reset.
  std::string_view otherReset;
  /// Each bit's name, bit 0 first; empty where the bit has none or is not implemented.
  /// A name the data sheet writes with a bar over it (active low) is spelt with
  /// NOT_, as the part's header spells it ("NOT_TO"); the header's second names
  /// of a bit ("T0IF" beside "TMR0IF") are among the part's otherNames.
  std::array<std::string_view, 8> bits;
};

/// One value of a configuration field: its name and symbols, and its bits.
struct ConfigValue {
  std::string_view name;                      ///< "HS", "OFF", "ALL"
  std::uint16_t bits;                         ///< the field's bits for it, in place in the word
  std::span<const std::string_view> symbols;  ///< what MPASM/gpasm sources write: "_HS_OSC"
};

/// One field of a configuration word.
struct ConfigField {
  std::string_view name;         ///< "FOSC", "WDTE", "CP"
  std::uint8_t word;             ///< 0: the word at 2007; 1: the one at 2008
  std::uint16_t mask;            ///< the field's bits in the word
  std::string_view description;  ///< what it chooses: "oscillator"
  std::span<const ConfigValue> values;
};

/// A name that a part's standard header defines beside its registers, bits and
/// configuration symbols ("W", "F", a second name of a bit), with its value.
struct HeaderName {
  std::string_view name;
  std::uint16_t value;
};

/// One part: what it has of program memory, EEPROM, configuration words and data memory.
struct Device {
  std::string_view name;                     ///< as the part is marked, "16F877A"
  std::uint16_t programWords;                ///< program memory, from address 0
  std::uint16_t eepromBytes;                 ///< data EEPROM, 0 where the part has none
  std::uint8_t configWords;                  ///< 1: only 2007; 2: 2007 and 2008
  std::uint8_t banks;                        ///< data memory banks of 128 bytes: 2 or 4
  std::uint16_t maxRam;                      ///< highest data memory address
  std::span<const AddressRange> badRam;      ///< addresses up to maxRam that the part lacks
  std::span<const AddressRange> sharedRam;   ///< general RAM that every bank maps to the same
                                             ///< register, as addresses in bank 0
  std::span<const Register> registers = {};  ///< special function registers, by first address
  std::span<const ConfigField> configFields = {};
  std::span<const HeaderName> otherNames = {};  ///< the header's other names
  /// The configuration words before a source sets fields of them by name: all
  /// ones but for the bits the part does not implement, which read as 0 (the
  /// 12F629 and 12F675 have none at 11:9, beside their calibration bits 13:12).
  std::array<std::uint16_t, 2> configStart = {0x3FFF, 0x3FFF};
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

/// The special function register at this data address (all bank bits
/// included, a mirror too); null where there is none.
const Register* registerAt(const Device& device, std::uint16_t address);

/// What a register is for, in a few words: "port B direction (1 input, 0 output)".
std::string_view registerPurpose(const Register& r);

/// The special function register of this name, in any case; null for none.
const Register* findRegister(const Device& device, std::string_view name);

/// The word that a configuration symbol of this value stands for: 3FFF with the
/// field's bits set to the value's, as the part's header gives it.
std::uint16_t symbolWord(const ConfigField& field, const ConfigValue& value);

/// The value that a configuration word holds in this field; null where its
/// bits are none of the field's values.
const ConfigValue* valueIn(const ConfigField& field, std::uint16_t word);

/// The configuration field of this name ("FOSC", "wdte"), in any case; null for none.
const ConfigField* findConfigField(const Device& device, std::string_view name);

/// The value of a field by the name `config FIELD=VALUE` writes ("HS"), or by
/// the rest of one of its symbols after _FIELD_ ("ALL" for _CP_ALL), in any
/// case; null for none.
const ConfigValue* findConfigValue(const ConfigField& field, std::string_view name);

/// A configuration field and one of its values.
struct ConfigChoice {
  const ConfigField* field;  ///< never null
  const ConfigValue* value;  ///< never null, one of field->values
};

/// The field and value that a symbol of MPASM/gpasm sources names ("_HS_OSC",
/// "_wdt_off"), in any case; nothing for a symbol the part does not have.
std::optional<ConfigChoice> findConfigSymbol(const Device& device, std::string_view symbol);

/// Every name the part's standard header defines, with its value: registers
/// (at their first address), bits (their numbers), configuration symbols
/// (their words), and the other names. Sorted by name, each name once.
std::span<const HeaderName> headerNames(const Device& device);

}  // namespace pic14
