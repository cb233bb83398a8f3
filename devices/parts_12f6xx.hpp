// The 8-pin parts: 12F629, 12F675 and 12F683: each part's special function
// registers with their addresses, reset values and bits, its configuration
// fields with their values and symbols, and the other names of its header.
// Included by devices.cpp only.
#pragma once

#include "devices.hpp"

namespace pic14::parts {

namespace p12f629 {

// clang-format off
constexpr std::uint16_t kAt000_080[] = {0x000, 0x080};
// The rows of kRegisters take an array of addresses in their second column, so a register with a
// single address still has an array here. Each array's name spells its addresses; a changed
// address needs a new name and a changed row.
constexpr std::uint16_t kAt001[] = {0x001};
// Both addresses reach the same PCL: 0x082 is 0x002 plus 0x80, the size of one bank, so a program
// can use it with either bank selected.
constexpr std::uint16_t kAt002_082[] = {0x002, 0x082};
// STATUS must answer in both banks because its RP0 bit selects the bank. With bank 1 selected, a
// program clears RP0 through 0x083 to get back to bank 0.
constexpr std::uint16_t kAt003_083[] = {0x003, 0x083};
constexpr std::uint16_t kAt004_084[] = {0x004, 0x084};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt00A_08A[] = {0x00A, 0x08A};
// INTCON is in both banks, so an interrupt handler can test and clear GPIF, INTF and T0IF without
// first changing the bank that the interrupted code had selected.
constexpr std::uint16_t kAt00B_08B[] = {0x00B, 0x08B};
// PIR1 pairs with PIE1 at 0x08C, one bank up. A flag and its enable sit at the same bit in both
// rows: TMR1IF and TMR1IE at 0, CMIF and CMIE at 3, EEIF and EEIE at 7. Keep the two rows in step.
constexpr std::uint16_t kAt00C[] = {0x00C};
// TMR1L's address is given a second time in kOtherNames, where TMR1 is 0xE. The two must agree.
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
// kAnalog629 and kReadOnly629 refer to this register by the string CMCON. Their masks follow the
// bit order of its row: 0x07 is CM0 to CM2, and 0x40 is COUT, bit 6, which the comparator drives.
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt081[] = {0x081};
// TRISIO lies one bank above GPIO. It resets to ones in its six pin bits, and a one makes a pin an
// input, so the pins start as inputs until the program clears bits here.
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08E[] = {0x08E};
// OSCCAL shows how a row is read. Reset strings run from bit 7 down, but bit names run from bit 0
// up. In 100000-- the leading 1 is bit 7, CAL5, and the two dashes are bits 1 and 0, which have
// empty names; CAL0 is therefore bit 2.
constexpr std::uint16_t kAt090[] = {0x090};
// WPU has a gap at bit 3: the reset string has a dash there and the bit name is empty, because GP3
// has no weak pull-up of this kind. The empty string keeps WPU4 and WPU5 at bits 4 and 5.
constexpr std::uint16_t kAt095[] = {0x095};
// kChangeGpio names this register IOC as the enable of the change interrupt, with pins 0x3F, which
// are the bits IOC0 to IOC5. kOtherNames gives the same address as IOCB.
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
// EECON2 has dashes in all eight bits because it stores nothing. It needs an address all the same,
// since a program writes 0x55 and then 0xAA to it to unlock an EEPROM write.
constexpr std::uint16_t kAt09D[] = {0x09D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080, "00000000", "00000000", {}},
    {"TMR0",       kAt001,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084, "xxxxxxxx", "uuuuuuuu", {}},
    {"GPIO",       kAt005,     "--xxxxxx", "--uuuuuu", {"GP0", "GP1", "GP2", "GP3", "GP4", "GP5", "", ""}},
    {"PCLATH",     kAt00A_08A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B, "00000000", "0000000u", {"GPIF", "INTF", "T0IF", "GPIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,     "0---0--0", "0---0--0", {"TMR1IF", "", "", "CMIF", "", "", "", "EEIF"}},
    {"TMR1L",      kAt00E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,     "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,     "-0000000", "-uuuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "TMR1GE", ""}},
    {"CMCON",      kAt019,     "-0-00000", "-0-00000", {"CM0", "CM1", "CM2", "CIS", "CINV", "", "COUT", ""}},
    {"OPTION_REG", kAt081,     "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_GPPU"}},
    {"TRISIO",     kAt085,     "--111111", "--111111", {"TRISIO0", "TRISIO1", "TRISIO2", "TRISIO3", "TRISIO4", "TRISIO5", "", ""}},
    {"PIE1",       kAt08C,     "0---0--0", "0---0--0", {"TMR1IE", "", "", "CMIE", "", "", "", "EEIE"}},
    {"PCON",       kAt08E,     "------0x", "------uq", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"OSCCAL",     kAt090,     "100000--", "100000--", {"", "", "CAL0", "CAL1", "CAL2", "CAL3", "CAL4", "CAL5"}},
    {"WPU",        kAt095,     "--11-111", "--11-111", {"WPU0", "WPU1", "WPU2", "", "WPU4", "WPU5", "", ""}},
    {"IOC",        kAt096,     "--000000", "--000000", {"IOC0", "IOC1", "IOC2", "IOC3", "IOC4", "IOC5", "", ""}},
    {"VRCON",      kAt099,     "0-0-0000", "0-0-0000", {"VR0", "VR1", "VR2", "VR3", "", "VRR", "", "VREN"}},
    {"EEDATA",     kAt09A,     "00000000", "00000000", {}},
    {"EEADR",      kAt09B,     "00000000", "00000000", {}},
    {"EECON1",     kAt09C,     "----x000", "----q000", {"RD", "WR", "WREN", "WRERR", "", "", "", ""}},
    {"EECON2",     kAt09D,     "--------", "--------", {}},
};

// These are the symbols a program may write for one value of a field. The first joins the field's
// name and the value's name with underscores; a second one is another spelling of the same value.
constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EC_OSC"};
// The oscillator choices come in pairs. This one leaves the clock output pin free for I/O, while
// kFoscIntrcclk puts the instruction clock on it; the two kFoscExtrc arrays differ in the same
// way.
constexpr std::string_view kFoscIntrcio[] = {"_FOSC_INTRCIO", "_INTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscIntrcclk[] = {"_FOSC_INTRCCLK", "_INTRC_OSC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_EXTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_EXTRC_OSC_CLKOUT"};
// The eight values 0 to 7 fill the field's mask 0x0007, so whatever these three bits hold, one row
// matches. For example, a configuration word of 0x01C4 masked with 0x0007 gives 4, which is
// INTRCIO.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTRCIO", 0x0004, kFoscIntrcio}, {"INTRCCLK", 0x0005, kFoscIntrcclk}, {"EXTRCIO", 0x0006, kFoscExtrcio}, {"EXTRCCLK", 0x0007, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
// Values are kept at their place in the configuration word, not shifted down: ON is 0x0008, not 1.
// A masked word can thus be compared with them directly, and values of different fields can be
// combined with OR.
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0008, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// The power-up timer's bit is inverted: 0 turns the timer on and 0x0010 turns it off. An erased
// word, all ones, therefore has this timer off but the watchdog on.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0010, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
// With OFF the pin serves as the input GP3 and reset is tied off inside the part; with ON it is
// the external reset. GP3 cannot drive in either case, which is why kPortsGpio marks 0x08 as input
// only.
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
// Brown-out reset is a single bit here, 0x0040. The 12F683 uses two bits at 0x0300 for it and has
// code protection at 0x0040, so a raw configuration number does not carry over between the parts.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Protection is on when the bit is 0, so leaving the CP bit out of a word built with OR protects
// the program memory. To leave it readable, 0x0080 must be set.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0080, kCpOff}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
// CPD is the highest field of this word; the seven masks do not overlap and together make 0x01FF.
// INTRCIO with watchdog off, power-up timer on, MCLRE off, brown-out on and both protections off
// is 0x0004 + 0x0040 + 0x0080 + 0x0100 = 0x01C4.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0007, "oscillator", kFosc},
    {"WDTE", 0, 0x0008, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0010, "power-up timer", kPwrte},
    {"MCLRE", 0, 0x0020, "MCLR pin function", kMclre},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"CP", 0, 0x0080, "program memory code protection", kCp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
};

// The values here are of different kinds and nothing in a row tells them apart: W and F are the
// destination bit of an instruction, _CONFIG and TMR1 are addresses, and TMR0IF is a bit number.
// TMR0IF is 2 because T0IF is bit 2 of INTCON's row, so moving a bit there means changing its
// other name here.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"IOCB", 0x96},
    {"EEDAT", 0x9A}, {"GPIO0", 0x0}, {"GPIO1", 0x1}, {"GPIO2", 0x2}, {"GPIO3", 0x3}, {"GPIO4", 0x4},
    {"GPIO5", 0x5}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5}, {"T1IF", 0x0}, {"T1IE", 0x0},
    {"NOT_BOD", 0x0}, {"IOCB0", 0x0}, {"IOCB1", 0x1}, {"IOCB2", 0x2}, {"IOCB3", 0x3},
    {"IOCB4", 0x4}, {"IOCB5", 0x5},
};
// clang-format on

}  // namespace p12f629

namespace p12f675 {

// clang-format off
constexpr std::uint16_t kAt000_080[] = {0x000, 0x080};
// These addresses are those of the 12F629 with four more for the A/D converter: 0x01E, 0x01F,
// 0x09E and 0x09F. The names can repeat because each part has its own namespace.
constexpr std::uint16_t kAt001[] = {0x001};
constexpr std::uint16_t kAt002_082[] = {0x002, 0x082};
constexpr std::uint16_t kAt003_083[] = {0x003, 0x083};
constexpr std::uint16_t kAt004_084[] = {0x004, 0x084};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt00A_08A[] = {0x00A, 0x08A};
constexpr std::uint16_t kAt00B_08B[] = {0x00B, 0x08B};
// PIR1 has one more flag than on the 12F629: ADIF at bit 6, matched by ADIE at bit 6 of PIE1. The
// reset strings of both rows show it as a 0 where the 12F629 has a dash.
constexpr std::uint16_t kAt00C[] = {0x00C};
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
// On this part CMCON shares GP0 and GP1 with the A/D converter: kAnalog675 lists ANSEL as well as
// CMCON. Comparator mode 7 takes neither pin, but ANSEL can still make them analog.
constexpr std::uint16_t kAt019[] = {0x019};
// ADRESH is in bank 0 and ADRESL at 0x09E in bank 1, so reading a whole conversion result takes a
// change of bank between the two bytes.
constexpr std::uint16_t kAt01E[] = {0x01E};
// CHS0 and CHS1, bits 2 and 3 of ADCON0, select channels 0 to 3, as many as kChannelsGpio has
// pins. Bit 1 has four names: GO_NOT_DONE in the row, and GO, GO_DONE and NOT_DONE in kOtherNames.
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081[] = {0x081};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
// ANSEL resets to -0001111, so its four channels start as analog and a program must clear those
// bits before it reads the pins as digital. Bits 4 to 6 are the conversion clock, not channels,
// which is why kAnalog675 masks the register with 0x0F.
constexpr std::uint16_t kAt09F[] = {0x09F};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080, "00000000", "00000000", {}},
    {"TMR0",       kAt001,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084, "xxxxxxxx", "uuuuuuuu", {}},
    {"GPIO",       kAt005,     "--xxxxxx", "--uuuuuu", {"GP0", "GP1", "GP2", "GP3", "GP4", "GP5", "", ""}},
    {"PCLATH",     kAt00A_08A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B, "00000000", "0000000u", {"GPIF", "INTF", "T0IF", "GPIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,     "00--0--0", "00--0--0", {"TMR1IF", "", "", "CMIF", "", "", "ADIF", "EEIF"}},
    {"TMR1L",      kAt00E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,     "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,     "-0000000", "-uuuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "TMR1GE", ""}},
    {"CMCON",      kAt019,     "-0-00000", "-0-00000", {"CM0", "CM1", "CM2", "CIS", "CINV", "", "COUT", ""}},
    {"ADRESH",     kAt01E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,     "00--0000", "00--0000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "", "", "VCFG", "ADFM"}},
    {"OPTION_REG", kAt081,     "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_GPPU"}},
    {"TRISIO",     kAt085,     "--111111", "--111111", {"TRISIO0", "TRISIO1", "TRISIO2", "TRISIO3", "TRISIO4", "TRISIO5", "", ""}},
    {"PIE1",       kAt08C,     "00--0--0", "00--0--0", {"TMR1IE", "", "", "CMIE", "", "", "ADIE", "EEIE"}},
    {"PCON",       kAt08E,     "------0x", "------uq", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"OSCCAL",     kAt090,     "100000--", "100000--", {"", "", "CAL0", "CAL1", "CAL2", "CAL3", "CAL4", "CAL5"}},
    {"WPU",        kAt095,     "--11-111", "--11-111", {"WPU0", "WPU1", "WPU2", "", "WPU4", "WPU5", "", ""}},
    {"IOC",        kAt096,     "--000000", "--000000", {"IOC0", "IOC1", "IOC2", "IOC3", "IOC4", "IOC5", "", ""}},
    {"VRCON",      kAt099,     "0-0-0000", "0-0-0000", {"VR0", "VR1", "VR2", "VR3", "", "VRR", "", "VREN"}},
    {"EEDATA",     kAt09A,     "00000000", "00000000", {}},
    {"EEADR",      kAt09B,     "00000000", "00000000", {}},
    {"EECON1",     kAt09C,     "----x000", "----q000", {"RD", "WR", "WREN", "WRERR", "", "", "", ""}},
    {"EECON2",     kAt09D,     "--------", "--------", {}},
    {"ADRESL",     kAt09E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"ANSEL",      kAt09F,     "-0001111", "-0001111", {"ANS0", "ANS1", "ANS2", "ANS3", "ADCS0", "ADCS1", "ADCS2", ""}},
};

// name, word, mask, what it chooses, values

constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"IOCB", 0x96},
    {"EEDAT", 0x9A}, {"GPIO0", 0x0}, {"GPIO1", 0x1}, {"GPIO2", 0x2}, {"GPIO3", 0x3}, {"GPIO4", 0x4},
    {"GPIO5", 0x5}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5}, {"T1IF", 0x0}, {"GO_DONE", 0x1},
    {"NOT_DONE", 0x1}, {"GO", 0x1}, {"T1IE", 0x0}, {"NOT_BOD", 0x0}, {"IOCB0", 0x0}, {"IOCB1", 0x1},
    {"IOCB2", 0x2}, {"IOCB3", 0x3}, {"IOCB4", 0x4}, {"IOCB5", 0x5},
};
// clang-format on

}  // namespace p12f675

namespace p12f683 {

// clang-format off
constexpr std::uint16_t kAt000_080[] = {0x000, 0x080};
constexpr std::uint16_t kAt001[] = {0x001};
constexpr std::uint16_t kAt002_082[] = {0x002, 0x082};
constexpr std::uint16_t kAt003_083[] = {0x003, 0x083};
constexpr std::uint16_t kAt004_084[] = {0x004, 0x084};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt00A_08A[] = {0x00A, 0x08A};
constexpr std::uint16_t kAt00B_08B[] = {0x00B, 0x08B};
constexpr std::uint16_t kAt00C[] = {0x00C};
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
// TMR2 counts up to PR2, which is at 0x092 and not one bank above at 0x091. The pairing of offsets
// seen in GPIO and TRISIO does not hold here.
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
// CCPR1L is the low byte of a pair whose high byte follows at 0x014. kOtherNames gives the pair's
// name CCPR1 the low address, 0x13.
constexpr std::uint16_t kAt013[] = {0x013};
constexpr std::uint16_t kAt014[] = {0x014};
constexpr std::uint16_t kAt015[] = {0x015};
// The reset value ---01000 sets bit 3, WDTPS2, and leaves SWDTEN at 0. The period field WDTPS3 to
// WDTPS0 starts at bit 1, so it reads binary 0100, or 4, and not 8.
constexpr std::uint16_t kAt018[] = {0x018};
// The register at 0x019 is called CMCON0 here, not CMCON as on the other two parts. kAnalog683 and
// kReadOnly683 use this spelling, so the three must change together.
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081[] = {0x081};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt08C[] = {0x08C};
// PCON has SBODEN at bit 4, set at power-on, and ULPWUE at bit 5, clear. SBODEN matters when the
// BOREN field holds its SBODEN value, which hands control of the brown-out reset to the program.
constexpr std::uint16_t kAt08E[] = {0x08E};
// In -110x000 the bits IRCF2 to IRCF0 are 110, the 4 MHz setting of the internal oscillator. OSTS
// is x as it depends on the oscillator the part starts with. kReadOnly683 masks 0x0E, which is
// LTS, HTS and OSTS, so SCS and the IRCF bits stay writable.
constexpr std::uint16_t kAt08F[] = {0x08F};
// Address 0x090 is OSCTUNE on this part but OSCCAL on the 12F629 and 12F675. The trim bits also
// move: TUN0 is bit 0, while CAL0 is bit 2.
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt095[] = {0x095};
// The change interrupt's enable bits are also named IOCA and IOCA0 to IOCA5 in kOtherNames, where
// the other two parts have IOCB names for the same address.
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080, "00000000", "00000000", {}},
    {"TMR0",       kAt001,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084, "xxxxxxxx", "uuuuuuuu", {}},
    {"GPIO",       kAt005,     "--xxxxxx", "--uuuuuu", {"GP0", "GP1", "GP2", "GP3", "GP4", "GP5", "", ""}},
    {"PCLATH",     kAt00A_08A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B, "00000000", "0000000u", {"GPIF", "INTF", "T0IF", "GPIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,     "000-0000", "000-0000", {"TMR1IF", "TMR2IF", "OSFIF", "CMIF", "", "CCP1IF", "ADIF", "EEIF"}},
    {"TMR1L",      kAt00E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,     "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,     "00000000", "uuuuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "TMR1GE", "T1GINV"}},
    {"TMR2",       kAt011,     "00000000", "00000000", {}},
    {"T2CON",      kAt012,     "-0000000", "-0000000", {"T2CKPS0", "T2CKPS1", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3", ""}},
    {"CCPR1L",     kAt013,     "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR1H",     kAt014,     "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP1CON",    kAt015,     "--000000", "--000000", {"CCP1M0", "CCP1M1", "CCP1M2", "CCP1M3", "DC1B0", "DC1B1", "", ""}},
    {"WDTCON",     kAt018,     "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CMCON0",     kAt019,     "-0-00000", "-0-00000", {"CM0", "CM1", "CM2", "CIS", "CINV", "", "COUT", ""}},
    {"CMCON1",     kAt01A,     "------10", "------10", {"CMSYNC", "T1GSS", "", "", "", "", "", ""}},
    {"ADRESH",     kAt01E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,     "00-00000", "00-00000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "", "VCFG", "ADFM"}},
    {"OPTION_REG", kAt081,     "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_GPPU"}},
    {"TRISIO",     kAt085,     "--111111", "--111111", {"TRISIO0", "TRISIO1", "TRISIO2", "TRISIO3", "TRISIO4", "TRISIO5", "", ""}},
    {"PIE1",       kAt08C,     "000-0000", "000-0000", {"TMR1IE", "TMR2IE", "OSFIE", "CMIE", "", "CCP1IE", "ADIE", "EEIE"}},
    {"PCON",       kAt08E,     "--01--0x", "--0u--uq", {"NOT_BOD", "NOT_POR", "", "", "SBODEN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,     "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,     "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"PR2",        kAt092,     "11111111", "11111111", {}},
    {"WPU",        kAt095,     "--11-111", "--11-111", {"WPU0", "WPU1", "WPU2", "", "WPU4", "WPU5", "", ""}},
    {"IOC",        kAt096,     "--000000", "--000000", {"IOC0", "IOC1", "IOC2", "IOC3", "IOC4", "IOC5", "", ""}},
    {"VRCON",      kAt099,     "0-0-0000", "0-0-0000", {"VR0", "VR1", "VR2", "VR3", "", "VRR", "", "VREN"}},
    {"EEDATA",     kAt09A,     "00000000", "00000000", {}},
    {"EEADR",      kAt09B,     "00000000", "00000000", {}},
    {"EECON1",     kAt09C,     "----x000", "----q000", {"RD", "WR", "WREN", "WRERR", "", "", "", ""}},
    {"EECON2",     kAt09D,     "--------", "--------", {}},
    {"ADRESL",     kAt09E,     "xxxxxxxx", "uuuuuuuu", {}},
    {"ANSEL",      kAt09F,     "-0001111", "-0001111", {"ANS0", "ANS1", "ANS2", "ANS3", "ADCS0", "ADCS1", "ADCS2", ""}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EC_OSC"};
// The third symbol is the one the 12F629 has for its INTRCIO value, and both stand for 0x0004. A
// program that uses it gets the same setting on either part.
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTOSCIO", "_INTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTOSC", "_INTRC_OSC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_EXTRCIO", "_EXTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_EXTRC", "_EXTRC_OSC_CLKOUT"};
// The numbers match the 12F629's, but values 4 and 5 are named INTOSCIO and INTOSCCLK instead of
// INTRCIO and INTRCCLK, so a lookup by value name has to use the right part's table.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTOSCIO", 0x0004, kFoscIntoscio}, {"INTOSCCLK", 0x0005, kFoscIntoscclk}, {"EXTRCIO", 0x0006, kFoscExtrcio}, {"EXTRCCLK", 0x0007, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0008, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0010, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Bit 6 is code protection here but brown-out reset on the 12F629. A word with that bit clear
// turns brown-out reset off there and protects the program memory here.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0040, kCpOff}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
// Data EEPROM protection is also on at 0. Its bit, 0x0080, is the 12F629's program memory
// protection.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0080, kCpdOff}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BOD_OFF"};
constexpr std::string_view kBorenSboden[] = {"_BOREN_SBODEN", "_BOD_SBODEN"};
constexpr std::string_view kBorenNsleep[] = {"_BOREN_NSLEEP", "_BOD_NSLEEP"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BOD_ON"};
// BOREN is a field of two bits, so it must be compared under its whole mask 0x0300. Testing 0x0100
// alone would match both SBODEN and ON. NSLEEP, 0x0200, keeps the reset active while the part runs
// and turns it off in sleep.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"SBODEN", 0x0100, kBorenSboden}, {"NSLEEP", 0x0200, kBorenNsleep}, {"ON", 0x0300, kBorenOn}};
constexpr std::string_view kIesoOff[] = {"_IESO_OFF"};
constexpr std::string_view kIesoOn[] = {"_IESO_ON"};
// IESO lets the part start on the internal oscillator and switch to the external one once that is
// stable. Unlike the protection fields, a clear bit means off.
constexpr ConfigValue kIeso[] = {{"OFF", 0x0000, kIesoOff}, {"ON", 0x0400, kIesoOn}};
constexpr std::string_view kFcmenOff[] = {"_FCMEN_OFF"};
constexpr std::string_view kFcmenOn[] = {"_FCMEN_ON"};
// FCMEN ends the word: the nine masks do not overlap and fill 0x0FFF. INTOSCIO with MCLRE on, both
// protections off, brown-out on and the rest at 0 gives 0x0004 + 0x0020 + 0x0040 + 0x0080 + 0x0300
// = 0x03E4, which also turns the power-up timer on.
constexpr ConfigValue kFcmen[] = {{"OFF", 0x0000, kFcmenOff}, {"ON", 0x0800, kFcmenOn}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0007, "oscillator", kFosc},
    {"WDTE", 0, 0x0008, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0010, "power-up timer", kPwrte},
    {"MCLRE", 0, 0x0020, "MCLR pin function", kMclre},
    {"CP", 0, 0x0040, "program memory code protection", kCp},
    {"CPD", 0, 0x0080, "data EEPROM code protection", kCpd},
    {"BOREN", 0, 0x0300, "brown-out reset", kBoren},
    {"IESO", 0, 0x0400, "internal/external oscillator switchover", kIeso},
    {"FCMEN", 0, 0x0800, "fail-safe clock monitor", kFcmen},
};

// NOT_BOD is missing from this list because PCON's own row already uses that name, while the other
// two parts have NOT_BOR there and NOT_BOD as the other name. T1GE is 6, the bit of TMR1GE in
// T1CON.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR1", 0x13},
    {"WPUA", 0x95}, {"IOCA", 0x96}, {"EEDAT", 0x9A}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5},
    {"T1IF", 0x0}, {"T2IF", 0x1}, {"T1GE", 0x6}, {"GO", 0x1}, {"NOT_DONE", 0x1}, {"GO_DONE", 0x1},
    {"T1IE", 0x0}, {"T2IE", 0x1}, {"WPUA0", 0x0}, {"WPUA1", 0x1}, {"WPUA2", 0x2}, {"WPUA4", 0x4},
    {"WPUA5", 0x5}, {"IOCA0", 0x0}, {"IOCA1", 0x1}, {"IOCA2", 0x2}, {"IOCA3", 0x3}, {"IOCA4", 0x4},
    {"IOCA5", 0x5},
};
// clang-format on

}  // namespace p12f683

}  // namespace pic14::parts
