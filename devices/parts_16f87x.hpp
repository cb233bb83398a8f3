// The 16F873 to 16F877 and their A versions: each part's special function
// registers with their addresses, reset values and bits, its configuration
// fields with their values and symbols, and the other names of its header.
// Included by devices.cpp only.
#pragma once

#include "devices.hpp"

namespace pic14::parts {

namespace p16f873 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The digits after kAt are the addresses themselves, one group for each bank the register shows up
// in. A bank is 0x80 addresses long, so 0x101 is bank 2, offset 0x01, the same TMR0 cell as 0x001.
// Banks 1 and 3 have OPTION_REG at that offset, which is why 0x081 and 0x181 are not in this
// array.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
// PCL answers in all four banks: 0x182 is 3 * 0x80 + 0x02. A write to the low byte of the program
// counter therefore works with whichever bank is selected. The lowest address comes first, as in
// the other arrays with several addresses.
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
// STATUS has to be reachable from all four banks because its bits RP0 and RP1 select the bank. Its
// reset text shows how the two columns fit together: the text reads from bit 7 down, the names
// from bit 0 up. In "00011xxx" the three x are C, DC and Z at the right end, and the two ones are
// NOT_PD (bit 3) and NOT_TO (bit 4).
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
// FSR holds the address that an access to INDF goes to. It has eight bits, enough for 256
// addresses, so IRP in STATUS supplies the ninth: address 0x18C needs IRP = 1 and FSR = 0x8C. Both
// INDF and FSR are mapped in all four banks, so indirect access does not depend on RP0 and RP1.
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
// PORTA is in bank 0 alone, with its direction register TRISA 0x80 higher at 0x085. In the
// power-on text "--0x0000" just bit 4 is unknown. The other five pins can be analog, ADCON1 resets
// with its PCFG bits at zero, and a pin in analog mode reads as 0. The two dashes match the two
// empty names that end the bit list.
constexpr std::uint16_t kAt005[] = {0x005};
// PORTB is mapped in banks 0 and 2, and TRISB at the same offset in banks 1 and 3. Port A and port
// C have no such second address, so this pattern must not be copied to them.
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// PCLATH supplies the upper part of the program counter when PCL is written. "---00000" gives it
// five bits, and 5 + 8 bits of PCL make a 13-bit program address. Its bit list is empty, so the
// reset text is the one place in its row that shows which bits exist.
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// INTCON is in all four banks, so an interrupt routine can test and clear its flags before it has
// touched the bank bits. Here the Timer0 bits are named T0IF (bit 2) and T0IE (bit 5). The
// spellings TMR0IF and TMR0IE are supplied by kOtherNames with the same two positions.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// PIR1 holds interrupt flags, and PIE1, 0x80 higher at 0x08C, holds the matching enables at the
// same bit positions: TMR1IF and TMR1IE are both bit 0, ADIF and ADIE both bit 6. Keep the two
// lists in step. Bit 7 is a dash in the reset text and an empty name in the list on this part.
constexpr std::uint16_t kAt00C[] = {0x00C};
// PIR2 has three bits spread over the byte: CCP2IF at 0, BCLIF at 3 and EEIF at 4, which gives
// "---00--0". The empty names in its row are placeholders, since a name's place in the list is its
// bit number. Without the two after CCP2IF, BCLIF would move from bit 3 to bit 1.
constexpr std::uint16_t kAt00D[] = {0x00D};
// The 16 bits of Timer1 lie low byte first, TMR1L at 0x00E and TMR1H at 0x00F. The name TMR1 in
// kOtherNames stands for the pair and has the address of the low byte, 0xE.
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
// T1CON is cleared at power-on but marked "--uuuuuu" for other resets, where u means unchanged.
// Timer1 can thus keep running with its settings through a reset that is not a power-on, whereas
// T2CON is cleared in both columns. Do not make the two texts of this row equal.
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
constexpr std::uint16_t kAt013[] = {0x013};
constexpr std::uint16_t kAt014[] = {0x014};
// CCPR1L is the low half of a 16-bit register whose high half follows at 0x016. CCPR1 in
// kOtherNames is 0x15, the address of this low half.
constexpr std::uint16_t kAt015[] = {0x015};
constexpr std::uint16_t kAt016[] = {0x016};
constexpr std::uint16_t kAt017[] = {0x017};
// RCSTA ends in x in both reset columns. RX9D, bit 0, is the ninth received bit and is unknown
// after other resets as well, while rows such as INTCON have x for power-on and u for the rest.
// The difference between x and u carries meaning, so the second text cannot be derived from the
// first by swapping letters.
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
// The second capture/compare/PWM module repeats the layout of the first, six addresses higher:
// 0x015 to 0x01B, 0x016 to 0x01C and 0x017 to 0x01D. CCP2CON also has the bit order of CCP1CON,
// with the digit in the names changed from 1 to 2.
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
// The high byte of the A/D result is in bank 0 and the low byte, ADRESL, is in bank 1 at 0x09E.
// Unlike TMR1L and TMR1H the two are 0x80 apart rather than adjacent, so reading both directly
// takes a bank change.
constexpr std::uint16_t kAt01E[] = {0x01E};
// ADCON0 has a gap at bit 1, shown by the dash in "000000-0" and by the empty second name. The gap
// puts GO_NOT_DONE at bit 2 and the first channel select bit, CHS0, at bit 3.
constexpr std::uint16_t kAt01F[] = {0x01F};
// OPTION_REG shares its offset with TMR0 but lies in the odd banks, 1 and 3. The row has the name
// OPTION_REG because plain OPTION is also an instruction mnemonic on these chips. It resets to all
// ones in both columns.
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
// A set TRIS bit makes its pin an input. TRISA resets to "--111111", so its six pins start as
// inputs and drive nothing until the program clears a bit. Bits 6 and 7 have neither a reset value
// nor a name, as in PORTA.
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
// PCON lets a program tell resets apart. At power-on NOT_POR (bit 1) is 0 and NOT_BOR (bit 0) is
// unknown, hence "------0x". Other resets are marked "uu". A program that sets NOT_POR to 1 after
// start-up can therefore recognise a later power-on by finding it 0 again.
constexpr std::uint16_t kAt08E[] = {0x08E};
// SSPCON2 is at 0x091, over TMR2, and not 0x80 above SSPCON at 0x014. That spot, 0x094, belongs to
// SSPSTAT. The bank 0 and bank 1 pairing that works for PORT and TRIS, or PIR and PIE, is no
// general rule, so take each address from its own array.
constexpr std::uint16_t kAt091[] = {0x091};
// PR2 resets to 0xFF while TMR2 resets to 0. Timer2 counts from 0 up to PR2 and then starts again,
// so with the reset value one period is 255 + 1 = 256 counts.
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
// TXSTA resets to "0000-010". The single 1 is bit 1, TRMT, which reads as set because the transmit
// shift register is empty after a reset. Bit 3 does not exist, so the list has an empty name
// between BRGH (bit 2) and SYNC (bit 4).
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09E[] = {0x09E};
// ADCON1 has ADFM at bit 7 and the four PCFG bits at 0 to 3, which the text "0---0000" shows with
// three dashes between them. The matching row in p16f873a has one dash fewer, because bit 6 is in
// use there.
constexpr std::uint16_t kAt09F[] = {0x09F};
// The data EEPROM and program memory are reached through a group of registers in banks 2 and 3.
// EEDATA holds the low eight data bits. EEDATH at 0x10E adds six more, "--xxxxxx", because a
// program word is 8 + 6 = 14 bits wide.
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// EEADRH has four bits here, "----xxxx". With the eight bits of EEADR that makes a 12-bit program
// address, enough for 4096 words, 0x000 to 0xFFF. The rows for the 876 and 877 parts have a fifth
// bit, so this text changes with program memory size.
constexpr std::uint16_t kAt10F[] = {0x10F};
// EECON1 is in bank 3, while the address and data registers it works with are in bank 2. EEPGD at
// bit 7 chooses between program memory and data EEPROM. Three empty names fill bits 4 to 6, so
// that EEPGD stays at bit 7, and WRERR at bit 3 is the x just right of the dashes.
constexpr std::uint16_t kAt18C[] = {0x18C};
// EECON2 is not a physical register, hence eight dashes in both reset columns and no bit names. It
// still needs its address, because a program has to write 0x55 and then 0xAA to it before the
// write bit WR in EECON1 takes effect.
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "---00--0", "---00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "---00--0", "---00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0---0000", "0---0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "----xxxx", "----uuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// Each configuration value has its own array of header symbols, since many settings can be written
// in more than one way. The first entry has the field's name in it, _FOSC_LP, and the second is
// the alternative _LP_OSC. Both stand for the same setting, and these arrays must be declared
// before the value table that refers to them.
constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscExtrc[] = {"_FOSC_EXTRC", "_RC_OSC"};
// FOSC is two bits wide and its table lists the four combinations, 0 to 3, so whatever word &
// 0x0003 gives has an entry. A word ending in 0x2, for example, leaves 0x0002, which is HS. EXTRC,
// the external RC oscillator, is the one with both bits set, and so the setting of an erased word.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EXTRC", 0x0003, kFoscExtrc}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
// The number in a value entry is the bit already in its place in the word, not a count from zero:
// ON is 0x0004, the whole mask of WDTE, and not 1. Comparing word & 0x0004 with these numbers
// needs no shift. Here a set bit turns the watchdog on.
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// PWRTE works the other way round from WDTE: a cleared bit turns the power-up timer on, so ON is
// 0x0000 and OFF is 0x0008. The entries are in order of rising number, which is why ON comes first
// here and OFF comes first in kWdte. Use the number to tell on from off, not the position.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kCpAll[] = {"_CP_ALL"};
constexpr std::string_view kCpHalf[] = {"_CP_HALF"};
constexpr std::string_view kCpUpper256[] = {"_CP_UPPER_256"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Code protection is stored twice in the word, in bits 4 and 5 and again in bits 12 and 13, and
// each value sets both copies alike: HALF is 0x1010, which is 0x1000 plus 0x0010. The mask 0x3030
// allows 16 combinations but just the four with equal copies are listed. A word in which the
// copies differ, such as 0x1020 after masking, matches no entry.
constexpr ConfigValue kCp[] = {{"ALL", 0x0000, kCpAll}, {"HALF", 0x1010, kCpHalf}, {"UPPER_256", 0x2020, kCpUpper256}, {"OFF", 0x3030, kCpOff}};
// Brown-out reset has two spellings, BOREN and BODEN, and the symbols of both are listed so that
// source text written with either one resolves to the same bit.
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
// BOREN is bit 6, right above the lower copy of the code protection bits (4 and 5). A set bit
// means on, so an erased configuration word, which reads as ones, has the brown-out reset enabled.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
// A set bit 7 means that low-voltage programming is on, which is therefore what an erased word
// selects. While it is on, pin RB3 is taken for programming and is not available as ordinary I/O,
// so programs that use RB3 need the value 0x0000 here.
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
// CPD protects the data EEPROM and is separate from CP, which covers program memory. It is active
// low: a cleared bit 8 is ON. An erased word thus leaves the data unprotected, 0x0100, which is
// OFF.
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
// The second spelling shows how to read this setting on this part: _WRT_ENABLE_OFF means that
// writing program memory from the running program is not enabled. OFF here refers to the writing
// and not to the protection.
constexpr std::string_view kWrtOff[] = {"_WRT_OFF", "_WRT_ENABLE_OFF"};
constexpr std::string_view kWrtOn[] = {"_WRT_ON", "_WRT_ENABLE_ON"};
// WRT is a single bit on this part, and ON, 0x0200, lets the program write its own unprotected
// program memory. Watch the name when comparing parts: in p16f873a the same field is two bits wide
// and its OFF, 0x0600, is the setting that permits writes. OFF in one namespace is thus close to
// the opposite of OFF in the other.
constexpr ConfigValue kWrt[] = {{"OFF", 0x0000, kWrtOff}, {"ON", 0x0200, kWrtOn}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
// DEBUG is active low, and 0x0800 is OFF. Putting one value of each field together gives a word:
// HS 0x0002, WDTE OFF 0, PWRTE ON 0, CP OFF 0x3030, BOREN ON 0x0040, LVP OFF 0, CPD OFF 0x0100,
// WRT ON 0x0200 and DEBUG OFF 0x0800 add up to 0x3B72. The nine masks do not overlap, so adding
// and or-ing agree. They cover 0x3BFF, which leaves bit 10 in no field.
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x0800, kDebugOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0003, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"CP", 0, 0x3030, "program memory code protection", kCp},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"LVP", 0, 0x0080, "low-voltage programming", kLvp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
    {"WRT", 0, 0x0200, "program memory write protection", kWrt},
    {"DEBUG", 0, 0x0800, "in-circuit debugger", kDebug},
};

// One flat list holds numbers of different kinds, and nothing in an entry says which kind it is. W
// and F are the destination operand of an instruction, _CONFIG and the _IDLOC names are addresses
// from 0x2000 up, TMR1, CCPR1 and CCPR2 are register addresses, and the rest are bit positions. A
// name leads to one number, but a number does not lead back to one name: 0x2 belongs to TMR0IF,
// T1SYNC, GO, R_W and more.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR1", 0x15},
    {"CCPR2", 0x1B}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5}, {"T1INSYNC", 0x2}, {"T1SYNC", 0x2},
    {"RCD8", 0x0}, {"RC9", 0x6}, {"NOT_RC8", 0x6}, {"RC8_9", 0x6}, {"GO", 0x2}, {"NOT_DONE", 0x2},
    {"GO_DONE", 0x2}, {"NOT_BO", 0x0}, {"R", 0x2}, {"D", 0x5}, {"I2C_READ", 0x2},
    {"I2C_START", 0x3}, {"I2C_STOP", 0x4}, {"I2C_DATA", 0x5}, {"NOT_W", 0x2}, {"NOT_A", 0x5},
    {"NOT_WRITE", 0x2}, {"NOT_ADDRESS", 0x5}, {"R_W", 0x2}, {"D_A", 0x5}, {"READ_WRITE", 0x2},
    {"DATA_ADDRESS", 0x5}, {"TXD8", 0x0}, {"NOT_TX8", 0x6}, {"TX8_9", 0x6},
};
// clang-format on

}  // namespace p16f873

namespace p16f873a {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The array names are the same as in p16f873, which works because each part has a namespace of its
// own. A row in kRegisters picks up the array from its own namespace, so changing an address here
// leaves the other parts as they were.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// INTCON has the same addresses and reset texts as in p16f873, but its row uses the names TMR0IF
// and TMR0IE for bits 2 and 5. The shorter T0IF and T0IE are in kOtherNames instead. The two
// spellings have changed places between the namespaces, so each part knows both, each of them
// once.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
// PIR2 gains the comparator flag CMIF at bit 6, so its text is "-0-00--0" where p16f873 has
// "---00--0". The empty name at position 5 has to stay between EEIF and CMIF. PIE2 at 0x08D has
// the enable CMIE at the same position.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// CMCON controls the two analog comparators, which this part has and the 16F873 does not. It
// resets to "00000111": CM0, CM1 and CM2 are all set, the mode in which the comparators are off.
// The ones are at the right of the text because those three names are the first in the bit list.
constexpr std::uint16_t kAt09C[] = {0x09C};
// CVRCON sets the comparator voltage reference. Bits 0 to 3 choose the level, bit 4 does not
// exist, and bits 5 to 7 are CVRR, CVROE and CVREN, which gives "000-0000". CVREN resets to 0, so
// the reference starts switched off.
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
// ADCON1 uses bit 6 for ADCS2, the third bit of the A/D clock choice. Its two partners, ADCS0 and
// ADCS1, are bits 6 and 7 of ADCON0 in another bank, so changing the clock can take two writes.
// ADCS2 resets to 0, which leaves the same four clock choices as on the part without it.
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// EEADRH is four bits wide, as on the 16F873. The A suffix brings the comparators and different
// protection fields but does not change the program memory size, so the address stays at 4 + 8 =
// 12 bits.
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
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "TMR0IF", "RBIE", "INTE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "-0-00--0", "-0-00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "CMIF", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "-0-00--0", "-0-00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "CMIE", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"CMCON",      kAt09C,             "00000111", "00000111", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"CVRCON",     kAt09D,             "000-0000", "000-0000", {"CVR0", "CVR1", "CVR2", "CVR3", "", "CVRR", "CVROE", "CVREN"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "00--0000", "00--0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "ADCS2", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "----xxxx", "----uuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscExtrc[] = {"_FOSC_EXTRC", "_RC_OSC"};
// The oscillator choices, their numbers and their symbols are the same as in p16f873. FOSC fills
// the lowest two bits of the word on both parts, so a check of word & 0x0003 gives the same answer
// for either of them.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EXTRC", 0x0003, kFoscExtrc}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
// The lower fields have kept their places: WDTE is bit 2, PWRTE bit 3, BOREN bit 6, LVP bit 7, CPD
// bit 8 and DEBUG bit 11 in both configuration tables. The differences between the two parts are
// confined to WRT and CP.
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0004, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// The power-up timer is active low here as well, so clearing 0x0008 turns it on. For a word ending
// in 0x2, bit 3 is clear and the result is ON; for one ending in 0xA, bit 3 is set and the result
// is OFF.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0008, kPwrteOff}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BODEN_OFF"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BODEN_ON"};
// Bits 4 and 5, just below BOREN, belong to no field on this part, whereas p16f873 has the lower
// copy of its code protection there. A table copied from one namespace to the other would
// therefore claim bits that have no meaning here.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"ON", 0x0040, kBorenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x0080, kLvpOn}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0100, kCpdOff}};
// The four WRT settings have one symbol each. The _WRT_ENABLE_ON and _WRT_ENABLE_OFF spellings of
// p16f873 are not repeated here, as they describe a single on/off bit and this field has four
// levels.
constexpr std::string_view kWrtHalf[] = {"_WRT_HALF"};
// The setting's name begins with a digit, which a C++ identifier cannot do. The text "1FOURTH" can
// be stored as it is, while the array name gets its valid first letter from the k prefix, as does
// kWrt256.
constexpr std::string_view kWrt1fourth[] = {"_WRT_1FOURTH"};
constexpr std::string_view kWrt256[] = {"_WRT_256"};
constexpr std::string_view kWrtOff[] = {"_WRT_OFF"};
// WRT covers bits 9 and 10, mask 0x0600, and the protected share shrinks as the number grows: half
// at 0x0000, a fourth at 0x0200, 256 words at 0x0400 and none at 0x0600. With 4096 words of
// program memory that is 2048, 1024, 256 and 0 words. OFF refers to the protection, so it is the
// setting that leaves the whole memory open to writes by the program.
constexpr ConfigValue kWrt[] = {{"HALF", 0x0000, kWrtHalf}, {"1FOURTH", 0x0200, kWrt1fourth}, {"256", 0x0400, kWrt256}, {"OFF", 0x0600, kWrtOff}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
// DEBUG at 0x0800 comes directly above the wider WRT field, whose mask ends at 0x0400. The two
// stay separate: a word with 0x0E00 set gives WRT OFF (0x0600) and DEBUG OFF (0x0800).
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x0800, kDebugOff}};
// Full protection has two symbols, _CP_ON and _CP_ALL. The second is the spelling p16f873 uses for
// its full setting, so source text with _CP_ALL is understood for either part. _CP_HALF and
// _CP_UPPER_256 have no entry, as this part cannot protect a portion of its memory.
constexpr std::string_view kCpOn[] = {"_CP_ON", "_CP_ALL"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Code protection is one bit here, bit 13, and is active low. The word built from HS, WDTE OFF,
// PWRTE ON, BOREN ON, LVP OFF, CPD OFF, WRT OFF, DEBUG OFF and CP OFF is 0x2F42. The masks cover
// 0x2FCF, so bits 4, 5 and 12 are in no field. With those three set the word becomes 0x3F72, which
// on the 16F873 also decodes as CP OFF.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x2000, kCpOff}};
// name, word, mask, what it chooses, values
constexpr ConfigField kConfigFields[] = {
    {"FOSC", 0, 0x0003, "oscillator", kFosc},
    {"WDTE", 0, 0x0004, "watchdog timer", kWdte},
    {"PWRTE", 0, 0x0008, "power-up timer", kPwrte},
    {"BOREN", 0, 0x0040, "brown-out reset", kBoren},
    {"LVP", 0, 0x0080, "low-voltage programming", kLvp},
    {"CPD", 0, 0x0100, "data EEPROM code protection", kCpd},
    {"WRT", 0, 0x0600, "program memory write protection", kWrt},
    {"DEBUG", 0, 0x0800, "in-circuit debugger", kDebug},
    {"CP", 0, 0x2000, "program memory code protection", kCp},
};

// Most entries are second names for bits in kRegisters and must keep the same position: GO,
// NOT_DONE and GO_DONE are GO_NOT_DONE at bit 2 of ADCON0, NOT_BO is NOT_BOR at bit 0 of PCON, and
// TX8_9 is TX9 at bit 6 of TXSTA. If a position changes in a register row, nothing here follows by
// itself. Compared with p16f873, T0IF and T0IE take the place of TMR0IF and TMR0IE.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG", 0x2007}, {"_DEVID1", 0x2006}, {"_IDLOC0", 0x2000},
    {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003}, {"TMR1", 0xE}, {"CCPR1", 0x15},
    {"CCPR2", 0x1B}, {"T0IF", 0x2}, {"T0IE", 0x5}, {"T1SYNC", 0x2}, {"T1INSYNC", 0x2},
    {"RCD8", 0x0}, {"RC9", 0x6}, {"NOT_RC8", 0x6}, {"RC8_9", 0x6}, {"GO", 0x2}, {"NOT_DONE", 0x2},
    {"GO_DONE", 0x2}, {"NOT_BO", 0x0}, {"R", 0x2}, {"D", 0x5}, {"I2C_READ", 0x2},
    {"I2C_START", 0x3}, {"I2C_STOP", 0x4}, {"I2C_DATA", 0x5}, {"NOT_W", 0x2}, {"NOT_A", 0x5},
    {"NOT_WRITE", 0x2}, {"NOT_ADDRESS", 0x5}, {"R_W", 0x2}, {"D_A", 0x5}, {"READ_WRITE", 0x2},
    {"DATA_ADDRESS", 0x5}, {"TXD8", 0x0}, {"NOT_TX8", 0x6}, {"TX8_9", 0x6},
};
// clang-format on

}  // namespace p16f873a

namespace p16f874 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 16F874 has the registers of the 16F873 plus those of two more ports. Its addresses for the
// shared registers are the same, so the two namespaces differ in four added rows, PORTD, PORTE,
// TRISD and TRISE, and in bit 7 of PIR1 and PIE1.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// PORTD is a full eight-bit port, unknown at power-on and unchanged by other resets. It can also
// serve as the data bus of the parallel slave port, a mode that is switched on in TRISE and not in
// TRISD.
constexpr std::uint16_t kAt008[] = {0x008};
// PORTE has three pins, so its text is "-----xxx" and five empty names follow RE2. The list always
// has eight places when it is not left empty, which keeps it lined up with the eight characters of
// the reset texts.
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// Bit 7 of PIR1 is in use on this part: PSPIF, the flag of the parallel slave port. The reset text
// is therefore "00000000" where the parts without PORTD have "-0000000". The text and the last
// name in the list have to change together.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
// TRISD is 0x80 above PORTD and resets to all ones, so the eight pins start as inputs. Its bits
// set the direction for ordinary port use; in parallel slave port mode the external bus controls
// the direction instead.
constexpr std::uint16_t kAt088[] = {0x088};
// TRISE is more than a direction register. Bits 0 to 2 set the direction of the three pins, bit 3
// does not exist, bit 4 is PSPMODE and bits 5 to 7 are status bits of the parallel slave port.
// Making all pins inputs takes 0x07; writing 0xFF would also set PSPMODE and change how port D
// works.
constexpr std::uint16_t kAt089[] = {0x089};
// PIE1 has PSPIE at bit 7, the enable for PSPIF at the same place in PIR1. Both registers reset to
// zero, so the interrupt is disabled and its flag clear when a program starts.
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// The 16F874 has as much program memory as the 16F873, so EEADRH has four bits here too. The step
// to five bits comes with the 876 and 877, and does not depend on the number of ports.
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
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "-----xxx", "-----uuu", {"RE0", "RE1", "RE2", "", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "00000000", "00000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", "PSPIF"}},
    {"PIR2",       kAt00D,             "---00--0", "---00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "0000-111", "0000-111", {"TRISE0", "TRISE1", "TRISE2", "", "PSPMODE", "IBOV", "OBF", "IBF"}},
    {"PIE1",       kAt08C,             "00000000", "00000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", "PSPIE"}},
    {"PIE2",       kAt08D,             "---00--0", "---00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0---0000", "0---0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "----xxxx", "----uuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f874

namespace p16f874a {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// Two sets of additions meet in the 16F874A: ports D and E with the parallel slave port, as on the
// 16F874, and the comparators with their voltage reference, as on the 16F873A. A correction to a
// row that such parts share has to be made in each namespace, because no table refers to another.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt008[] = {0x008};
// PORTE resets to "-----xxx" as on the 16F874. On the A parts the comparators use pins of port A,
// so their arrival changes nothing in the rows of ports D and E.
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// The Timer0 bits go by TMR0IF and TMR0IE in the INTCON row, as in the other namespaces whose
// names end in a. Those without the a use T0IF and T0IE. The positions, 2 and 5, are the same in
// both groups.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
// PIR2 and PIR1 both differ from the 16F873 here, for separate reasons: PIR2 has CMIF at bit 6
// because of the comparators, and PIR1 has PSPIF at bit 7 because of the parallel slave port.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt088[] = {0x088};
// The text "0000-111" reads from bit 7: the status bits IBF, OBF and IBOV are 0, PSPMODE is 0, bit
// 3 is absent and the three direction bits are 1. After a reset port E is thus all inputs and port
// D is an ordinary port.
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// The comparator registers take 0x09C and 0x09D, directly below ADRESL at 0x09E. The namespaces of
// parts without comparators have no array for these two addresses, and going from 0x099 straight
// to 0x09E there is correct.
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
// ADCON1 is "00--0000" with ADCS2 at bit 6. Its PCFG bits decide which pins are analog, and on a
// part with PORTE that includes RE0 to RE2, so these pins have to be switched to digital before
// port E can be read as a digital port.
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// Four bits in EEADRH again, since the 16F874A has 4096 words like the 16F874. An address such as
// 0xABC is split into 0x0A here and 0xBC in EEADR.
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
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "-----xxx", "-----uuu", {"RE0", "RE1", "RE2", "", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "TMR0IF", "RBIE", "INTE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "00000000", "00000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", "PSPIF"}},
    {"PIR2",       kAt00D,             "-0-00--0", "-0-00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "CMIF", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "0000-111", "0000-111", {"TRISE0", "TRISE1", "TRISE2", "", "PSPMODE", "IBOV", "OBF", "IBF"}},
    {"PIE1",       kAt08C,             "00000000", "00000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", "PSPIE"}},
    {"PIE2",       kAt08D,             "-0-00--0", "-0-00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "CMIE", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"CMCON",      kAt09C,             "00000111", "00000111", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"CVRCON",     kAt09D,             "000-0000", "000-0000", {"CVR0", "CVR1", "CVR2", "CVR3", "", "CVRR", "CVROE", "CVREN"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "00--0000", "00--0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "ADCS2", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "----xxxx", "----uuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f874a

namespace p16f876 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 16F876 matches the 16F873 register for register and differs in a single row, EEADRH, because
// it has twice the program memory. There is no PORTD or PORTE, so the addresses 0x008, 0x009,
// 0x088 and 0x089 have no array.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// PCLATH has five bits on the 16F873 as well as here. Two of them, bits 3 and 4, supply the upper
// address bits for CALL and GOTO, whose own address field is 11 bits or 2048 words long. With 8192
// words there are four such pages, so both bits matter on this part.
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// Bit 7 of PIR1 is absent here, "-0000000", because this part has no parallel slave port. Larger
// memory does not bring it: the 16F876 follows the 16F873 in this row and not the 16F877.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// EEADRH has five bits, "---xxxxx", one more than on the 873 and 874. Together with EEADR that
// makes 5 + 8 = 13 address bits and reaches 8192 words. The last word, 0x1FFF, is 0x1F here and
// 0xFF in EEADR. The text for other resets, "---uuuuu", has to show the same width.
constexpr std::uint16_t kAt10F[] = {0x10F};
// EECON1 is the same on parts of either memory size. Its WRERR bit is x at power-on and u after
// other resets, so a program can find out after a reset whether a write was cut short; WREN, WR
// and RD are cleared both times.
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "---00--0", "---00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "---00--0", "---00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0---0000", "0---0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "---xxxxx", "---uuuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f876

namespace p16f876a {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 16F876A combines the five-bit EEADRH of the 16F876 with the comparator additions of the
// 16F873A: CMCON, CVRCON, CMIF, CMIE and ADCS2. It has no port D or E.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
// PIR2 holds four flags on this part: CCP2IF at 0, BCLIF at 3, EEIF at 4 and CMIF at 6. A mask for
// all of them is 0x01 + 0x08 + 0x10 + 0x40 = 0x59, which marks the same places as the zeros in
// "-0-00--0".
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
// C1OUT and C2OUT, bits 6 and 7 of CMCON, report the comparator results, while the bits below them
// are settings. The reset value 0x07 is also what a program writes to go back to digital use of
// the comparator pins.
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
// ADFM at bit 7 decides how the ten-bit A/D result is placed in ADRESH and ADRESL. It resets to 0,
// left justified: the upper eight bits are in ADRESH and the lower two at the top of ADRESL.
// Reading ADRESH alone then gives an eight-bit result.
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// The width of EEADRH follows the memory size, so this row equals that of the 16F876 and not that
// of the 16F873A. When a row is copied between the A parts, this is the one to check.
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
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "TMR0IF", "RBIE", "INTE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "-0-00--0", "-0-00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "CMIF", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "-0-00--0", "-0-00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "CMIE", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"CMCON",      kAt09C,             "00000111", "00000111", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"CVRCON",     kAt09D,             "000-0000", "000-0000", {"CVR0", "CVR1", "CVR2", "CVR3", "", "CVRR", "CVROE", "CVREN"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "00--0000", "00--0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "ADCS2", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "---xxxxx", "---uuuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f876a

namespace p16f877 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 16F877 is the 16F874 with a fifth bit in EEADRH; the other rows are equal. Seen from the
// 16F876, it adds ports D and E, their TRIS registers, PSPIF and PSPIE.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt008[] = {0x008};
// The three pins of PORTE double as the read, write and chip select lines when PORTD is used as a
// parallel slave port. That is why the mode bit and the buffer status bits are kept in TRISE.
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// PIR1 uses its whole byte here, ending in PSPIF. PIR2 still has gaps, with three flags and no
// CMIF, as this part has no comparators.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt088[] = {0x088};
// IBF and OBF, bits 7 and 6, tell whether the input or output buffer of the parallel slave port is
// full, and IBOV at bit 5 reports that a byte arrived before the last one was read. They reset to
// 0, so both buffers start empty.
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// Five bits again, for 8192 words. In the eight namespaces the 873 and 874 parts, with or without
// the A, have "----xxxx" and the 876 and 877 parts have "---xxxxx".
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
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "-----xxx", "-----uuu", {"RE0", "RE1", "RE2", "", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "00000000", "00000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", "PSPIF"}},
    {"PIR2",       kAt00D,             "---00--0", "---00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "0000-111", "0000-111", {"TRISE0", "TRISE1", "TRISE2", "", "PSPMODE", "IBOV", "OBF", "IBF"}},
    {"PIE1",       kAt08C,             "00000000", "00000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", "PSPIE"}},
    {"PIE2",       kAt08D,             "---00--0", "---00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0---0000", "0---0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "---xxxxx", "---uuuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f877

namespace p16f877a {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 16F877A has the largest register set of the eight: it has ports D and E, the comparator
// registers and the five-bit EEADRH. Its table can serve as a checklist for the others, which each
// lack one or more of these.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt008[] = {0x008};
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// With both extra groups present, three levels of enable still work alike: a flag in PIR1 or PIR2
// interrupts when its partner in PIE1 or PIE2 is set together with PEIE (bit 6) and GIE (bit 7) in
// INTCON. These reset to 0, so interrupts start disabled.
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
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt088[] = {0x088};
// TRISE has the same layout as on the 16F877, with bit 3 as its gap. The empty fourth name keeps
// PSPMODE at bit 4; without it PSPMODE and the three status bits would each be one place too low.
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
// PIE2 must mirror PIR2 at 0x00D, including CMIE at bit 6 for CMIF. Four enables and four empty
// names make up its list, and the dashes in "-0-00--0" fall on bits 1, 2, 5 and 7.
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09C[] = {0x09C};
// CVRCON has its gap at bit 4, between CVR3 and CVRR. CVROE, bit 6, sends the reference voltage
// out on a pin of port A, so it affects a port whose own registers show no sign of it.
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
// The A/D clock choice reads ADCS2 from here and ADCS1 and ADCS0 from bits 7 and 6 of ADCON0. The
// bit order runs opposite to the bank order: the top bit is in bank 1 and the lower two are in
// bank 0.
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// A program address uses all 13 bits on this part. For 0x1234, EEADRH gets 0x12, which fits in its
// five bits, and EEADR gets 0x34. A four-bit text here would cut the upper half of the memory off
// the description.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt18C[] = {0x18C};
// EECON2 closes the table, which runs in order of each register's lowest address from 0x000 to
// 0x18D. Registers with several addresses, such as INDF, are listed once, at the place of the
// first address in their array.
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "--0x0000", "--0u0000", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "", ""}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "-----xxx", "-----uuu", {"RE0", "RE1", "RE2", "", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "TMR0IF", "RBIE", "INTE", "TMR0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "00000000", "00000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", "PSPIF"}},
    {"PIR2",       kAt00D,             "-0-00--0", "-0-00--0", {"CCP2IF", "", "", "BCLIF", "EEIF", "", "CMIF", ""}},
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
    {"RCSTA",      kAt018,             "0000000x", "0000000x", {"RX9D", "OERR", "FERR", "ADDEN", "CREN", "SREN", "RX9", "SPEN"}},
    {"TXREG",      kAt019,             "00000000", "00000000", {}},
    {"RCREG",      kAt01A,             "00000000", "00000000", {}},
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "CCP2Y", "CCP2X", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "000000-0", "000000-0", {"ADON", "", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "--111111", "--111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "", ""}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "0000-111", "0000-111", {"TRISE0", "TRISE1", "TRISE2", "", "PSPMODE", "IBOV", "OBF", "IBF"}},
    {"PIE1",       kAt08C,             "00000000", "00000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", "PSPIE"}},
    {"PIE2",       kAt08D,             "-0-00--0", "-0-00--0", {"CCP2IE", "", "", "BCLIE", "EEIE", "", "CMIE", ""}},
    {"PCON",       kAt08E,             "------0x", "------uu", {"NOT_BOR", "NOT_POR", "", "", "", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"TXSTA",      kAt098,             "0000-010", "0000-010", {"TX9D", "TRMT", "BRGH", "", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {}},
    {"CMCON",      kAt09C,             "00000111", "00000111", {"CM0", "CM1", "CM2", "CIS", "C1INV", "C2INV", "C1OUT", "C2OUT"}},
    {"CVRCON",     kAt09D,             "000-0000", "000-0000", {"CVR0", "CVR1", "CVR2", "CVR3", "", "CVRR", "CVROE", "CVREN"}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "00--0000", "00--0000", {"PCFG0", "PCFG1", "PCFG2", "PCFG3", "", "", "ADCS2", "ADFM"}},
    {"EEDATA",     kAt10C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEADR",      kAt10D,             "xxxxxxxx", "uuuuuuuu", {}},
    {"EEDATH",     kAt10E,             "--xxxxxx", "--uuuuuu", {}},
    {"EEADRH",     kAt10F,             "---xxxxx", "---uuuuu", {}},
    {"EECON1",     kAt18C,             "x---x000", "u---u000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f877a

}  // namespace pic14::parts
