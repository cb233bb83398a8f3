// What a part's pins and timed peripherals are, for running a program on it:
// the ports and their pins, which pins the analog peripherals take and how
// their registers choose them, the external interrupt and change pins, the
// time of an EEPROM write and the watchdog's period.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "devices.hpp"

namespace pic14 {

/// One I/O port: its data and direction registers, by the part's names, and
/// the pins it has.
struct PortFacts {
  std::string_view name;       ///< "PORTA", "GPIO"
  std::string_view tris;       ///< "TRISA", "TRISIO"
  std::uint8_t pins;           ///< the bits that are pins
  std::string_view pinPrefix;  ///< "RA", "GP": pin names are the prefix and the bit
  std::uint8_t inputOnly = 0;  ///< pins that share MCLR and cannot drive: GP3, RA5
};

/// One pin: a port (index into the part's ports) and a bit.
struct PinRef {
  std::uint8_t port;
  std::uint8_t bit;
};

/// How a register's field chooses the analog pins. With no table the field's
/// bits are the channels themselves (ANSEL: bit n set makes channel n analog);
/// with one, the field's value picks a row, whose bits are the channels.
struct AnalogSelect {
  std::string_view reg;                ///< "ADCON1", "CMCON", "ANSEL"
  std::uint8_t fieldMask;              ///< the field's bits in the register
  std::span<const std::uint8_t> rows;  ///< channels by field value, or empty
  std::span<const PinRef> channels;    ///< the pin of channel 0, 1, ...
};

/// Pins of a port that raise the change interrupt (RBIF, GPIF, RABIF): all
/// of pins, or those of them that the enable register (IOC, IOCB) selects.
struct ChangePins {
  std::uint8_t port;
  std::uint8_t pins;
  std::string_view enable;  ///< empty where the pins are fixed (RB7:4)
};

/// Data addresses that reach the registers of other addresses: first to
/// last reach target onwards (banks 2 and 3 of the 16F873A are banks 0 and
/// 1 again from offset 20).
struct RamAlias {
  std::uint16_t first;
  std::uint16_t last;
  std::uint16_t target;
};

/// Bits of a register that the part sets itself and a write leaves alone
/// (a comparator's output, TRMT, an oscillator's status).
struct ReadOnlyBits {
  std::string_view reg;
  std::uint8_t mask;
};

/// The running facts of one part.
struct Hardware {
  std::string_view part;
  std::span<const PortFacts> ports;
  std::span<const AnalogSelect> analog;
  PinRef interruptPin;                 ///< INT: RB0, GP2
  PinRef counterPin;                   ///< T0CKI: RA4, GP2
  std::span<const ChangePins> change;  ///< the pins that raise the change interrupt
  std::uint32_t eepromWriteUs;         ///< typical time of an EEPROM byte write
  std::uint32_t watchdogUs;            ///< nominal watchdog period without the postscaler
  std::span<const RamAlias> aliases;   ///< general RAM seen at two addresses beyond the shared RAM
  std::span<const ReadOnlyBits> readOnly;  ///< bits that keep their reset value under writes
};

/// The running facts of a part; every part of knownDevices() has them.
const Hardware& hardwareOf(const Device& device);

}  // namespace pic14
