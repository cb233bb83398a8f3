// The 16C84, 16F84 and 16F84A, and the 16F819 and 16F88: each part's special function
// registers with their addresses, reset values and bits, its configuration
// fields with their values and symbols, and the other names of its header.
// Included by devices.cpp only.
#pragma once

#include "devices.hpp"

namespace pic14::parts {

namespace p16c84 {

// clang-format off
constexpr std::uint16_t kAt000_080[] = {0x000, 0x080};
// The array's name spells out its addresses. A register visible in one bank has one entry, and a
// mirrored one lists its addresses from the lowest up. Banks are 0x80 apart, so 0x001 is offset 1
// of bank 0. TMR0 must not list 0x081, because that slot in bank 1 is OPTION_REG.
constexpr std::uint16_t kAt001[] = {0x001};
constexpr std::uint16_t kAt002_082[] = {0x002, 0x082};
// STATUS shows how to read a kRegisters row. The reset strings run from bit 7 on the left down to
// bit 0, while the bit names start at bit 0. In "00011xxx" the two ones are therefore bits 4 and
// 3, NOT_TO and NOT_PD, and the three unknown bits are Z, DC and C. Reversing either one alone
// would pair names with the wrong reset values.
constexpr std::uint16_t kAt003_083[] = {0x003, 0x083};
// FSR, like INDF, PCL, STATUS, PCLATH and INTCON, answers in both banks, so code can reach it
// whatever RP0 holds. Dropping the 0x084 entry would leave an access made with bank 1 selected
// without a register.
constexpr std::uint16_t kAt004_084[] = {0x004, 0x084};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006[] = {0x006};
// Offset 8 holds different registers in the two banks: EEDATA at 0x008 and EECON1 at 0x088. The
// same goes for offset 9, with EEADR and EECON2. The full address, not its low seven bits, tells
// them apart.
constexpr std::uint16_t kAt008[] = {0x008};
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A[] = {0x00A, 0x08A};
constexpr std::uint16_t kAt00B_08B[] = {0x00B, 0x08B};
constexpr std::uint16_t kAt081[] = {0x081};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086[] = {0x086};
constexpr std::uint16_t kAt088[] = {0x088};
// EECON2 has a dash for all eight bits in both reset strings and an empty bit list, because it has
// an address but no stored bits. It still needs its row, since programs write to it by name to
// unlock an EEPROM write.
constexpr std::uint16_t kAt089[] = {0x089};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080, "00000000", "00000000", {}},
    {"TMR0",       kAt001,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,     "---xxxxx", "---uuuuu", {}},
    {"PORTB",      kAt006,     "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATA",     kAt008,     "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt009,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCLATH",     kAt00A_08A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "EEIE", "GIE"}},
    {"OPTION_REG", kAt081,     "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,     "---11111", "---11111", {}},
    {"TRISB",      kAt086,     "11111111", "11111111", {}},
    {"EECON1",     kAt088,     "---0x000", "---0q000", {"RD", "WR", "WREN", "WRERR", "EEIF", "", "", ""}},
    {"EECON2",     kAt089,     "--------", "--------", {}},
};

// These symbols are the spellings a program may use for one value of a configuration field. They
// sit in an array even when there is just one, as here, because later parts accept two spellings
// for the same value. The array has to be declared before the value table that names it.
constexpr std::string_view kFoscLp[] = {"_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_HS_OSC"};
constexpr std::string_view kFoscExtrc[] = {"_RC_OSC"};
// Each number is the field's bits already in place in the configuration word, not an index to be
// shifted. The four values use up all combinations of mask 0x0003, so no setting of these two bits
// is left without a name.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EXTRC", 0x0003, kFoscExtrc}};
constexpr std::string_view kWdteOn[] = {"_WDT_ON"};
constexpr std::string_view kWdteOff[] = {"_WDT_OFF"};
// ON comes first here, but OFF comes first in the same table for the 16F84. The position in the
// list carries no meaning, so a value has to be found by its name or its bits.
constexpr ConfigValue kWdte[] = {{"ON", 0x0004, kWdteOn}, {"OFF", 0x0000, kWdteOff}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// On this part a set bit turns the power-up timer on. The 16F84 and the later parts below use the
// opposite sense, with ON as 0x0000 and OFF as 0x0008. Copying this table to them, or theirs to
// here, would silently invert the setting.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0008, kPwrteOn}, {"OFF", 0x0000, kPwrteOff}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Protection is active low: a cleared bit turns it on. For example, XT, watchdog off, power-up
// timer on and protection off combine as 0x0001 | 0x0000 | 0x0008 | 0x0010 = 0x0019. Only bit 4 is
// used here, while the 16F84 spreads the same choice over ten bits.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0010, kCpOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0003, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"CP", 0, 0x0010, "program memory code protection", kCp},
};

// The numbers here are of different kinds. W and F are the destination operand of an instruction,
// 0 and 1, while _CONFIG1 is the program memory address of the configuration word. This part
// spells that name _CONFIG1, and the 16F84 spells it _CONFIG, so the two lists cannot simply be
// shared.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG1", 0x2007},
};
// clang-format on

}  // namespace p16c84

namespace p16f84 {

// clang-format off
constexpr std::uint16_t kAt000_080[] = {0x000, 0x080};
// The address arrays repeat those of the 16C84 under the same names. The enclosing namespace keeps
// them apart, so a change to one part's map does not reach the other.
constexpr std::uint16_t kAt001[] = {0x001};
constexpr std::uint16_t kAt002_082[] = {0x002, 0x082};
constexpr std::uint16_t kAt003_083[] = {0x003, 0x083};
constexpr std::uint16_t kAt004_084[] = {0x004, 0x084};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006[] = {0x006};
constexpr std::uint16_t kAt008[] = {0x008};
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A[] = {0x00A, 0x08A};
constexpr std::uint16_t kAt00B_08B[] = {0x00B, 0x08B};
// OPTION_REG has no mirror in bank 0, where offset 1 is TMR0. A program has to set RP0 before it
// uses this address directly, or it will write to the timer instead.
constexpr std::uint16_t kAt081[] = {0x081};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086[] = {0x086};
constexpr std::uint16_t kAt088[] = {0x088};
constexpr std::uint16_t kAt089[] = {0x089};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080, "00000000", "00000000", {}},
    {"TMR0",       kAt001,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,     "---xxxxx", "---uuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "", "", ""}},
    {"PORTB",      kAt006,     "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"EEDATA",     kAt008,     "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt009,     "xxxxxxxx", "uuuuuuuu", {}},
    {"PCLATH",     kAt00A_08A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "EEIE", "GIE"}},
    {"OPTION_REG", kAt081,     "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,     "---11111", "---11111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "", "", ""}},
    {"TRISB",      kAt086,     "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"EECON1",     kAt088,     "---0x000", "---0q000", {"RD", "WR", "WREN", "WRERR", "EEIF", "", "", ""}},
    {"EECON2",     kAt089,     "--------", "--------", {}},
};

// From this part on, the first spelling is the field's name joined to the value's name, and a
// second one, where present, is an alternative for the same bits. Both must stay in one array so
// that either resolves to the same ConfigValue.
constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
// The second spelling, _RC_OSC, does not contain the value name EXTRC. Symbols therefore cannot be
// built from field and value names alone and have to be listed.
constexpr std::string_view kFoscExtrc[] = {"_FOSC_EXTRC", "_RC_OSC"};
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EXTRC", 0x0003, kFoscExtrc}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// ON is the cleared bit here, the reverse of the 16C84. A configuration word moved unchanged from
// one part to the other flips the power-up timer: bit 3 set means on there and off here.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// One choice fills bits 4 to 13, so both values are whole patterns: all ten bits clear or all ten
// set. A mixture such as 0x0010 equals neither value. As an example, the word 0x3FF1 splits into
// 0x3FF0 (protection OFF), 0x0000 under mask 0x0008 (power-up timer ON), 0x0000 under 0x0004
// (watchdog OFF) and 0x0001 (XT).
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x3FF0, kCpOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0003, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"CP", 0, 0x3FF0, "program memory code protection", kCp},
};

// TMR0IF and TMR0IE are second names for INTCON bits 2 and 5, which the register table calls T0IF
// and T0IE. They are kept here because a register row has room for one name per bit. The addresses
// from 0x2000 up are in program memory, not in the register banks.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_IDLOC0", 0x2000}, {"_IDLOC1", 0x2001},
    {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5},
};
// clang-format on

}  // namespace p16f84

namespace p16f84a {

// clang-format off

// name, addresses, power-on reset, other resets, bits from bit 0

// name, word, mask, what it chooses, values

constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5},
};
// clang-format on

}  // namespace p16f84a

namespace p16f819 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// This part has four banks, so a register may have two or four addresses. TMR0 appears in banks 0
// and 2, and OPTION_REG takes the same offset in banks 1 and 3 at 0x081 and 0x181. Together they
// fill offset 1 of all four banks without overlap.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
// FSR holds eight bits, but these addresses need nine. For indirect access IRP in STATUS supplies
// the top bit: 0x184 is reached with IRP set and 0x84 in FSR. FSR itself is mirrored in all four
// banks, so it can be loaded without switching banks.
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
// PORTA is not mirrored in bank 2, although PORTB is, at 0x106. Code that has moved to bank 2 can
// still reach PORTB directly but has to return to bank 0 for PORTA.
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// Offset 0x0C is a different register in each of the four banks: PIR1 at 0x00C, PIE1 at 0x08C,
// EEDATA at 0x10C and EECON1 at 0x18C. A wrong bank selection therefore changes another working
// register rather than doing nothing.
constexpr std::uint16_t kAt00C[] = {0x00C};
constexpr std::uint16_t kAt00D[] = {0x00D};
// The low byte of timer 1 is at 0x00E and its high byte at the next address. The name TMR1 in
// kOtherNames stands for the low address, so moving this entry means changing that number too.
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
constexpr std::uint16_t kAt013[] = {0x013};
constexpr std::uint16_t kAt014[] = {0x014};
// CCPR1L is also the target of the name CCPR1, given as 0x15 in kOtherNames. The two entries must
// agree, since the second is a plain number and is not derived from this array.
constexpr std::uint16_t kAt015[] = {0x015};
constexpr std::uint16_t kAt016[] = {0x016};
constexpr std::uint16_t kAt017[] = {0x017};
// The conversion result is split between two banks: ADRESH here in bank 0 and ADRESL at 0x09E in
// bank 1. Unlike TMR1L and TMR1H, the halves are not neighbours, so reading both needs a bank
// change.
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
// The EEPROM data and address registers are in bank 2 on this part, at 0x10C and 0x10D, and not at
// 0x008 and 0x009 as on the 16F84. Programs that use the names still have to select a different
// bank.
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// EEADRH has three implemented bits, shown by "-----xxx". With the eight of EEADR that makes an
// 11-bit address, enough for 2048 program words. EEDATH adds six bits to EEDATA for one 14-bit
// word.
constexpr std::uint16_t kAt10F[] = {0x10F};
// Address 0x18C is bank 3, offset 0x0C, so direct access needs both RP1 and RP0 set. EEDATA and
// EEADR need RP1 alone, which means an EEPROM access has to switch banks between loading the
// address and starting the operation.
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxx00000", "uuu00000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "TMR0IF", "RBIE", "INTE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0--0000", "-0--0000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "", "", "ADIF", ""}},
    {"PIR2",       kAt00D,             "---0----", "---0----", {"", "", "", "", "EEIF", "", "", ""}},
    {"TMR1L",      kAt00E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,             "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,             "--000000", "--uuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "", ""}},
    {"TMR2",       kAt011,             "00000000", "00000000", {}},
    {"T2CON",      kAt012,             "-0000000", "-0000000", {"T2CKPS0", "T2CKPS1", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3", ""}},
    {"SSPBUF",     kAt013,             "xxxxxxxx", "uuuuuuuu", {}},
    {"SSPCON",     kAt014,             "00000000", "00000000", {"SSPM0", "SSPM1", "SSPM2", "SSPM3", "CKP", "SSPEN", "SSPOV", "WCOL"}},
    {"CCPR1L",     kAt015,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR1H",     kAt016,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP1CON",    kAt017,             "--000000", "--000000", {"CCP1M0", "CCP1M1", "CCP1M2", "CCP1M3", "CCP1Y", "CCP1X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"PIE1",       kAt08C,             "-0--0000", "-0--0000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "", "", "ADIE", ""}},
    {"PIE2",       kAt08D,             "---0----", "---0----", {"", "", "", "", "EEIE", "", "", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"OSCCON",     kAt08F,             "-000-0--", "-000-0--", {"", "", "IOFS", "", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "--000000", "--000000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "TUN5", "", ""}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "00--0000", "00--0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "ADCS2", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "-----xxx", "-----uuu", {}},
    {"EECON1",     kAt18C,             "x--xx000", "u--uu000", {"RD", "WR", "WREN", "WRERR", "FREE", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
// The external clock takes 0x0003, the bits that mean EXTRC on the 16C84 and 16F84. The same low
// bits therefore choose another oscillator on this part.
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EXTCLK"};
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTRC_IO"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTRC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_EXTRC_IO"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_EXTRC_CLKOUT"};
// The field is not contiguous: mask 0x0013 takes bits 0, 1 and 4, because bits 2 and 3 belong to
// WDTE and PWRTE. The values jump from 0x0003 to 0x0010 for that reason and cannot serve as an
// index from 0 to 7. For example, a word ending in 0x19 gives 0x0011 under the mask, which is
// INTOSCCLK, and its bit 3 means that the power-up timer is off.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTOSCIO", 0x0010, kFoscIntoscio}, {"INTOSCCLK", 0x0011, kFoscIntoscclk}, {"EXTRCIO", 0x0012, kFoscExtrcio}, {"EXTRCCLK", 0x0013, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF", "_MCLR_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON", "_MCLR_ON"};
// The set bit keeps the pin as the reset input. With OFF the pin belongs to the port as RA5, which
// is why PORTA names that bit on this part.
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
// The second spelling writes the field as BODEN, not BOREN. A lookup that cut the field name off
// the front of a symbol would miss it, so the full strings are compared data, not decoration.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
// ON is the set bit, so a word with all its bits left at one has low-voltage programming enabled.
// A program that needs it off has to say so.
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
// This bit covers the data EEPROM and is separate from CP, which covers program memory. Both are
// active low, so clearing one leaves the other as it was.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
constexpr std::string_view kWrt1536[] = {"_WRT_1536", "_WRT_ENABLE_1536"};
constexpr std::string_view kWrt1024[] = {"_WRT_1024", "_WRT_ENABLE_1024"};
constexpr std::string_view kWrt512[] = {"_WRT_512", "_WRT_ENABLE_512"};
constexpr std::string_view kWrtOff[] = {"_WRT_OFF", "_WRT_ENABLE_OFF"};
// The number in a name is how many words, counted from address 0, are protected against writes by
// the program itself: 512 covers 0x000 to 0x1FF. The codes run the other way, from 0x0000 for the
// most protection to 0x0600 for none. The names are strings, so they may begin with a digit, while
// the C++ arrays need the kWrt prefix.
constexpr ConfigValue kWrt[] = {{"1536", 0x0000, kWrt1536}, {"1024", 0x0200, kWrt1024}, {"512", 0x0400, kWrt512}, {"OFF", 0x0600, kWrtOff}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x0800, kDebugOff}};
constexpr std::string_view kCcpmxRb3[] = {"_CCPMX_RB3", "_CCP1_RB3"};
constexpr std::string_view kCcpmxRb2[] = {"_CCPMX_RB2", "_CCP1_RB2"};
// This field chooses between two pins, so its values are named after pins and there is no ON or
// OFF. Code that handles fields in general cannot assume an ON value exists.
constexpr ConfigValue kCcpmx[] = {{"RB3", 0x0000, kCcpmxRb3}, {"RB2", 0x1000, kCcpmxRb2}};
constexpr std::string_view kCpOn[] = {"_CP_ON", "_CP_ALL"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// ON has two symbols and OFF just one, so the arrays differ in length. With this bit the eleven
// masks cover 0x3FFF exactly, with no overlap. INTOSCIO, watchdog off, power-up timer on, MCLR on,
// brown-out on, LVP off, data protection off, write protection off, debugger off, RB2 and
// protection off combine to 0x3F70.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x2000, kCpOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0013, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"MCLRE", 0, 0x0020, "MCLR pin function", kMclre},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"LVP", 0, 0x0080, "low-voltage programming", kLvp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
    {"WRT", 0, 0x0600, "program memory write protection", kWrt},
    {"DEBUG", 0, 0x0800, "in-circuit debugger", kDebug},
    {"CCPMX", 0, 0x1000, "CCP1 pin", kCcpmx},
    {"CP", 0, 0x2000, "program memory code protection", kCp},
};

// Most of these are second names for bits, given as bare bit numbers with no register attached.
// GO, NOT_DONE and GO_DONE are bit 2 of ADCON0, T1INSYNC is bit 2 of T1CON and I2C_READ is bit 2
// of SSPSTAT. Since they all equal 0x2, a number cannot be turned back into one name. TMR1 and
// CCPR1 are addresses instead, those of TMR1L and CCPR1L.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR1", 0x15},
    {"T1INSYNC", 0x2}, {"GO", 0x2}, {"NOT_DONE", 0x2}, {"GO_DONE", 0x2}, {"NOT_BO", 0x0},
    {"R", 0x2}, {"D", 0x5}, {"I2C_READ", 0x2}, {"I2C_START", 0x3}, {"I2C_STOP", 0x4},
    {"I2C_DATA", 0x5}, {"NOT_W", 0x2}, {"NOT_A", 0x5}, {"NOT_WRITE", 0x2}, {"NOT_ADDRESS", 0x5},
    {"R_W", 0x2}, {"D_A", 0x5}, {"READ_WRITE", 0x2}, {"DATA_ADDRESS", 0x5},
};
// clang-format on

}  // namespace p16f819

namespace p16f88 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
// PORTB is mirrored in banks 0 and 2 and TRISB in banks 1 and 3, as on the 16F819. The port and
// its direction register thus share offset 6 and differ in RP0 alone.
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
constexpr std::uint16_t kAt00D[] = {0x00D};
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
constexpr std::uint16_t kAt013[] = {0x013};
constexpr std::uint16_t kAt014[] = {0x014};
constexpr std::uint16_t kAt015[] = {0x015};
constexpr std::uint16_t kAt016[] = {0x016};
constexpr std::uint16_t kAt017[] = {0x017};
// The serial port registers start here, and the 16F819 table has none of them. RCSTA is at 0x018
// and its transmit counterpart TXSTA at the same offset in bank 1, 0x098, so setting up both
// directions needs a bank change.
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
// OSCCON has the same address as on the 16F819 but more bits. SCS0, SCS1 and OSTS fill positions
// 0, 1 and 3, which are empty strings there. Those empty strings hold the place, since a name's
// position is its bit number.
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// ANSEL resets to "-1111111", so the seven analog-capable pins start as analog inputs. A program
// has to clear the matching bit before it can read such a pin as a digital input.
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
// WDTCON uses offset 5 of bank 2, the slot next to the PORTB mirror at 0x106. It is therefore
// wrong to treat 0x105 as a mirror of PORTA on this part. Its reset value "---01000" sets bit 3,
// WDTPS2, and leaves SWDTEN clear.
constexpr std::uint16_t kAt105[] = {0x105};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// Four bits are implemented here, "----xxxx", against three on the 16F819. The address grows to 12
// bits, which reaches 4096 program words.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxx00000", "uuu00000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INT0IF", "TMR0IF", "RBIE", "INT0IE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "00-0----", "00-0----", {"", "", "", "", "EEIF", "", "CMIF", "OSFIF"}},
    {"TMR1L",      kAt00E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,             "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,             "-0000000", "-uuuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "T1RUN", ""}},
    {"TMR2",       kAt011,             "00000000", "00000000", {}},
    {"T2CON",      kAt012,             "-0000000", "-0000000", {"T2CKPS0", "T2CKPS1", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3", ""}},
    {"SSPBUF",     kAt013,             "xxxxxxxx", "uuuuuuuu", {}},
    {"SSPCON",     kAt014,             "00000000", "00000000", {"SSPM0", "SSPM1", "SSPM2", "SSPM3", "CKP", "SSPEN", "SSPOV", "WCOL"}},
    {"CCPR1L",     kAt015,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR1H",     kAt016,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP1CON",    kAt017,             "--000000", "--000000", {"CCP1M0", "CCP1M1", "CCP1M2", "CCP1M3", "CCP1Y", "CCP1X", "", ""}},
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "00-0----", "00-0----", {"", "", "", "", "EEIE", "", "CMIE", "OSFIE"}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"OSCCON",     kAt08F,             "-0000000", "-0000000", {"SCS0", "SCS1", "IOFS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "--000000", "--000000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "TUN5", "", ""}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"ANSEL",      kAt09B,             "-1111111", "-1111111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "ANS5", "ANS6", ""}},
    {"CMCON",      kAt09C,             "00000111", "00000111", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"CVRCON",     kAt09D,             "000-0000", "000-0000", {"CVR0", "CVR1", "CVR2", "CVR3", "", "CVRR", "CVROE", "CVREN"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0000----", "0000----", {"", "", "", "", "VCFG0", "VCFG1", "ADCS2", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "----xxxx", "----uuuu", {}},
    {"EECON1",     kAt18C,             "x--xx000", "u--uu000", {"RD", "WR", "WREN", "WRERR", "FREE", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EXTCLK"};
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTRC_IO"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTRC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_EXTRC_IO"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_EXTRC_CLKOUT"};
// The split mask 0x0013 and the eight values match those of the 16F819. Masking with 0x001F
// instead would let the watchdog and power-up timer bits into the comparison: EXTRCIO with the
// watchdog on would read as 0x0016 and match no value.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTOSCIO", 0x0010, kFoscIntoscio}, {"INTOSCCLK", 0x0011, kFoscIntoscclk}, {"EXTRCIO", 0x0012, kFoscExtrcio}, {"EXTRCCLK", 0x0013, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// The power-up timer is active low, while the watchdog just above is active high. Clearing both
// bits turns the watchdog off and the power-up timer on.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF", "_MCLR_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON", "_MCLR_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
constexpr std::string_view kWrtAll[] = {"_WRT_ALL", "_WRT_PROTECT_ALL"};
constexpr std::string_view kWrt2048[] = {"_WRT_2048", "_WRT_PROTECT_2048"};
constexpr std::string_view kWrt256[] = {"_WRT_256", "_WRT_PROTECT_256"};
constexpr std::string_view kWrtOff[] = {"_WRT_OFF", "_WRT_PROTECT_OFF"};
// The codes are those of the 16F819, but they protect other amounts: 0x0400 means the first 256
// words here and 512 there, and 0x0000 protects the whole memory. The second spellings also
// differ, with PROTECT in place of ENABLE, so this table cannot be shared between the two parts.
constexpr ConfigValue kWrt[] = {{"ALL", 0x0000, kWrtAll}, {"2048", 0x0200, kWrt2048}, {"256", 0x0400, kWrt256}, {"OFF", 0x0600, kWrtOff}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x0800, kDebugOff}};
constexpr std::string_view kCcpmxRb3[] = {"_CCPMX_RB3", "_CCP1_RB3"};
constexpr std::string_view kCcpmxRb0[] = {"_CCPMX_RB0", "_CCP1_RB0"};
// The alternative to RB3 is RB0 on this part, where the 16F819 has RB2 for the same bit. A symbol
// written for one part is thus unknown on the other, which is better than quietly routing the
// signal to another pin.
constexpr ConfigValue kCcpmx[] = {{"RB3", 0x0000, kCcpmxRb3}, {"RB0", 0x1000, kCcpmxRb0}};
constexpr std::string_view kCpOn[] = {"_CP_ON", "_CP_ALL"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// The fields of word 0 again cover 0x3FFF in full. With all of those bits set the word reads as
// EXTRCCLK, watchdog, MCLR, brown-out reset and LVP on, power-up timer, debugger and the three
// protections off, and CCP1 on RB0.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x2000, kCpOff}};
constexpr std::string_view kFcmenOff[] = {"_FCMEN_OFF"};
constexpr std::string_view kFcmenOn[] = {"_FCMEN_ON"};
// This value belongs to word 1, the second configuration word. Its 0x0001 is also the code of XT
// in word 0, so a mask or value means nothing without the word number in the field's row.
constexpr ConfigValue kFcmen[] = {{"OFF", 0x0000, kFcmenOff}, {"ON", 0x0001, kFcmenOn}};
constexpr std::string_view kIesoOff[] = {"_IESO_OFF"};
constexpr std::string_view kIesoOn[] = {"_IESO_ON"};
// The two fields of word 1 use separate bits, so both ON gives 0x0003. ORing them into word 0 by
// mistake would change the oscillator choice, because FOSC owns those same two bits there.
constexpr ConfigValue kIeso[] = {{"OFF", 0x0000, kIesoOff}, {"ON", 0x0002, kIesoOn}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0013, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"MCLRE", 0, 0x0020, "MCLR pin function", kMclre},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"LVP", 0, 0x0080, "low-voltage programming", kLvp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
    {"WRT", 0, 0x0600, "program memory write protection", kWrt},
    {"DEBUG", 0, 0x0800, "in-circuit debugger", kDebug},
    {"CCPMX", 0, 0x1000, "CCP1 pin", kCcpmx},
    {"CP", 0, 0x2000, "program memory code protection", kCp},
    {"FCMEN", 1, 0x0001, "fail-safe clock monitor", kFcmen},
    {"IESO", 1, 0x0002, "internal/external oscillator switchover", kIeso},
};

// With two configuration words the names are _CONFIG1 and _CONFIG2, at 0x2007 and 0x2008, and
// plain _CONFIG is absent. INTF and INTE are listed because INTCON calls those bits INT0IF and
// INT0IE on this part. RC9, NOT_RC8 and RC8_9 are bit 6 of RCSTA, NOT_TX8 and TX8_9 are bit 6 of
// TXSTA, and SWDTE is bit 0 of WDTCON. If a bit moves in kRegisters, its second names have to be
// changed here by hand.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG1", 0x2007}, {"_CONFIG2", 0x2008}, {"_DEVID1", 0x2006},
    {"_IDLOC0", 0x2000}, {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003},
    {"TMR1", 0xE}, {"CCPR1", 0x15}, {"INTF", 0x1}, {"INTE", 0x4}, {"T1INSYNC", 0x2}, {"RCD8", 0x0},
    {"RC9", 0x6}, {"NOT_RC8", 0x6}, {"RC8_9", 0x6}, {"GO", 0x2}, {"NOT_DONE", 0x2},
    {"GO_DONE", 0x2}, {"NOT_BO", 0x0}, {"R", 0x2}, {"D", 0x5}, {"I2C_READ", 0x2},
    {"I2C_START", 0x3}, {"I2C_STOP", 0x4}, {"I2C_DATA", 0x5}, {"NOT_W", 0x2}, {"NOT_A", 0x5},
    {"NOT_WRITE", 0x2}, {"NOT_ADDRESS", 0x5}, {"R_W", 0x2}, {"D_A", 0x5}, {"READ_WRITE", 0x2},
    {"DATA_ADDRESS", 0x5}, {"TXD8", 0x0}, {"NOT_TX8", 0x6}, {"TX8_9", 0x6}, {"SWDTE", 0x0},
};
// clang-format on

}  // namespace p16f88

}  // namespace pic14::parts
