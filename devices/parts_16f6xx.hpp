// The 16F627A, 16F628, 16F628A and 16F648A, and the 16F690: each part's special function
// registers with their addresses, reset values and bits, its configuration
// fields with their values and symbols, and the other names of its header.
// Included by devices.cpp only.
#pragma once

#include "devices.hpp"

namespace pic14::parts {

namespace p16f627a {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The hex digits in each kAt name spell out its address list, so an address edit means a rename
// too. A bank spans 0x80 addresses, so copies of one register differ by multiples of 0x80. TMR0
// appears at 0x001 and 0x101 but not at 0x081 or 0x181, which belong to OPTION_REG.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
// PCL answers at offset 0x02 in all four banks. The bank is the address shifted right by seven:
// 0x102 >> 7 is 2, and the low seven bits leave offset 0x02.
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
// STATUS must be reachable from whichever bank is selected, because its own RP0 and RP1 bits do
// the selecting. Direct access to bank 2, where the copy at 0x103 lies, needs RP1 = 1 and RP0 = 0.
// The reset string 00011xxx clears both bits, so a program starts in bank 0.
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
// FSR holds eight bits of an indirect address and STATUS bit IRP supplies the ninth. To reach
// PORTB at 0x106 through INDF, IRP is 1 and FSR is 0x06; for TRISB at 0x086, IRP is 0 and FSR is
// 0x86.
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
// PORTA has a single address on this part, while p16f690 lists it at 0x005 and 0x105. The address
// lists are therefore kept per part, even for registers with the same name.
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
// PCLATH shows five implemented bits in ---00000, which extend the eight bits of PCL to a 13-bit
// program address. Its row has an empty bit list because the bits have no names of their own, not
// because they are absent.
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// INTCON is mapped into all four banks, so an interrupt handler can test and clear its flags
// before it has restored a known bank.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// PIR1 shows how gaps are written. In 0000-000 the dash is the fifth character from the left,
// which is bit 3, and the bit list has an empty string at index 3. That placeholder has to stay,
// or TXIF and the names after it would slide down by one bit.
constexpr std::uint16_t kAt00C[] = {0x00C};
// TMR1L is the low half of a 16-bit pair with TMR1H at the next address. The alias TMR1 in
// kOtherNames has the value 0xE, so it names this low byte.
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
// CCPR1L is the low byte and CCPR1H follows at 0x016. The alias CCPR1 in kOtherNames is 0x15 and
// must move with this address.
constexpr std::uint16_t kAt015[] = {0x015};
constexpr std::uint16_t kAt016[] = {0x016};
constexpr std::uint16_t kAt017[] = {0x017};
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01F[] = {0x01F};
// OPTION_REG takes offset 0x01 in banks 1 and 3, the same offset that TMR0 takes in banks 0 and 2.
// An access to offset 0x01 with the wrong bank selected therefore hits the timer instead of its
// prescaler settings.
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
// TRISB mirrors PORTB one bank higher: 0x006 + 0x080 = 0x086 and 0x106 + 0x080 = 0x186. A change
// to the banks of one should be checked against the other.
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
// PIE1 shares offset 0x0C with PIR1 and uses the same bit positions, so TMR1IE and TMR1IF are both
// bit 0, and bit 3 is empty in both rows.
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// EEDATA, EEADR, EECON1 and EECON2 run from 0x09A to 0x09D on this part. On the 16F690 the
// addresses 0x09A and 0x09B are SPBRGH and BAUDCTL, so EEPROM code built for one part would write
// baud rate registers on the other.
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
// EECON2 has eight dashes in both reset strings and no bit names, because it has no stored bits.
// Writes to it serve as the unlock sequence for an EEPROM write.
constexpr std::uint16_t kAt09D[] = {0x09D};
// Reset strings and bit lists run in opposite directions. In VRCON's 000-0000 the leftmost
// character is bit 7, so the dash in fourth place is bit 4, while the bit list starts at bit 0 and
// has its empty string at index 4. Reset characters follow the data sheet notation: x is unknown,
// u unchanged, q dependent on the cause of the reset and - unimplemented.
constexpr std::uint16_t kAt09F[] = {0x09F};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxx0000", "uuuu0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "0000-000", "0000-000", {"TMR1IF", "TMR2IF", "CCP1IF", "", "TXIF", "RCIF", "CMIF", "EEIF"}},
    {"TMR1L",      kAt00E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,             "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,             "--000000", "--uuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "", ""}},
    {"TMR2",       kAt011,             "00000000", "00000000", {}},
    {"T2CON",      kAt012,             "-0000000", "-0000000", {"T2CKPS0", "T2CKPS1", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3", ""}},
    {"CCPR1L",     kAt015,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR1H",     kAt016,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP1CON",    kAt017,             "--000000", "--000000", {"CCP1M0", "CCP1M1", "CCP1M2", "CCP1M3", "CCP1Y", "CCP1X", "", ""}},
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CMCON",      kAt01F,             "00000000", "00000000", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"PIE1",       kAt08C,             "0000-000", "0000-000", {"TMR1IE", "TMR2IE", "CCP1IE", "", "TXIE", "RCIE", "CMIE", "EEIE"}},
    {"PCON",       kAt08E,             "----1-0x", "----1-uq", {"NOT_BOR", "NOT_POR", "", "OSCF", "", "", "", ""}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"EEDATA",     kAt09A,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt09B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EECON1",     kAt09C,             "----x000", "----q000", {"RD", "WR", "WREN", "WRERR", "", "", "", ""}},
    {"EECON2",     kAt09D,             "--------", "--------", {}},
    {"VRCON",      kAt09F,             "000-0000", "000-0000", {"VR0", "VR1", "VR2", "VR3", "", "VRR", "VROE", "VREN"}},
};

// The first symbol in each of these lists is an underscore, the field name, another underscore and
// the value name, here FOSC and LP. Further entries are alternative spellings for the same
// setting. Keep that order when adding one.
constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEcio[] = {"_FOSC_ECIO", "_EXTCLK_OSC"};
// Three spellings lead to the one value 0x0010. The INTRC spelling is also accepted by p16f628,
// while the INTOSC_OSC spelling is not listed there.
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTOSC_OSC_NOCLKOUT", "_INTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTOSC_OSC_CLKOUT", "_INTRC_OSC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_RC_OSC_NOCLKOUT", "_ER_OSC_NOCLKOUT"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_RC_OSC_CLKOUT", "_ER_OSC_CLKOUT"};
// The three oscillator bits are not adjacent: mask 0x0013 is bits 0, 1 and 4, since bits 2 and 3
// belong to WDTE and PWRTE. Values are stored in place, without shifting, so INTOSCCLK is 0x0011
// and not 5. For a word of 0x3F72, masking with 0x0013 gives 0x0012, which is EXTRCIO. The eight
// entries cover the eight possible patterns.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"ECIO", 0x0003, kFoscEcio}, {"INTOSCIO", 0x0010, kFoscIntoscio}, {"INTOSCCLK", 0x0011, kFoscIntoscclk}, {"EXTRCIO", 0x0012, kFoscExtrcio}, {"EXTRCCLK", 0x0013, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// The power-up timer bit is active low, so ON is the zero value. Value lists run in ascending
// numeric order, which is why ON comes before OFF here and after it in kWdte.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF", "_BOREN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON", "_BOREN_ON"};
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
// LVP is bit 7 of the word: a word masked with 0x0080 gives either 0x0000 for OFF or 0x0080 for
// ON.
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON", "DATA_CP_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF", "DATA_CP_OFF"};
// Protection is on when the bit is 0. An erased word of 0x3FFF masked with 0x0100 gives 0x0100, so
// an unprogrammed part reads as OFF.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// CP is a single bit at the top of the 14-bit word. The field masks do not overlap and together
// make 0x21FF, so the bits in 0x1E00 belong to no field. A new field must take its mask from
// those, or one setting would disturb another.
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
    {"CP", 0, 0x2000, "program memory code protection", kCp},
};

// These names carry bare numbers with no mark of their kind. Some are addresses, such as _CONFIG
// at 0x2007 and TMR1 at 0xE; others are bit numbers, such as TMR0IF, which is 0x2 because T0IF has
// index 2 in INTCON, and NOT_BOD, which is 0x0 like NOT_BOR in PCON. Two names with equal values
// are not necessarily related.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR1", 0x15},
    {"TMR0IF", 0x2}, {"TMR0IE", 0x5}, {"ADDEN", 0x3}, {"NOT_BO", 0x0}, {"NOT_BOD", 0x0},
};
// clang-format on

}  // namespace p16f627a

namespace p16f628 {

// clang-format off

// name, addresses, power-on reset, other resets, bits from bit 0

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
// This namespace repeats the names used in p16f627a, such as kFosc and kCp, with contents of its
// own. Qualify them when referring to a part's tables, because the values and symbols differ.
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEcio[] = {"_FOSC_ECIO", "_EXTCLK_OSC"};
// The list has two spellings where p16f627a has three: _INTOSC_OSC_NOCLKOUT is not a symbol for
// this part.
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTRC_OSC_CLKOUT"};
// The external resistor modes are named ERIO and ERCLK here, for the values that p16f627a calls
// EXTRCIO and EXTRCCLK. _ER_OSC_NOCLKOUT is listed for both parts and means 0x0012 on each, but
// _RC_OSC_NOCLKOUT is absent here.
constexpr std::string_view kFoscErio[] = {"_FOSC_ERIO", "_ER_OSC_NOCLKOUT"};
constexpr std::string_view kFoscErclk[] = {"_FOSC_ERCLK", "_ER_OSC_CLKOUT"};
// The bit patterns match kFosc in p16f627a, split over bits 0, 1 and 4. The last two entries
// differ in name and symbols, so the table cannot simply be shared.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"ECIO", 0x0003, kFoscEcio}, {"INTOSCIO", 0x0010, kFoscIntoscio}, {"INTOSCCLK", 0x0011, kFoscIntoscclk}, {"ERIO", 0x0012, kFoscErio}, {"ERCLK", 0x0013, kFoscErclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// As on the 16F627A, a zero bit turns the power-up timer on: a word with 0x0008 set has it off.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON", "DATA_CP_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF", "DATA_CP_OFF"};
// The data EEPROM has this bit to itself, separate from the program memory setting in kCp, so
// either memory can be protected without the other.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
// Program memory protection has four levels on this part instead of a plain on and off, so there
// is no _CP_ON symbol in this namespace.
constexpr std::string_view kCpAll[] = {"_CP_ALL"};
constexpr std::string_view kCp75[] = {"_CP_75"};
constexpr std::string_view kCp50[] = {"_CP_50"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Four bits, 10 to 13, hold the level. Within mask 0x3C00 the patterns are 0000 for ALL, 0101 for
// 75, 1010 for 50 and 1111 for OFF. The other twelve patterns match no entry: a word with just
// 0x2000 set, which is OFF on the 16F627A, gives 0x2000 here and finds no value. Code that reads
// this field has to allow for that.
constexpr ConfigValue kCp[] = {{"ALL", 0x0000, kCpAll}, {"75", 0x1400, kCp75}, {"50", 0x2800, kCp50}, {"OFF", 0x3C00, kCpOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0013, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"MCLRE", 0, 0x0020, "MCLR pin function", kMclre},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"LVP", 0, 0x0080, "low-voltage programming", kLvp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
    {"CP", 0, 0x3C00, "program memory code protection", kCp},
};

// clang-format on

}  // namespace p16f628

namespace p16f648a {

// clang-format off

// name, addresses, power-on reset, other resets, bits from bit 0

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
// Configuration data for this part is written out in full and not taken from p16f627a, so an edit
// there has no effect here.
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEcio[] = {"_FOSC_ECIO", "_EXTCLK_OSC"};
// Spellings and order agree with p16f627a, so source that uses one of these three symbols selects
// 0x0010 on both parts.
constexpr std::string_view kFoscIntoscio[] = {"_FOSC_INTOSCIO", "_INTOSC_OSC_NOCLKOUT", "_INTRC_OSC_NOCLKOUT"};
constexpr std::string_view kFoscIntoscclk[] = {"_FOSC_INTOSCCLK", "_INTOSC_OSC_CLKOUT", "_INTRC_OSC_CLKOUT"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_RC_OSC_NOCLKOUT", "_ER_OSC_NOCLKOUT"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_RC_OSC_CLKOUT", "_ER_OSC_CLKOUT"};
// The split mask 0x0013 applies here too. HS with the watchdog on gives 0x0002 | 0x0004 = 0x0006,
// and masking that with 0x0013 returns 0x0002, because bit 2 is outside the oscillator field.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"ECIO", 0x0003, kFoscEcio}, {"INTOSCIO", 0x0010, kFoscIntoscio}, {"INTOSCCLK", 0x0011, kFoscIntoscclk}, {"EXTRCIO", 0x0012, kFoscExtrcio}, {"EXTRCCLK", 0x0013, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF", "_BOREN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON", "_BOREN_ON"};
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
// The second spelling starts with an underscore here, while p16f627a and p16f628 list DATA_CP_ON
// without one. Symbol lists should not be copied between parts on the assumption that they match.
constexpr std::string_view kCpdOn[] = {"_CPD_ON", "_DATA_CP_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF", "_DATA_CP_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// One bit decides protection, as on the 16F627A. The four levels of the 16F628 do not exist here,
// so a word with 0x1400 in bits 10 to 13 reads as ON, because bit 13 is clear.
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
    {"CP", 0, 0x2000, "program memory code protection", kCp},
};

// clang-format on

}  // namespace p16f648a

namespace p16f690 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// This part has its own set of address lists. Names that also occur in p16f627a hold the same
// addresses, but the register found there can differ, so compare the rows of kRegisters and not
// just these names.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
// PORTA is reachable from banks 0 and 2 here. Its row lists six pins, with dashes for bits 7 and 6
// and empty strings at the last two indexes.
constexpr std::uint16_t kAt005_105[] = {0x005, 0x105};
// PORTB implements its upper four bits alone, so the reset string is xxxx---- and the bit list
// begins with four empty strings before RB4.
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007_107[] = {0x007, 0x107};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// INTCON bits 0 and 3 are RABIF and RABIE here, where p16f627a has RBIF and RBIE in the same
// positions. The names differ although the bit numbers do not.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
// PIR2 and PIE2 at 0x08D form a second flag and enable pair. EEIF is bit 4 here, whereas p16f627a
// has it as bit 7 of PIR1.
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
// CCP1CON is fully implemented here. Bits 4 and 5 are DC1B0 and DC1B1, which p16f627a calls CCP1Y
// and CCP1X, and bits 6 and 7 are used where that part has dashes.
constexpr std::uint16_t kAt017[] = {0x017};
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
// ADRESH is in bank 0 and ADRESL at the same offset in bank 1, 0x09E. Reading a full conversion
// result by direct addressing therefore takes a bank switch between the bytes.
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
// Bit 7 is NOT_RABPU on this part and NOT_RBPU in p16f627a. It is active low, so the reset value
// of 11111111 leaves the pull-ups disabled.
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085_185[] = {0x085, 0x185};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087_187[] = {0x087, 0x187};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
// PCON differs in layout between parts: bits 4 and 5 are SBOREN and ULPWUE here and bit 3 is
// empty, while p16f627a has OSCF at bit 3.
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt092[] = {0x092};
// SSPADD shares address 0x093 with the names MSK and SSPMSK in kOtherNames. A lookup from address
// to name finds SSPADD in kRegisters, so the mask names are aliases for the same location.
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
// WPUA has no bit 3: the dash in --11-111 is the fifth character, and index 3 of the bit list is
// empty. The aliases in kOtherNames skip WPU3 for the same reason, whereas IOCA does have bit 3
// and its aliases include IOC3.
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// SPBRGH supplies BRG8 to BRG15 above the BRG0 to BRG7 of SPBRG at 0x099. The names continue
// across the two registers, but bit numbers start again, so BRG8 is bit 0 here.
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
// EEDAT is the register name, and kOtherNames adds EEDATA with the same value, 0x10C. Source that
// uses the 16F627A name still assembles, but now refers to bank 2 instead of bank 1.
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
// EEDATH and EEADRH extend data to 8 + 6 = 14 bits and addresses to 8 + 4 = 12 bits, as --000000
// and ----0000 show. That is enough for a whole program word and 4096 locations.
constexpr std::uint16_t kAt10E[] = {0x10E};
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt115[] = {0x115};
constexpr std::uint16_t kAt116[] = {0x116};
constexpr std::uint16_t kAt118[] = {0x118};
constexpr std::uint16_t kAt119[] = {0x119};
constexpr std::uint16_t kAt11A[] = {0x11A};
constexpr std::uint16_t kAt11B[] = {0x11B};
// ANSEL resets to 11111111, which makes its pins analog. A program that reads them as digital
// inputs must clear the bits first.
constexpr std::uint16_t kAt11E[] = {0x11E};
constexpr std::uint16_t kAt11F[] = {0x11F};
// EECON1 has a bit 7, EEPGD, which is absent in p16f627a. It chooses between program memory and
// data EEPROM, so it has to be set or cleared before an access starts.
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};
constexpr std::uint16_t kAt19D[] = {0x19D};
// SRCON fills bits 7 to 2, and the dashes for bits 1 and 0 match the two empty strings that open
// its bit list.
constexpr std::uint16_t kAt19E[] = {0x19E};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005_105,         "--xxxxxx", "--uuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxx----", "uuuu----", {"", "", "", "", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007_107,         "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "00000000", "0000000u", {"RABIF", "INTF", "T0IF", "RABIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "0000----", "0000----", {"", "", "", "", "EEIF", "C1IF", "C2IF", "OSFIF"}},
    {"TMR1L",      kAt00E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"TMR1H",      kAt00F,             "xxxxxxxx", "uuuuuuuu", {}},
    {"T1CON",      kAt010,             "00000000", "uuuuuuuu", {"TMR1ON", "TMR1CS", "NOT_T1SYNC", "T1OSCEN", "T1CKPS0", "T1CKPS1", "TMR1GE", "T1GINV"}},
    {"TMR2",       kAt011,             "00000000", "00000000", {}},
    {"T2CON",      kAt012,             "-0000000", "-0000000", {"T2CKPS0", "T2CKPS1", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3", ""}},
    {"SSPBUF",     kAt013,             "xxxxxxxx", "uuuuuuuu", {}},
    {"SSPCON",     kAt014,             "00000000", "00000000", {"SSPM0", "SSPM1", "SSPM2", "SSPM3", "CKP", "SSPEN", "SSPOV", "WCOL"}},
    {"CCPR1L",     kAt015,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR1H",     kAt016,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP1CON",    kAt017,             "00000000", "00000000", {"CCP1M0", "CCP1M1", "CCP1M2", "CCP1M3", "DC1B0", "DC1B1", "P1M0", "P1M1"}},
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"PWM1CON",    kAt01C,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt01D,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "VCFG", "ADFM"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RABPU"}},
    {"TRISA",      kAt085_185,         "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "1111----", "1111----", {"", "", "", "", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087_187,         "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "0000----", "0000----", {"", "", "", "", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUA",       kAt095,             "--11-111", "--11-111", {"WPUA0", "WPUA1", "WPUA2", "", "WPUA4", "WPUA5", "", ""}},
    {"IOCA",       kAt096,             "--000000", "--000000", {"IOCA0", "IOCA1", "IOCA2", "IOCA3", "IOCA4", "IOCA5", "", ""}},
    {"WDTCON",     kAt097,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"BAUDCTL",    kAt09B,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "-000----", "-000----", {"", "", "", "", "ADCS0", "ADCS1", "ADCS2", ""}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "----0000", "----0000", {}},
    {"WPUB",       kAt115,             "1111----", "1111----", {"", "", "", "", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt116,             "0000----", "0000----", {"", "", "", "", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt118,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VP6EN", "VRR", "C2VREN", "C1VREN"}},
    {"CM1CON0",    kAt119,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt11A,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt11B,             "00----10", "00----10", {"C2SYNC", "T1GSS", "", "", "", "", "MC2OUT", "MC1OUT"}},
    {"ANSEL",      kAt11E,             "11111111", "11111111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "ANS5", "ANS6", "ANS7"}},
    {"ANSELH",     kAt11F,             "----1111", "----1111", {"ANS8", "ANS9", "ANS10", "ANS11", "", "", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
    {"PSTRCON",    kAt19D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"SRCON",      kAt19E,             "000000--", "000000--", {"", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EC_OSC"};
// _INTOSCIO begins with the whole of _INTOSC, which belongs to INTRCCLK, so symbols must be
// compared in full. A prefix match could pick 0x0005 in place of 0x0004. _EXTRCIO and _EXTRC form
// a second such pair.
constexpr std::string_view kFoscIntrcio[] = {"_FOSC_INTRCIO", "_INTRC_OSC_NOCLKOUT", "_INTOSCIO"};
constexpr std::string_view kFoscIntrcclk[] = {"_FOSC_INTRCCLK", "_INTRC_OSC_CLKOUT", "_INTOSC"};
constexpr std::string_view kFoscExtrcio[] = {"_FOSC_EXTRCIO", "_EXTRC_OSC_NOCLKOUT", "_EXTRCIO"};
constexpr std::string_view kFoscExtrcclk[] = {"_FOSC_EXTRCCLK", "_EXTRC_OSC_CLKOUT", "_EXTRC"};
// The oscillator field is three adjacent bits here, mask 0x0007, and the entries cover 0 to 7. The
// same symbol can stand for another number on another part: _INTRC_OSC_NOCLKOUT is 0x0004 here and
// 0x0010 in the other three namespaces. Numeric settings cannot be carried over; symbols have to
// be looked up again.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTRCIO", 0x0004, kFoscIntrcio}, {"INTRCCLK", 0x0005, kFoscIntrcclk}, {"EXTRCIO", 0x0006, kFoscExtrcio}, {"EXTRCCLK", 0x0007, kFoscExtrcclk}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
// With the oscillator in bits 0 to 2, the watchdog moves up to bit 3. The value 0x0008, ON here,
// means PWRTE OFF in the other namespaces.
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0008, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0010, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Bit 6 is code protection on this part but brown-out reset on the other three, so a word read
// with the wrong part's table gives plausible but false settings.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0040, kCpOff}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0080, kCpdOff}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BOD_OFF", "_BOR_OFF"};
constexpr std::string_view kBorenSboden[] = {"_BOREN_SBODEN", "_BOD_SBODEN", "_BOR_SBODEN"};
constexpr std::string_view kBorenNsleep[] = {"_BOREN_NSLEEP", "_BOD_NSLEEP", "_BOR_NSLEEP"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BOD_ON", "_BOR_ON"};
// Brown-out reset takes two bits here, and the four values use up the patterns of mask 0x0300.
// Testing for nonzero is not the same as testing for ON: SBODEN, 0x0100, and NSLEEP, 0x0200, are
// also nonzero.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"SBODEN", 0x0100, kBorenSboden}, {"NSLEEP", 0x0200, kBorenNsleep}, {"ON", 0x0300, kBorenOn}};
constexpr std::string_view kIesoOff[] = {"_IESO_OFF"};
constexpr std::string_view kIesoOn[] = {"_IESO_ON"};
constexpr ConfigValue kIeso[] = {{"OFF", 0x0000, kIesoOff}, {"ON", 0x0400, kIesoOn}};
constexpr std::string_view kFcmenOff[] = {"_FCMEN_OFF"};
constexpr std::string_view kFcmenOn[] = {"_FCMEN_ON"};
// The last field ends at bit 11, and the masks together make 0x0FFF. Bits 12 and 13 belong to no
// field, so an erased word of 0x3FFF and a word of 0x0FFF decode to the same settings.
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

// As in p16f627a, addresses and bit numbers are mixed: SSPMSK is the address 0x93, while MSK7 is
// bit 7. Many entries are other spellings of names in kRegisters and must agree with them:
// READ_WRITE and NOT_WRITE are 0x2 like R_NOT_W, DATA_ADDRESS is 0x5 like D_NOT_A, and SENB is 0x3
// like SENDB. If a bit moves in its register row, its aliases here need the same edit.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR", 0x15},
    {"MSK", 0x93}, {"SSPMSK", 0x93}, {"WPU", 0x95}, {"IOC", 0x96}, {"EEDATA", 0x10C}, {"T1IF", 0x0},
    {"T2IF", 0x1}, {"GO", 0x1}, {"NOT_DONE", 0x1}, {"GO_DONE", 0x1}, {"T1IE", 0x0}, {"T2IE", 0x1},
    {"MSK0", 0x0}, {"MSK1", 0x1}, {"MSK2", 0x2}, {"MSK3", 0x3}, {"MSK4", 0x4}, {"MSK5", 0x5},
    {"MSK6", 0x6}, {"MSK7", 0x7}, {"R", 0x2}, {"D", 0x5}, {"I2C_READ", 0x2}, {"I2C_START", 0x3},
    {"I2C_STOP", 0x4}, {"I2C_DATA", 0x5}, {"NOT_W", 0x2}, {"NOT_A", 0x5}, {"NOT_WRITE", 0x2},
    {"NOT_ADDRESS", 0x5}, {"R_W", 0x2}, {"D_A", 0x5}, {"READ_WRITE", 0x2}, {"DATA_ADDRESS", 0x5},
    {"WPU0", 0x0}, {"WPU1", 0x1}, {"WPU2", 0x2}, {"WPU4", 0x4}, {"WPU5", 0x5}, {"IOC0", 0x0},
    {"IOC1", 0x1}, {"IOC2", 0x2}, {"IOC3", 0x3}, {"IOC4", 0x4}, {"IOC5", 0x5}, {"SENB", 0x3},
};
// clang-format on

}  // namespace p16f690

}  // namespace pic14::parts
