// The running facts of each part, from the data sheets' port, A/D converter,
// comparator, EEPROM and watchdog chapters. Parts of one family share rows.
#include "hardware.hpp"

#include <array>

#include "text.hpp"

namespace pic14 {
namespace {

constexpr PortFacts kPortsF84[] = {{"PORTA", "TRISA", 0x1F, "RA"}, {"PORTB", "TRISB", 0xFF, "RB"}};
// RA5 of these parts is MCLR's pin, an input only
constexpr PortFacts kPortsAB[] = {{"PORTA", "TRISA", 0xFF, "RA", 0x20},
                                  {"PORTB", "TRISB", 0xFF, "RB", 0x00}};
constexpr PortFacts kPorts28[] = {
    {"PORTA", "TRISA", 0x3F, "RA"}, {"PORTB", "TRISB", 0xFF, "RB"}, {"PORTC", "TRISC", 0xFF, "RC"}};
constexpr PortFacts kPorts40[] = {{"PORTA", "TRISA", 0x3F, "RA"},
                                  {"PORTB", "TRISB", 0xFF, "RB"},
                                  {"PORTC", "TRISC", 0xFF, "RC"},
                                  {"PORTD", "TRISD", 0xFF, "RD"},
                                  {"PORTE", "TRISE", 0x07, "RE"}};
constexpr PortFacts kPorts690[] = {{"PORTA", "TRISA", 0x3F, "RA", 0x08},
                                   {"PORTB", "TRISB", 0xF0, "RB"},
                                   {"PORTC", "TRISC", 0xFF, "RC"}};
// RE3 is the MCLR pin, an input only, and has no TRIS bit that drives it
constexpr PortFacts kPorts88x28[] = {{"PORTA", "TRISA", 0xFF, "RA"},
                                     {"PORTB", "TRISB", 0xFF, "RB"},
                                     {"PORTC", "TRISC", 0xFF, "RC"},
                                     {"PORTE", "TRISE", 0x08, "RE", 0x08}};
constexpr PortFacts kPorts88x40[] = {{"PORTA", "TRISA", 0xFF, "RA"},
                                     {"PORTB", "TRISB", 0xFF, "RB"},
                                     {"PORTC", "TRISC", 0xFF, "RC"},
                                     {"PORTD", "TRISD", 0xFF, "RD"},
                                     {"PORTE", "TRISE", 0x0F, "RE", 0x08}};
constexpr PortFacts kPortsGpio[] = {{"GPIO", "TRISIO", 0x3F, "GP", 0x08}};

// A/D channels AN0 up, as pins (port index, bit).
constexpr PinRef kChannels87x[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {4, 0}, {4, 1}, {4, 2}};
constexpr PinRef kChannelsRa0To3[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
constexpr PinRef kChannels88[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 6}, {1, 7}};
constexpr PinRef kChannels690[] = {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
constexpr PinRef kChannels690High[] = {{2, 6}, {2, 7}, {1, 4}, {1, 5}};
constexpr PinRef kChannels88x[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {4, 0}, {4, 1}, {4, 2}};
constexpr PinRef kChannels819[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
constexpr PinRef kChannels88xHigh[] = {{1, 2}, {1, 3}, {1, 1}, {1, 4}, {1, 0}, {1, 5}};
constexpr PinRef kChannels88xPort28[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}};
constexpr PinRef kChannelsGpio[] = {{0, 0}, {0, 1}, {0, 2}, {0, 4}};
constexpr PinRef kChannelsComparatorGpio[] = {{0, 0}, {0, 1}};

// ADCON1's PCFG3:0: the analog channels AN7..AN0 of each value (a pin that
// takes a reference voltage is analog too).
constexpr std::uint8_t kPcfgRows[] = {0xFF, 0xFF, 0x1F, 0x1F, 0x0B, 0x0B, 0x00, 0x00,
                                      0xFF, 0x3F, 0x3F, 0x3F, 0x1F, 0x0F, 0x01, 0x0D};
// CMCON's CM2:0 on the 16F62x: RA3:0 of each comparator mode
constexpr std::uint8_t kCm62xRows[] = {0x0F, 0x0F, 0x0F, 0x07, 0x0F, 0x06, 0x07, 0x00};
// CMCON's CM2:0 on the 8-pin parts: GP1:0 of each comparator mode
constexpr std::uint8_t kCmGpioRows[] = {0x03, 0x03, 0x03, 0x02, 0x02, 0x03, 0x03, 0x00};

constexpr AnalogSelect kAnalog87x[] = {{"ADCON1", 0x0F, kPcfgRows, kChannels87x}};
constexpr AnalogSelect kAnalog87x28[] = {
    {"ADCON1", 0x0F, kPcfgRows, std::span(kChannels87x).first(5)}};
constexpr AnalogSelect kAnalog819[] = {{"ADCON1", 0x0F, kPcfgRows, kChannels819}};
constexpr AnalogSelect kAnalog62x[] = {{"CMCON", 0x07, kCm62xRows, kChannelsRa0To3}};
constexpr AnalogSelect kAnalog88[] = {{"ANSEL", 0x7F, {}, kChannels88}};
constexpr AnalogSelect kAnalog690[] = {{"ANSEL", 0xFF, {}, kChannels690},
                                       {"ANSELH", 0x0F, {}, kChannels690High}};
constexpr AnalogSelect kAnalog88x40[] = {{"ANSEL", 0xFF, {}, kChannels88x},
                                         {"ANSELH", 0x3F, {}, kChannels88xHigh}};
constexpr AnalogSelect kAnalog88x28[] = {{"ANSEL", 0x1F, {}, kChannels88xPort28},
                                         {"ANSELH", 0x3F, {}, kChannels88xHigh}};
constexpr AnalogSelect kAnalog629[] = {{"CMCON", 0x07, kCmGpioRows, kChannelsComparatorGpio}};
constexpr AnalogSelect kAnalog675[] = {{"ANSEL", 0x0F, {}, kChannelsGpio},
                                       {"CMCON", 0x07, kCmGpioRows, kChannelsComparatorGpio}};
constexpr AnalogSelect kAnalog683[] = {{"ANSEL", 0x0F, {}, kChannelsGpio},
                                       {"CMCON0", 0x07, kCmGpioRows, kChannelsComparatorGpio}};

// the 16F873(A) and 16F874(A) have 192 bytes of RAM: banks 2 and 3 reach
// those of banks 0 and 1 from offset 20
constexpr RamAlias kAliases87x4k[] = {{0x120, 0x17F, 0x020}, {0x1A0, 0x1FF, 0x0A0}};

// the 16F819's 256 bytes: bank 3's RAM is bank 0's again
constexpr RamAlias kAliases819[] = {{0x1A0, 0x1EF, 0x020}};

// Bits the hardware sets: comparator outputs, the transmitter's TRMT, the
// receive and transmit flags RCIF and TXIF, TRISE's IBF and OBF, Timer1's
// T1RUN, and the oscillator's status bits.
constexpr ReadOnlyBits kReadOnly88[] = {
    {"T1CON", 0x40}, {"OSCCON", 0x0C}, {"CMCON", 0xC0}, {"TXSTA", 0x02}, {"PIR1", 0x30}};
constexpr ReadOnlyBits kReadOnly62x[] = {{"CMCON", 0xC0}, {"TXSTA", 0x02}, {"PIR1", 0x30}};
constexpr ReadOnlyBits kReadOnly87xA28[] = {{"CMCON", 0xC0}, {"TXSTA", 0x02}, {"PIR1", 0x30}};
constexpr ReadOnlyBits kReadOnly87xA40[] = {
    {"CMCON", 0xC0}, {"TXSTA", 0x02}, {"PIR1", 0x30}, {"TRISE", 0xC0}};
constexpr ReadOnlyBits kReadOnly87x28[] = {{"TXSTA", 0x02}, {"PIR1", 0x30}};
constexpr ReadOnlyBits kReadOnly87x40[] = {{"TXSTA", 0x02}, {"PIR1", 0x30}, {"TRISE", 0xC0}};
constexpr ReadOnlyBits kReadOnly690[] = {
    {"OSCCON", 0x0E}, {"TXSTA", 0x02}, {"PIR1", 0x30}, {"CM1CON0", 0x40}, {"CM2CON0", 0x40}};
constexpr ReadOnlyBits kReadOnly88x[] = {
    {"OSCCON", 0x0E}, {"TXSTA", 0x02}, {"PIR1", 0x30}, {"CM1CON0", 0x40}, {"CM2CON0", 0x40}};
constexpr ReadOnlyBits kReadOnly683[] = {{"OSCCON", 0x0E}, {"CMCON0", 0x40}};
constexpr ReadOnlyBits kReadOnly629[] = {{"CMCON", 0x40}};
constexpr ReadOnlyBits kReadOnly819[] = {{"OSCCON", 0x04}};

constexpr ChangePins kChangeRb74[] = {{1, 0xF0, ""}};
constexpr ChangePins kChangeGpio[] = {{0, 0x3F, "IOC"}};
constexpr ChangePins kChange690[] = {{0, 0x3F, "IOCA"}, {1, 0xF0, "IOCB"}};
constexpr ChangePins kChange88x[] = {{1, 0xFF, "IOCB"}};

constexpr PinRef kRb0{1, 0};
constexpr PinRef kRa4{0, 4};
constexpr PinRef kRa2{0, 2};
constexpr PinRef kGp2{0, 2};

constexpr std::uint32_t kWatchdogUs = 18000;
constexpr std::uint32_t kEepromWriteUs = 4000;

// The parts whose change interrupt is chosen pin by pin (IOC, IOCA, IOCB)
// have no fixed change pins here.
// clang-format off
constexpr std::array<Hardware, 27> kHardware{{
    // part, ports, analog, INT, T0CKI, change pins, EEPROM write, watchdog,
    // aliases, read-only bits
    {"12F629",  kPortsGpio,  kAnalog629,   kGp2, kGp2, kChangeGpio, kEepromWriteUs, kWatchdogUs, {}, kReadOnly629},
    {"12F675",  kPortsGpio,  kAnalog675,   kGp2, kGp2, kChangeGpio, kEepromWriteUs, kWatchdogUs, {}, kReadOnly629},
    {"12F683",  kPortsGpio,  kAnalog683,   kGp2, kGp2, kChangeGpio, kEepromWriteUs, kWatchdogUs, {}, kReadOnly683},
    {"16C84",   kPortsF84,   {},           kRb0, kRa4, kChangeRb74, 10000,          kWatchdogUs, {}, {}},
    {"16F627A", kPortsAB,    kAnalog62x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly62x},
    {"16F628",  kPortsAB,    kAnalog62x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly62x},
    {"16F628A", kPortsAB,    kAnalog62x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly62x},
    {"16F648A", kPortsAB,    kAnalog62x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly62x},
    {"16F690",  kPorts690,   kAnalog690,   kRa2, kRa2, kChange690, kEepromWriteUs, kWatchdogUs, {}, kReadOnly690},
    {"16F819",  kPortsAB,    kAnalog819,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, kAliases819, kReadOnly819},
    {"16F84",   kPortsF84,   {},           kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, {}},
    {"16F84A",  kPortsF84,   {},           kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, {}},
    {"16F873",  kPorts28,    kAnalog87x28, kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, kAliases87x4k, kReadOnly87x28},
    {"16F873A", kPorts28,    kAnalog87x28, kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, kAliases87x4k, kReadOnly87xA28},
    {"16F874",  kPorts40,    kAnalog87x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, kAliases87x4k, kReadOnly87x40},
    {"16F874A", kPorts40,    kAnalog87x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, kAliases87x4k, kReadOnly87xA40},
    {"16F876",  kPorts28,    kAnalog87x28, kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly87x28},
    {"16F876A", kPorts28,    kAnalog87x28, kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly87xA28},
    {"16F877",  kPorts40,    kAnalog87x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly87x40},
    {"16F877A", kPorts40,    kAnalog87x,   kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly87xA40},
    {"16F88",   kPortsAB,    kAnalog88,    kRb0, kRa4, kChangeRb74, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88},
    {"16F882",  kPorts88x28, kAnalog88x28, kRb0, kRa4, kChange88x, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88x},
    {"16F883",  kPorts88x28, kAnalog88x28, kRb0, kRa4, kChange88x, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88x},
    {"16F884",  kPorts88x40, kAnalog88x40, kRb0, kRa4, kChange88x, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88x},
    {"16F886",  kPorts88x28, kAnalog88x28, kRb0, kRa4, kChange88x, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88x},
    {"16F887",  kPorts88x40, kAnalog88x40, kRb0, kRa4, kChange88x, kEepromWriteUs, kWatchdogUs, {}, kReadOnly88x},
}};
// clang-format on

}  // namespace

const Hardware& hardwareOf(const Device& device) {
  for (const Hardware& h : kHardware)
    if (namesEqual(h.part, device.name)) return h;
  // a part with no row yet runs with no ports: its registers hold what is written
  static constexpr Hardware kNone{"",          {}, {}, {0, 0}, {0, 0}, {}, kEepromWriteUs,
                                  kWatchdogUs, {}, {}};
  return kNone;
}

}  // namespace pic14
