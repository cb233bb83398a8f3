// The 16F882, 16F883, 16F884, 16F886 and 16F887: each part's special function
// registers with their addresses, reset values and bits, its configuration
// fields with their values and symbols, and the other names of its header.
// Included by devices.cpp only.
#pragma once

#include "devices.hpp"

namespace pic14::parts {

namespace p16f882 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// Array names in this list spell out their contents: kAt, then the addresses in ascending order,
// joined by underscores. The rows of kRegisters refer to the arrays by these names and nothing
// compares a name with its numbers, so change the two together. TMR0 answers at 0x001 and 0x101
// but not at 0x081 or 0x181, because that offset belongs to OPTION_REG in the odd banks.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
// A data address splits into a bank and an offset, with 0x80 addresses to a bank. For 0x182,
// dividing by 0x80 gives bank 3 and remainder 2, the same offset as 0x002, 0x082 and 0x102. A
// register listed at four addresses, as PCL is here, is a single register seen from all four
// banks, not four separate ones.
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
// STATUS carries the bank select bits RP0 and RP1, so it has to be reachable whatever bank is
// current. Its row also shows how the two orders in kRegisters oppose each other: a reset string
// reads from bit 7 down, while the name list starts at bit 0. In "00011xxx" the two ones are
// therefore bits 4 and 3, which the list names NOT_TO and NOT_PD.
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
// FSR holds eight bits, enough for 256 addresses, and the IRP bit of STATUS supplies the ninth. An
// FSR value of 0x84 means 0x084 with IRP clear and 0x184 with IRP set. INDF is then the name
// through which the selected location is read or written, which is why both registers are visible
// in all four banks.
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
// Not every low address is mirrored. Offset 5 holds four different registers: PORTA at 0x005,
// TRISA at 0x085, WDTCON at 0x105 and SRCON at 0x185. Adding a second address to this array would
// make two registers claim one location.
constexpr std::uint16_t kAt005[] = {0x005};
// PORTB is mirrored in bank 2 and TRISB, at 0x086 and 0x186, in bank 3. The port is thus within
// reach from the even banks and its direction register from the odd ones.
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// This part has a single port E pin, at bit 3. The row keeps the three empty names before "RE3"
// because a name's position in the list is its bit number; dropping them would turn RE3 into bit
// 0. The dashes in "----x---" mark the same seven positions as not implemented.
constexpr std::uint16_t kAt009[] = {0x009};
// PCLATH has five implemented bits, as "---00000" shows. They extend the eight bits of PCL to the
// 13-bit program counter: 0x12 in PCLATH and 0x34 in PCL give 0x1234. No bit names are listed, so
// the width can be read from the dashes of the reset string but not from the name list.
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
// INTCON is visible in every bank, so interrupt code can test and clear its flags without first
// changing the bank. Bit 0, RBIF, is the odd one out at reset: unknown after power-on and
// unchanged after other resets, while the other seven bits come up as 0.
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
// PIR1 holds flags and PIE1, one bank higher at 0x08C, holds the matching enables. The two name
// lists run in parallel: TMR1IF and TMR1IE are both bit 0, ADIF and ADIE both bit 6, and bit 7 is
// empty in both. A change to one list has to keep that match.
constexpr std::uint16_t kAt00C[] = {0x00C};
// The gap in PIR2 is inside the byte, not at its end. Counting from the right, the dash in
// "000000-0" is bit 1, and the second name in the list is empty to agree with it. PIE2 at 0x08D
// has its gap at the same place.
constexpr std::uint16_t kAt00D[] = {0x00D};
// The low half of the 16-bit Timer1 count lies here and the high half, TMR1H, at the next address.
// The name TMR1 in kOtherNames has the value 0xE, this same address, so TMR1 and TMR1 + 1 reach
// the two halves in turn.
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
// T1CON is cleared at power-on but reads "uuuuuuuu" for other resets, meaning it keeps what it
// held. A running Timer1 therefore keeps its settings through, say, a reset by the MCLR pin,
// unlike Timer2, whose T2CON is cleared in both columns.
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
constexpr std::uint16_t kAt012[] = {0x012};
constexpr std::uint16_t kAt013[] = {0x013};
constexpr std::uint16_t kAt014[] = {0x014};
// The CCPR1 pair occupies 0x015 and 0x016, low byte first. CCPR1 in kOtherNames is 0x15 and so
// equals the address of CCPR1L; CCPR2 follows the same scheme with 0x1B for CCPR2L.
constexpr std::uint16_t kAt015[] = {0x015};
constexpr std::uint16_t kAt016[] = {0x016};
// Bits 4 and 5 of CCP1CON are the two low bits of the PWM duty cycle, listed as DC1B0 and DC1B1.
// The table kOtherNames gives the same positions to CCP1Y (4) and CCP1X (5), so the letters run
// opposite to what one may expect: X is the higher bit.
constexpr std::uint16_t kAt017[] = {0x017};
constexpr std::uint16_t kAt018[] = {0x018};
constexpr std::uint16_t kAt019[] = {0x019};
constexpr std::uint16_t kAt01A[] = {0x01A};
constexpr std::uint16_t kAt01B[] = {0x01B};
constexpr std::uint16_t kAt01C[] = {0x01C};
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
// Bit 1 of ADCON0 is one bit with two readings: written as 1 it starts a conversion, and it reads
// 0 once that is done. That explains its several names. Besides GO_NOT_DONE in this row,
// kOtherNames lists GO, NOT_DONE and GO_DONE, each with the value 1.
constexpr std::uint16_t kAt01F[] = {0x01F};
// OPTION_REG shares its offset with TMR0 and takes the two odd banks, 1 and 3. It resets to all
// ones in both columns, so NOT_RBPU starts at 1, which leaves the port B pull-ups off although
// WPUB itself also resets to all ones.
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
// PCON tells the reset causes apart, so its two columns differ in more than the usual x and u.
// NOT_POR, bit 1, is 0 after power-on and unchanged otherwise. NOT_BOR, bit 0, is unknown after
// power-on and otherwise depends on the cause, written q. Merging the two columns would lose
// exactly this information.
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
// Two registers share address 0x093. The row in kRegisters calls it SSPADD, while kOtherNames adds
// SSPMSK and MSK with the same value, 0x93, and MSK0 to MSK7 for the bits. The mask is kept out of
// kRegisters, so this address has one row and one pair of reset strings, those of SSPADD.
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt105[] = {0x105};
constexpr std::uint16_t kAt107[] = {0x107};
constexpr std::uint16_t kAt108[] = {0x108};
constexpr std::uint16_t kAt109[] = {0x109};
// EEDAT takes the low eight bits of a program memory word and EEDATH, at 0x10E, the upper six,
// which makes the 14 bits of an instruction word. The reset string "--000000" of EEDATH shows that
// split. EEDATA in kOtherNames is another name for 0x10C.
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// The width of EEADRH follows the size of program memory and differs between the parts. Here
// "-----000" leaves three bits, which with the eight of EEADR make 11, enough for 2^11 = 2048
// words. Copying this row to a larger part would cut off its upper addresses.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt185[] = {0x185};
constexpr std::uint16_t kAt187[] = {0x187};
constexpr std::uint16_t kAt188[] = {0x188};
constexpr std::uint16_t kAt189[] = {0x189};
constexpr std::uint16_t kAt18C[] = {0x18C};
// EECON2 has an address and no storage: it takes part in the unlock sequence before a write, and
// all eight positions are dashes in both reset strings. It still needs its row, since programs
// name it as a destination.
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxxxxxx", "uuuuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTE",      kAt009,             "----x---", "----u---", {"", "", "", "RE3", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "000000-0", "000000-0", {"CCP2IF", "", "ULPWUIF", "BCLIF", "EEIF", "C1IF", "C2IF", "OSFIF"}},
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
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "DC2B0", "DC2B1", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISE",      kAt089,             "----1---", "----1---", {"", "", "", "TRISE3", "", "", "", ""}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "000000-0", "000000-0", {"CCP2IE", "", "ULPWUIE", "BCLIE", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUB",       kAt095,             "11111111", "11111111", {"WPUB0", "WPUB1", "WPUB2", "WPUB3", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt096,             "00000000", "00000000", {"IOCB0", "IOCB1", "IOCB2", "IOCB3", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt097,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VRSS", "VRR", "VROE", "VREN"}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"PWM1CON",    kAt09B,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt09C,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"PSTRCON",    kAt09D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0-00----", "0-00----", {"", "", "", "", "VCFG0", "VCFG1", "", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CM1CON0",    kAt107,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt108,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt109,             "0000--10", "0000--10", {"C2SYNC", "T1GSS", "", "", "C2RSEL", "C1RSEL", "MC2OUT", "MC1OUT"}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "-----000", "-----000", {}},
    {"SRCON",      kAt185,             "000000-0", "000000-0", {"FVREN", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
    {"BAUDCTL",    kAt187,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ANSEL",      kAt188,             "---11111", "---11111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "", "", ""}},
    {"ANSELH",     kAt189,             "--111111", "--111111", {"ANS8", "ANS9", "ANS10", "ANS11", "ANS12", "ANS13", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// Each array from here on collects the symbols that select one value of one configuration field.
// The first entry is built from the field name and the value name, as in _FOSC_LP; a further
// entry, such as _LP_OSC, is an alternative spelling for the same setting. The array name follows
// the same pattern, k plus field plus value, and the ConfigValue tables refer to it.
constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EC_OSC"};
// Three spellings lead to one setting here. The short one is easy to mix up with its neighbour:
// _INTOSCIO, with IO at the end, belongs to the mode without clock output, where the pin is free
// for input and output, and _INTOSC to the mode with clock output.
constexpr std::string_view kFoscIntrcNoclkout[] = {"_FOSC_INTRC_NOCLKOUT", "_INTRC_OSC_NOCLKOUT", "_INTOSCIO"};
constexpr std::string_view kFoscIntrcClkout[] = {"_FOSC_INTRC_CLKOUT", "_INTRC_OSC_CLKOUT", "_INTOSC"};
constexpr std::string_view kFoscExtrcNoclkout[] = {"_FOSC_EXTRC_NOCLKOUT", "_EXTRC_OSC_NOCLKOUT", "_EXTRCIO"};
// The external RC modes repeat the scheme of the internal oscillator: plain _EXTRC means that the
// clock is put out on a pin, and _EXTRCIO that the pin stays free.
constexpr std::string_view kFoscExtrcClkout[] = {"_FOSC_EXTRC_CLKOUT", "_EXTRC_OSC_CLKOUT", "_EXTRC"};
// The eight values run from 0 to 7 and use every pattern of the three bits in the mask 0x0007, so
// any content of this field has a name. With all three bits set, as in an erased word, the result
// is EXTRC_CLKOUT.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTRC_NOCLKOUT", 0x0004, kFoscIntrcNoclkout}, {"INTRC_CLKOUT", 0x0005, kFoscIntrcClkout}, {"EXTRC_NOCLKOUT", 0x0006, kFoscExtrcNoclkout}, {"EXTRC_CLKOUT", 0x0007, kFoscExtrcClkout}};
constexpr std::string_view kWdteOff[] = {"_WDTE_OFF", "_WDT_OFF"};
constexpr std::string_view kWdteOn[] = {"_WDTE_ON", "_WDT_ON"};
// Values are stored in their final bit position, not counted from 0. ON is 0x0008 because the
// field mask is 0x0008; writing 1 here would fall outside the mask and into the FOSC bits. A field
// can thus be set by clearing its mask in the word and then adding the value, with no shift.
constexpr ConfigValue kWdte[] = {{"OFF", 0x0000, kWdteOff}, {"ON", 0x0008, kWdteOn}};
constexpr std::string_view kPwrteOn[] = {"_PWRTE_ON"};
constexpr std::string_view kPwrteOff[] = {"_PWRTE_OFF"};
// The power-up timer is active low: ON is 0x0000 and OFF is 0x0010. The rows are ordered by value
// and not by name, so ON comes first here although OFF comes first for the watchdog above. Take
// the meaning from the name beside the number, never from the position.
constexpr ConfigValue kPwrte[] = {{"ON", 0x0000, kPwrteOn}, {"OFF", 0x0010, kPwrteOff}};
constexpr std::string_view kMclreOff[] = {"_MCLRE_OFF"};
constexpr std::string_view kMclreOn[] = {"_MCLRE_ON"};
// With ON the pin serves as the reset input, and with OFF it is the digital input RE3 of PORTE.
// That input is the one port E bit this part has, so the setting decides whether the PORTE row is
// of practical use.
constexpr ConfigValue kMclre[] = {{"OFF", 0x0000, kMclreOff}, {"ON", 0x0020, kMclreOn}};
constexpr std::string_view kCpOn[] = {"_CP_ON"};
constexpr std::string_view kCpOff[] = {"_CP_OFF"};
// Protection is active low: a cleared bit 6 means protected. An erased word, with its bits all
// set, therefore leaves program memory readable, and CPD below treats the data EEPROM in the same
// way with bit 7.
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0040, kCpOff}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0080, kCpdOff}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BOR_OFF"};
// SBODEN hands control of the brown-out reset to software: the SBOREN bit, bit 4 of PCON, then
// turns it on or off at run time. In the other three modes of this field that bit has no effect.
constexpr std::string_view kBorenSboden[] = {"_BOREN_SBODEN", "_BOR_SBODEN"};
constexpr std::string_view kBorenNsleep[] = {"_BOREN_NSLEEP", "_BOR_NSLEEP"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BOR_ON"};
// This is the first field above FOSC with more than one bit. The mask 0x0300 covers bits 8 and 9,
// so the values step by 0x0100: OFF 0, SBODEN 0x0100, NSLEEP 0x0200 and ON 0x0300. ON is both bits
// together and not a bit of its own, so testing for 0x0200 alone cannot tell NSLEEP from ON.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"SBODEN", 0x0100, kBorenSboden}, {"NSLEEP", 0x0200, kBorenNsleep}, {"ON", 0x0300, kBorenOn}};
constexpr std::string_view kIesoOff[] = {"_IESO_OFF"};
constexpr std::string_view kIesoOn[] = {"_IESO_ON"};
constexpr ConfigValue kIeso[] = {{"OFF", 0x0000, kIesoOff}, {"ON", 0x0400, kIesoOn}};
constexpr std::string_view kFcmenOff[] = {"_FCMEN_OFF"};
constexpr std::string_view kFcmenOn[] = {"_FCMEN_ON"};
constexpr ConfigValue kFcmen[] = {{"OFF", 0x0000, kFcmenOff}, {"ON", 0x0800, kFcmenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
// Low-voltage programming is on when bit 12 is set, which is also its state in an erased word. A
// program that needs the RB3 pin for its own use has to choose OFF explicitly, since leaving the
// field alone keeps the pin reserved.
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x1000, kLvpOn}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
// DEBUG is the top bit of the 14-bit word and active low, like PWRTE, CP and CPD. An erased word
// of 0x3FFF therefore reads as debugger off, protection off and power-up timer off, but as
// watchdog, MCLR, brown-out reset, IESO, FCMEN and LVP on.
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x2000, kDebugOff}};
constexpr std::string_view kBor4vBor21v[] = {"_BOR4V_BOR21V", "_BOR21V"};
constexpr std::string_view kBor4vBor40v[] = {"_BOR4V_BOR40V", "_BOR40V"};
// These values belong to word 1, as the BOR4V row of kConfigFields states. The number 0x0100 also
// stands for SBODEN in word 0, so a value means nothing without its word index. The two settings
// choose the voltage at which the brown-out reset acts, and BOREN decides whether it acts at all.
constexpr ConfigValue kBor4v[] = {{"BOR21V", 0x0000, kBor4vBor21v}, {"BOR40V", 0x0100, kBor4vBor40v}};
constexpr std::string_view kWrtHalf[] = {"_WRT_HALF"};
constexpr std::string_view kWrt1fourth[] = {"_WRT_1FOURTH"};
constexpr std::string_view kWrtOff[] = {"_WRT_OFF"};
// Two bits allow four patterns, but this part names three. The pattern 0x0400, bit 10 set and bit
// 9 clear, has no entry here, so code that looks up the masked value of a configuration word must
// be prepared to find no match. The larger part in the next namespace does name that pattern.
constexpr ConfigValue kWrt[] = {{"HALF", 0x0000, kWrtHalf}, {"1FOURTH", 0x0200, kWrt1fourth}, {"OFF", 0x0600, kWrtOff}};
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
    {"LVP", 0, 0x1000, "low-voltage programming", kLvp},
    {"DEBUG", 0, 0x2000, "in-circuit debugger", kDebug},
    {"BOR4V", 1, 0x0100, "brown-out reset voltage", kBor4v},
    {"WRT", 1, 0x0600, "program memory write protection", kWrt},
};

// The values in this table are of several kinds, and the table does not mark which is which. W and
// F are the destination operand of an instruction, 0x2000 to 0x2008 are addresses in configuration
// memory, TMR1 or EEDATA are data addresses, and the many small numbers are bit positions. TMR0IF,
// for instance, is 2 because T0IF is bit 2 of INTCON. Equal values are normal and do not mean that
// two names are related: T1SYNC and NOT_W are both 2 but belong to different registers.
constexpr HeaderName kOtherNames[] = {
    {"W", 0x0}, {"F", 0x1}, {"_CONFIG1", 0x2007}, {"_CONFIG2", 0x2008}, {"_DEVID1", 0x2006},
    {"_IDLOC0", 0x2000}, {"_IDLOC1", 0x2001}, {"_IDLOC2", 0x2002}, {"_IDLOC3", 0x2003},
    {"TMR1", 0xE}, {"CCPR1", 0x15}, {"CCPR2", 0x1B}, {"MSK", 0x93}, {"SSPMSK", 0x93},
    {"EEDATA", 0x10C}, {"TMR0IF", 0x2}, {"TMR0IE", 0x5}, {"T1INSYNC", 0x2}, {"T1GIV", 0x7},
    {"T1SYNC", 0x2}, {"CCP1Y", 0x4}, {"CCP1X", 0x5}, {"RCD8", 0x0}, {"RC9", 0x6}, {"NOT_RC8", 0x6},
    {"RC8_9", 0x6}, {"CCP2Y", 0x4}, {"CCP2X", 0x5}, {"GO", 0x1}, {"NOT_DONE", 0x1},
    {"GO_DONE", 0x1}, {"NOT_BO", 0x0}, {"MSK0", 0x0}, {"MSK1", 0x1}, {"MSK2", 0x2}, {"MSK3", 0x3},
    {"MSK4", 0x4}, {"MSK5", 0x5}, {"MSK6", 0x6}, {"MSK7", 0x7}, {"R", 0x2}, {"D", 0x5},
    {"I2C_READ", 0x2}, {"I2C_START", 0x3}, {"I2C_STOP", 0x4}, {"I2C_DATA", 0x5}, {"NOT_W", 0x2},
    {"NOT_A", 0x5}, {"NOT_WRITE", 0x2}, {"NOT_ADDRESS", 0x5}, {"R_W", 0x2}, {"D_A", 0x5},
    {"READ_WRITE", 0x2}, {"DATA_ADDRESS", 0x5}, {"TXD8", 0x0}, {"NOT_TX8", 0x6}, {"TX8_9", 0x6},
};
// clang-format on

}  // namespace p16f882

namespace p16f883 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The names repeat those of p16f882 without a clash because each part has its own namespace, and
// the rows further down bind to the arrays declared beside them. A correction made for one part
// therefore does not reach the others; where it applies to the whole family, it has to be made in
// each namespace.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
constexpr std::uint16_t kAt009[] = {0x009};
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
// RCSTA resets to zeros except for bit 0, RX9D, the ninth received bit. It is unknown in both
// columns, so "x" and not "u" is right for the second string too: no earlier value may be relied
// on after a reset of any kind.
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
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
// The reset string "-110x000" sets IRCF2 and IRCF1 and clears IRCF0, giving the pattern 110, which
// selects 4 MHz from the internal oscillator. Bit 3, OSTS, is x because it reports which clock is
// running and so depends on the configuration and not on a fixed reset value.
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
constexpr std::uint16_t kAt098[] = {0x098};
// The baud rate divisor is 16 bits wide over two registers. The bit names count on through both:
// SPBRG holds BRG0 to BRG7, and bit 0 of SPBRGH at 0x09A is BRG8. To get the bit number inside
// SPBRGH, take 8 from the name's number, so BRG13 is bit 5. The upper half counts when BRG16 in
// BAUDCTL is set.
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
// The two halves of an A/D result sit at the same offset in different banks: ADRESH at 0x01E in
// bank 0 and ADRESL here in bank 1. Unlike the Timer1 pair they are not neighbours, so adding 1 to
// an address does not lead from one to the other; the distance is 0x80.
constexpr std::uint16_t kAt09E[] = {0x09E};
// Three scattered bits of ADCON1 are implemented: ADFM at 7, VCFG1 at 5 and VCFG0 at 4. The list
// therefore starts with four empty names, has another for bit 6, and lines up with "0-00----" when
// that string is read from the right.
constexpr std::uint16_t kAt09F[] = {0x09F};
// The prescaler bits start at bit 1, so the number in a name is one less than its position: WDTPS3
// is bit 4. The reset value "---01000" sets WDTPS2 and leaves the prescaler at 0100. Bit 0,
// SWDTEN, starts at 0 and lets software run the watchdog when the configuration field WDTE is OFF.
constexpr std::uint16_t kAt105[] = {0x105};
constexpr std::uint16_t kAt107[] = {0x107};
constexpr std::uint16_t kAt108[] = {0x108};
constexpr std::uint16_t kAt109[] = {0x109};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// This row is one bit wider than on the p16f882: "----0000" leaves four bits, and 4 + 8 gives 12
// address bits, or 4096 words.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt185[] = {0x185};
constexpr std::uint16_t kAt187[] = {0x187};
// Five analog inputs are listed in ANSEL and the three upper places are empty, since this package
// lacks the port E pins that would carry ANS5 to ANS7. The implemented bits reset to 1, so the
// pins start as analog inputs and read as 0 through the port until a program clears them.
constexpr std::uint16_t kAt188[] = {0x188};
// ANSELH continues the numbering at ANS8 in bit 0, up to ANS13 in bit 5. The numbers jump from
// ANS4 to ANS8 on this part, but the jump lies between the registers, so no empty names are needed
// at the front of this list.
constexpr std::uint16_t kAt189[] = {0x189};
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxxxxxx", "uuuuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTE",      kAt009,             "----x---", "----u---", {"", "", "", "RE3", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "000000-0", "000000-0", {"CCP2IF", "", "ULPWUIF", "BCLIF", "EEIF", "C1IF", "C2IF", "OSFIF"}},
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
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "DC2B0", "DC2B1", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISE",      kAt089,             "----1---", "----1---", {"", "", "", "TRISE3", "", "", "", ""}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "000000-0", "000000-0", {"CCP2IE", "", "ULPWUIE", "BCLIE", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUB",       kAt095,             "11111111", "11111111", {"WPUB0", "WPUB1", "WPUB2", "WPUB3", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt096,             "00000000", "00000000", {"IOCB0", "IOCB1", "IOCB2", "IOCB3", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt097,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VRSS", "VRR", "VROE", "VREN"}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"PWM1CON",    kAt09B,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt09C,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"PSTRCON",    kAt09D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0-00----", "0-00----", {"", "", "", "", "VCFG0", "VCFG1", "", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CM1CON0",    kAt107,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt108,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt109,             "0000--10", "0000--10", {"C2SYNC", "T1GSS", "", "", "C2RSEL", "C1RSEL", "MC2OUT", "MC1OUT"}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "----0000", "----0000", {}},
    {"SRCON",      kAt185,             "000000-0", "000000-0", {"FVREN", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
    {"BAUDCTL",    kAt187,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ANSEL",      kAt188,             "---11111", "---11111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "", "", ""}},
    {"ANSELH",     kAt189,             "--111111", "--111111", {"ANS8", "ANS9", "ANS10", "ANS11", "ANS12", "ANS13", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

constexpr std::string_view kFoscLp[] = {"_FOSC_LP", "_LP_OSC"};
constexpr std::string_view kFoscXt[] = {"_FOSC_XT", "_XT_OSC"};
constexpr std::string_view kFoscHs[] = {"_FOSC_HS", "_HS_OSC"};
constexpr std::string_view kFoscEc[] = {"_FOSC_EC", "_EC_OSC"};
constexpr std::string_view kFoscIntrcNoclkout[] = {"_FOSC_INTRC_NOCLKOUT", "_INTRC_OSC_NOCLKOUT", "_INTOSCIO"};
constexpr std::string_view kFoscIntrcClkout[] = {"_FOSC_INTRC_CLKOUT", "_INTRC_OSC_CLKOUT", "_INTOSC"};
constexpr std::string_view kFoscExtrcNoclkout[] = {"_FOSC_EXTRC_NOCLKOUT", "_EXTRC_OSC_NOCLKOUT", "_EXTRCIO"};
constexpr std::string_view kFoscExtrcClkout[] = {"_FOSC_EXTRC_CLKOUT", "_EXTRC_OSC_CLKOUT", "_EXTRC"};
// A complete word is the sum of one value from each field. INTRC_NOCLKOUT (0x0004), CP OFF
// (0x0040), CPD OFF (0x0080), BOREN ON (0x0300) and DEBUG OFF (0x2000), with watchdog, MCLR, IESO,
// FCMEN and LVP all OFF and PWRTE ON at zero, give 0x23C4. The sum works because no two masks of
// the same word overlap.
constexpr ConfigValue kFosc[] = {{"LP", 0x0000, kFoscLp}, {"XT", 0x0001, kFoscXt}, {"HS", 0x0002, kFoscHs}, {"EC", 0x0003, kFoscEc}, {"INTRC_NOCLKOUT", 0x0004, kFoscIntrcNoclkout}, {"INTRC_CLKOUT", 0x0005, kFoscIntrcClkout}, {"EXTRC_NOCLKOUT", 0x0006, kFoscExtrcNoclkout}, {"EXTRC_CLKOUT", 0x0007, kFoscExtrcClkout}};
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
constexpr ConfigValue kCp[] = {{"ON", 0x0000, kCpOn}, {"OFF", 0x0040, kCpOff}};
constexpr std::string_view kCpdOn[] = {"_CPD_ON"};
constexpr std::string_view kCpdOff[] = {"_CPD_OFF"};
constexpr ConfigValue kCpd[] = {{"ON", 0x0000, kCpdOn}, {"OFF", 0x0080, kCpdOff}};
constexpr std::string_view kBorenOff[] = {"_BOREN_OFF", "_BOR_OFF"};
constexpr std::string_view kBorenSboden[] = {"_BOREN_SBODEN", "_BOR_SBODEN"};
constexpr std::string_view kBorenNsleep[] = {"_BOREN_NSLEEP", "_BOR_NSLEEP"};
constexpr std::string_view kBorenOn[] = {"_BOREN_ON", "_BOR_ON"};
// The four rows cover all patterns of the mask 0x0300, so reading this field from any word gives a
// match. From 0x23C4, masking with 0x0300 leaves 0x0300, which is ON.
constexpr ConfigValue kBoren[] = {{"OFF", 0x0000, kBorenOff}, {"SBODEN", 0x0100, kBorenSboden}, {"NSLEEP", 0x0200, kBorenNsleep}, {"ON", 0x0300, kBorenOn}};
constexpr std::string_view kIesoOff[] = {"_IESO_OFF"};
constexpr std::string_view kIesoOn[] = {"_IESO_ON"};
constexpr ConfigValue kIeso[] = {{"OFF", 0x0000, kIesoOff}, {"ON", 0x0400, kIesoOn}};
constexpr std::string_view kFcmenOff[] = {"_FCMEN_OFF"};
constexpr std::string_view kFcmenOn[] = {"_FCMEN_ON"};
constexpr ConfigValue kFcmen[] = {{"OFF", 0x0000, kFcmenOff}, {"ON", 0x0800, kFcmenOn}};
constexpr std::string_view kLvpOff[] = {"_LVP_OFF"};
constexpr std::string_view kLvpOn[] = {"_LVP_ON"};
constexpr ConfigValue kLvp[] = {{"OFF", 0x0000, kLvpOff}, {"ON", 0x1000, kLvpOn}};
constexpr std::string_view kDebugOn[] = {"_DEBUG_ON"};
constexpr std::string_view kDebugOff[] = {"_DEBUG_OFF"};
// With bit 13 the fields of word 0 are complete: their masks, from 0x0007 up to 0x2000, join to
// 0x3FFF, the full 14 bits with no gap. A new field for word 0 would have to overlap one of these.
constexpr ConfigValue kDebug[] = {{"ON", 0x0000, kDebugOn}, {"OFF", 0x2000, kDebugOff}};
constexpr std::string_view kBor4vBor21v[] = {"_BOR4V_BOR21V", "_BOR21V"};
constexpr std::string_view kBor4vBor40v[] = {"_BOR4V_BOR40V", "_BOR40V"};
// BOR4V and WRT are the two fields of word 1 and together use the bits 0x0700. The remaining bits
// of that word are not described by any field, so code that compares configuration words has to
// mask them first.
constexpr ConfigValue kBor4v[] = {{"BOR21V", 0x0000, kBor4vBor21v}, {"BOR40V", 0x0100, kBor4vBor40v}};
constexpr std::string_view kWrtHalf[] = {"_WRT_HALF"};
constexpr std::string_view kWrt1fourth[] = {"_WRT_1FOURTH"};
// The symbol ends in a bare number, and so does the value name "256". Both are strings, so this
// causes no trouble, and the array name kWrt256 stays a valid identifier because of the field name
// in front of it.
constexpr std::string_view kWrt256[] = {"_WRT_256"};
constexpr std::string_view kWrtOff[] = {"_WRT_OFF"};
// All four patterns of the mask 0x0600 have a name here, unlike in p16f882, which has no row for
// 0x0400. The rows run from the widest protection at 0 to none at 0x0600, so setting bits removes
// protection, and an erased word leaves all of program memory writable by the program itself.
constexpr ConfigValue kWrt[] = {{"HALF", 0x0000, kWrtHalf}, {"1FOURTH", 0x0200, kWrt1fourth}, {"256", 0x0400, kWrt256}, {"OFF", 0x0600, kWrtOff}};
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
    {"LVP", 0, 0x1000, "low-voltage programming", kLvp},
    {"DEBUG", 0, 0x2000, "in-circuit debugger", kDebug},
    {"BOR4V", 1, 0x0100, "brown-out reset voltage", kBor4v},
    {"WRT", 1, 0x0600, "program memory write protection", kWrt},
};

// clang-format on

}  // namespace p16f883

namespace p16f884 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// The 40-pin parts, this one and the p16f887, have the same layout as the others plus port D and
// the rest of port E. The differences to keep in mind when comparing namespaces are the rows
// PORTD, PORTE, TRISD, TRISE and ANSEL, along with the width of EEADRH.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// PORTD fills offset 8 of bank 0, an address that the lists of the p16f882, p16f883 and p16f886
// skip. Offset 8 of banks 2 and 3 is in use on all five parts, by CM2CON0 and ANSEL, so PORTD must
// not be given mirror addresses there.
constexpr std::uint16_t kAt008[] = {0x008};
// Four port E bits are present on this part, so the name list starts directly with RE0 and the
// empty names come at the end. RE3 keeps bit 3 on all parts, with or without the three pins below
// it.
constexpr std::uint16_t kAt009[] = {0x009};
constexpr std::uint16_t kAt00A_08A_10A_18A[] = {0x00A, 0x08A, 0x10A, 0x18A};
constexpr std::uint16_t kAt00B_08B_10B_18B[] = {0x00B, 0x08B, 0x10B, 0x18B};
constexpr std::uint16_t kAt00C[] = {0x00C};
constexpr std::uint16_t kAt00D[] = {0x00D};
constexpr std::uint16_t kAt00E[] = {0x00E};
constexpr std::uint16_t kAt00F[] = {0x00F};
constexpr std::uint16_t kAt010[] = {0x010};
constexpr std::uint16_t kAt011[] = {0x011};
// The name list interleaves three settings: the prescaler in bits 0 and 1, the on bit TMR2ON in
// bit 2 and the postscaler in bits 3 to 6. TOUTPS0 is thus bit 3, and a postscaler value has to be
// shifted left by three before it is put into the register: 5 becomes 0x28.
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
// CCP2CON lacks the two top bits that CCP1CON uses for P1M0 and P1M1, because the second module
// has no enhanced PWM outputs. The lower six bits match in position, so DC2B0 is bit 4 just as
// DC1B0 is.
constexpr std::uint16_t kAt01D[] = {0x01D};
constexpr std::uint16_t kAt01E[] = {0x01E};
constexpr std::uint16_t kAt01F[] = {0x01F};
constexpr std::uint16_t kAt081_181[] = {0x081, 0x181};
constexpr std::uint16_t kAt085[] = {0x085};
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
// A TRIS register lies 0x80 above its port: 0x008 + 0x80 = 0x088. All eight bits reset to 1, which
// makes the port D pins inputs until a program clears the bits.
constexpr std::uint16_t kAt088[] = {0x088};
// Four direction bits accompany the four pins of PORTE, and "----1111" starts them all as inputs.
// Rows for a port and its TRIS register have to show dashes in the same places, as they do here
// with bits 4 to 7.
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
// The value "00000010" is not zero like that of most control registers nearby: TRMT, bit 1,
// reports that the transmit shift register is empty, which is true when nothing has been sent.
// Code that compares the register with 0 after reset would be misled.
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
// STRA, bit 0, resets to 1 while the other steering bits reset to 0, so a single PWM output goes
// to the first of the four pins unless a program steers it elsewhere.
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt105[] = {0x105};
// The first comparator is at 0x107 and the second at 0x108, with the same layout: the two lists
// differ by the 1 or 2 in each name. Bit 3 is empty in both, which separates the input selection
// in bits 0 to 2 from polarity, output and enable above it.
constexpr std::uint16_t kAt107[] = {0x107};
constexpr std::uint16_t kAt108[] = {0x108};
constexpr std::uint16_t kAt109[] = {0x109};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// Program memory has the size of the p16f883, hence the same "----0000" for the upper address
// byte. The highest word address is 0x0FFF: 0x0F goes into EEADRH and 0xFF into EEADR.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt185[] = {0x185};
// BAUDCTL has two separate gaps, at bits 2 and 5, each with its own empty name and dash. RCIDL,
// bit 6, resets to 1 because it reports an idle receiver; the other implemented bits start at 0.
constexpr std::uint16_t kAt187[] = {0x187};
// All eight bits are used on this part, with ANS5 to ANS7 for the port E pins RE0 to RE2. They
// reset to 1, so port E also starts out analog, and a program that wants digital inputs there has
// to clear these bits, whatever TRISE holds.
constexpr std::uint16_t kAt188[] = {0x188};
constexpr std::uint16_t kAt189[] = {0x189};
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxxxxxx", "uuuuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "----xxxx", "----uuuu", {"RE0", "RE1", "RE2", "RE3", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "000000-0", "000000-0", {"CCP2IF", "", "ULPWUIF", "BCLIF", "EEIF", "C1IF", "C2IF", "OSFIF"}},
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
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "DC2B0", "DC2B1", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "----1111", "----1111", {"TRISE0", "TRISE1", "TRISE2", "TRISE3", "", "", "", ""}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "000000-0", "000000-0", {"CCP2IE", "", "ULPWUIE", "BCLIE", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUB",       kAt095,             "11111111", "11111111", {"WPUB0", "WPUB1", "WPUB2", "WPUB3", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt096,             "00000000", "00000000", {"IOCB0", "IOCB1", "IOCB2", "IOCB3", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt097,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VRSS", "VRR", "VROE", "VREN"}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"PWM1CON",    kAt09B,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt09C,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"PSTRCON",    kAt09D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0-00----", "0-00----", {"", "", "", "", "VCFG0", "VCFG1", "", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CM1CON0",    kAt107,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt108,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt109,             "0000--10", "0000--10", {"C2SYNC", "T1GSS", "", "", "C2RSEL", "C1RSEL", "MC2OUT", "MC1OUT"}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "----0000", "----0000", {}},
    {"SRCON",      kAt185,             "000000-0", "000000-0", {"FVREN", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
    {"BAUDCTL",    kAt187,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ANSEL",      kAt188,             "11111111", "11111111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "ANS5", "ANS6", "ANS7"}},
    {"ANSELH",     kAt189,             "--111111", "--111111", {"ANS8", "ANS9", "ANS10", "ANS11", "ANS12", "ANS13", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f884

namespace p16f886 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// This part combines two of the other layouts: the ports and the five-bit ANSEL of the 28-pin
// p16f883, and the wide EEADRH of the p16f887. A row copied from either neighbour is right for one
// of these traits and wrong for the other.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// Port E is reduced to RE3 again, an input shared with MCLR. The direction bit TRISE3 in the row
// at 0x089 resets to 1, in agreement with that.
constexpr std::uint16_t kAt009[] = {0x009};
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
// The direction bits of port B can be reached at 0x086 and 0x186, and the two addresses name the
// same eight bits. Writing 0x0F through either makes RB0 to RB3 inputs and RB4 to RB7 outputs.
constexpr std::uint16_t kAt086_186[] = {0x086, 0x186};
constexpr std::uint16_t kAt087[] = {0x087};
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
// Bits 2 and 5 of SSPSTAT carry a pair of meanings in a single name: R_NOT_W is 1 for a read and 0
// for a write, and D_NOT_A is 1 for data and 0 for an address. NOT stands in front of the meaning
// that applies when the bit is 0, a convention also used in GO_NOT_DONE.
constexpr std::uint16_t kAt094[] = {0x094};
constexpr std::uint16_t kAt095[] = {0x095};
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
// ECCPASE, bit 7, shows that a shutdown has taken place, and ECCPAS0 to ECCPAS2 in bits 4 to 6
// choose its source. The register has the same name as the start of these bits, so a lookup by
// name has to match the complete string: ECCPAS is the register and ECCPASE a bit.
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt105[] = {0x105};
constexpr std::uint16_t kAt107[] = {0x107};
constexpr std::uint16_t kAt108[] = {0x108};
// MC1OUT and MC2OUT repeat the outputs C1OUT and C2OUT of the two control registers before this
// one, so both comparators can be read at once. The order is reversed against the numbering:
// MC2OUT is bit 6 and MC1OUT bit 7. T1GSS resets to 1, as the "10" at the end of the string shows.
constexpr std::uint16_t kAt109[] = {0x109};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// Five bits remain in "---00000", and 5 + 8 gives 13 address bits, or 8192 words, the whole range
// that the 13-bit program counter can address. No part with this core could need a wider EEADRH.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt185[] = {0x185};
constexpr std::uint16_t kAt187[] = {0x187};
constexpr std::uint16_t kAt188[] = {0x188};
constexpr std::uint16_t kAt189[] = {0x189};
// EEPGD, bit 7, chooses between program memory and data EEPROM and sits apart from the control
// bits 0 to 3. The columns differ twice: EEPGD goes from unknown to 0, and WRERR, bit 3, from
// unknown to q, since after another reset it tells whether that reset cut a write short.
constexpr std::uint16_t kAt18C[] = {0x18C};
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxxxxxx", "uuuuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTE",      kAt009,             "----x---", "----u---", {"", "", "", "RE3", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "000000-0", "000000-0", {"CCP2IF", "", "ULPWUIF", "BCLIF", "EEIF", "C1IF", "C2IF", "OSFIF"}},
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
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "DC2B0", "DC2B1", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISE",      kAt089,             "----1---", "----1---", {"", "", "", "TRISE3", "", "", "", ""}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "000000-0", "000000-0", {"CCP2IE", "", "ULPWUIE", "BCLIE", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUB",       kAt095,             "11111111", "11111111", {"WPUB0", "WPUB1", "WPUB2", "WPUB3", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt096,             "00000000", "00000000", {"IOCB0", "IOCB1", "IOCB2", "IOCB3", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt097,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VRSS", "VRR", "VROE", "VREN"}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"PWM1CON",    kAt09B,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt09C,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"PSTRCON",    kAt09D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0-00----", "0-00----", {"", "", "", "", "VCFG0", "VCFG1", "", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CM1CON0",    kAt107,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt108,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt109,             "0000--10", "0000--10", {"C2SYNC", "T1GSS", "", "", "C2RSEL", "C1RSEL", "MC2OUT", "MC1OUT"}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "---00000", "---00000", {}},
    {"SRCON",      kAt185,             "000000-0", "000000-0", {"FVREN", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
    {"BAUDCTL",    kAt187,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ANSEL",      kAt188,             "---11111", "---11111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "", "", ""}},
    {"ANSELH",     kAt189,             "--111111", "--111111", {"ANS8", "ANS9", "ANS10", "ANS11", "ANS12", "ANS13", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f886

namespace p16f887 {

// clang-format off
constexpr std::uint16_t kAt000_080_100_180[] = {0x000, 0x080, 0x100, 0x180};
// This is the fullest layout of the five: the ports of the p16f884 and the program memory range of
// the p16f886. Its list of addresses equals that of the p16f884, so the two namespaces differ in
// their register rows solely in the width of EEADRH.
constexpr std::uint16_t kAt001_101[] = {0x001, 0x101};
constexpr std::uint16_t kAt002_082_102_182[] = {0x002, 0x082, 0x102, 0x182};
constexpr std::uint16_t kAt003_083_103_183[] = {0x003, 0x083, 0x103, 0x183};
constexpr std::uint16_t kAt004_084_104_184[] = {0x004, 0x084, 0x104, 0x184};
constexpr std::uint16_t kAt005[] = {0x005};
constexpr std::uint16_t kAt006_106[] = {0x006, 0x106};
constexpr std::uint16_t kAt007[] = {0x007};
// Port D exists here as on the p16f884, with eight bits that are unknown after power-on. A program
// should therefore write PORTD before it clears bits in TRISD, or the pins briefly show whatever
// the latch happened to hold.
constexpr std::uint16_t kAt008[] = {0x008};
constexpr std::uint16_t kAt009[] = {0x009};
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
// TRISE has to keep four implemented bits to go with the four of PORTE above. The row of a 28-pin
// part, with "----1---", would hide TRISE0 to TRISE2 and leave three existing pins without a
// direction bit.
constexpr std::uint16_t kAt089[] = {0x089};
constexpr std::uint16_t kAt08C[] = {0x08C};
constexpr std::uint16_t kAt08D[] = {0x08D};
constexpr std::uint16_t kAt08E[] = {0x08E};
constexpr std::uint16_t kAt08F[] = {0x08F};
constexpr std::uint16_t kAt090[] = {0x090};
constexpr std::uint16_t kAt091[] = {0x091};
constexpr std::uint16_t kAt092[] = {0x092};
constexpr std::uint16_t kAt093[] = {0x093};
constexpr std::uint16_t kAt094[] = {0x094};
// The pull-ups of port B have two levels of control. WPUB resets to all ones and so selects every
// pin, but nothing is pulled up until NOT_RBPU in OPTION_REG, also 1 after reset, is cleared.
constexpr std::uint16_t kAt095[] = {0x095};
// IOCB starts at zero, the opposite of WPUB beside it, so no port B pin raises the change
// interrupt until its bit is set. RBIE in INTCON has to be set as well; these bits choose the
// pins, and RBIE enables the interrupt for the group.
constexpr std::uint16_t kAt096[] = {0x096};
constexpr std::uint16_t kAt097[] = {0x097};
constexpr std::uint16_t kAt098[] = {0x098};
constexpr std::uint16_t kAt099[] = {0x099};
constexpr std::uint16_t kAt09A[] = {0x09A};
constexpr std::uint16_t kAt09B[] = {0x09B};
constexpr std::uint16_t kAt09C[] = {0x09C};
constexpr std::uint16_t kAt09D[] = {0x09D};
constexpr std::uint16_t kAt09E[] = {0x09E};
constexpr std::uint16_t kAt09F[] = {0x09F};
constexpr std::uint16_t kAt105[] = {0x105};
constexpr std::uint16_t kAt107[] = {0x107};
constexpr std::uint16_t kAt108[] = {0x108};
constexpr std::uint16_t kAt109[] = {0x109};
constexpr std::uint16_t kAt10C[] = {0x10C};
constexpr std::uint16_t kAt10D[] = {0x10D};
constexpr std::uint16_t kAt10E[] = {0x10E};
// As on the p16f886, five bits are implemented. The last program word, 0x1FFF, splits into 0x1F
// for EEADRH and 0xFF for EEADR; with the four-bit row of the p16f884 the same word would appear
// as 0x0FFF.
constexpr std::uint16_t kAt10F[] = {0x10F};
constexpr std::uint16_t kAt185[] = {0x185};
constexpr std::uint16_t kAt187[] = {0x187};
// The bits of ANSEL follow the analog channel numbers and not the port pins: ANS4 belongs to RA5,
// and ANS5 begins port E at RE0. A bit number from PORTA or PORTE cannot be used here without
// translation.
constexpr std::uint16_t kAt188[] = {0x188};
// The six inputs ANS8 to ANS13 are on port B on all five parts, which is why this row is the same
// in every namespace while the one for ANSEL changes with the package. Their order does not follow
// the pins either: ANS12 is RB0 and ANS8 is RB2.
constexpr std::uint16_t kAt189[] = {0x189};
constexpr std::uint16_t kAt18C[] = {0x18C};
// The last array, like the first, has to stand before kRegisters, since a row can refer only to
// names already declared. Sorting by first address keeps this list in step with the order of the
// rows, so a skipped or doubled address is easy to spot.
constexpr std::uint16_t kAt18D[] = {0x18D};

// name, addresses, power-on reset, other resets, bits from bit 0
constexpr Register kRegisters[] = {
    {"INDF",       kAt000_080_100_180, "00000000", "00000000", {}},
    {"TMR0",       kAt001_101,         "xxxxxxxx", "uuuuuuuu", {}},
    {"PCL",        kAt002_082_102_182, "00000000", "00000000", {}},
    {"STATUS",     kAt003_083_103_183, "00011xxx", "000qquuu", {"C", "DC", "Z", "NOT_PD", "NOT_TO", "RP0", "RP1", "IRP"}},
    {"FSR",        kAt004_084_104_184, "xxxxxxxx", "uuuuuuuu", {}},
    {"PORTA",      kAt005,             "xxxxxxxx", "uuuuuuuu", {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7"}},
    {"PORTB",      kAt006_106,         "xxxxxxxx", "uuuuuuuu", {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"}},
    {"PORTC",      kAt007,             "xxxxxxxx", "uuuuuuuu", {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7"}},
    {"PORTD",      kAt008,             "xxxxxxxx", "uuuuuuuu", {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7"}},
    {"PORTE",      kAt009,             "----xxxx", "----uuuu", {"RE0", "RE1", "RE2", "RE3", "", "", "", ""}},
    {"PCLATH",     kAt00A_08A_10A_18A, "---00000", "---00000", {}},
    {"INTCON",     kAt00B_08B_10B_18B, "0000000x", "0000000u", {"RBIF", "INTF", "T0IF", "RBIE", "INTE", "T0IE", "PEIE", "GIE"}},
    {"PIR1",       kAt00C,             "-0000000", "-0000000", {"TMR1IF", "TMR2IF", "CCP1IF", "SSPIF", "TXIF", "RCIF", "ADIF", ""}},
    {"PIR2",       kAt00D,             "000000-0", "000000-0", {"CCP2IF", "", "ULPWUIF", "BCLIF", "EEIF", "C1IF", "C2IF", "OSFIF"}},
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
    {"CCPR2L",     kAt01B,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCPR2H",     kAt01C,             "xxxxxxxx", "uuuuuuuu", {}},
    {"CCP2CON",    kAt01D,             "--000000", "--000000", {"CCP2M0", "CCP2M1", "CCP2M2", "CCP2M3", "DC2B0", "DC2B1", "", ""}},
    {"ADRESH",     kAt01E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON0",     kAt01F,             "00000000", "00000000", {"ADON", "GO_NOT_DONE", "CHS0", "CHS1", "CHS2", "CHS3", "ADCS0", "ADCS1"}},
    {"OPTION_REG", kAt081_181,         "11111111", "11111111", {"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}},
    {"TRISA",      kAt085,             "11111111", "11111111", {"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "TRISA5", "TRISA6", "TRISA7"}},
    {"TRISB",      kAt086_186,         "11111111", "11111111", {"TRISB0", "TRISB1", "TRISB2", "TRISB3", "TRISB4", "TRISB5", "TRISB6", "TRISB7"}},
    {"TRISC",      kAt087,             "11111111", "11111111", {"TRISC0", "TRISC1", "TRISC2", "TRISC3", "TRISC4", "TRISC5", "TRISC6", "TRISC7"}},
    {"TRISD",      kAt088,             "11111111", "11111111", {"TRISD0", "TRISD1", "TRISD2", "TRISD3", "TRISD4", "TRISD5", "TRISD6", "TRISD7"}},
    {"TRISE",      kAt089,             "----1111", "----1111", {"TRISE0", "TRISE1", "TRISE2", "TRISE3", "", "", "", ""}},
    {"PIE1",       kAt08C,             "-0000000", "-0000000", {"TMR1IE", "TMR2IE", "CCP1IE", "SSPIE", "TXIE", "RCIE", "ADIE", ""}},
    {"PIE2",       kAt08D,             "000000-0", "000000-0", {"CCP2IE", "", "ULPWUIE", "BCLIE", "EEIE", "C1IE", "C2IE", "OSFIE"}},
    {"PCON",       kAt08E,             "--01--0x", "--0u--uq", {"NOT_BOR", "NOT_POR", "", "", "SBOREN", "ULPWUE", "", ""}},
    {"OSCCON",     kAt08F,             "-110x000", "-110x000", {"SCS", "LTS", "HTS", "OSTS", "IRCF0", "IRCF1", "IRCF2", ""}},
    {"OSCTUNE",    kAt090,             "---00000", "---00000", {"TUN0", "TUN1", "TUN2", "TUN3", "TUN4", "", "", ""}},
    {"SSPCON2",    kAt091,             "00000000", "00000000", {"SEN", "RSEN", "PEN", "RCEN", "ACKEN", "ACKDT", "ACKSTAT", "GCEN"}},
    {"PR2",        kAt092,             "11111111", "11111111", {}},
    {"SSPADD",     kAt093,             "00000000", "00000000", {}},
    {"SSPSTAT",    kAt094,             "00000000", "00000000", {"BF", "UA", "R_NOT_W", "S", "P", "D_NOT_A", "CKE", "SMP"}},
    {"WPUB",       kAt095,             "11111111", "11111111", {"WPUB0", "WPUB1", "WPUB2", "WPUB3", "WPUB4", "WPUB5", "WPUB6", "WPUB7"}},
    {"IOCB",       kAt096,             "00000000", "00000000", {"IOCB0", "IOCB1", "IOCB2", "IOCB3", "IOCB4", "IOCB5", "IOCB6", "IOCB7"}},
    {"VRCON",      kAt097,             "00000000", "00000000", {"VR0", "VR1", "VR2", "VR3", "VRSS", "VRR", "VROE", "VREN"}},
    {"TXSTA",      kAt098,             "00000010", "00000010", {"TX9D", "TRMT", "BRGH", "SENDB", "SYNC", "TXEN", "TX9", "CSRC"}},
    {"SPBRG",      kAt099,             "00000000", "00000000", {"BRG0", "BRG1", "BRG2", "BRG3", "BRG4", "BRG5", "BRG6", "BRG7"}},
    {"SPBRGH",     kAt09A,             "00000000", "00000000", {"BRG8", "BRG9", "BRG10", "BRG11", "BRG12", "BRG13", "BRG14", "BRG15"}},
    {"PWM1CON",    kAt09B,             "00000000", "00000000", {"PDC0", "PDC1", "PDC2", "PDC3", "PDC4", "PDC5", "PDC6", "PRSEN"}},
    {"ECCPAS",     kAt09C,             "00000000", "00000000", {"PSSBD0", "PSSBD1", "PSSAC0", "PSSAC1", "ECCPAS0", "ECCPAS1", "ECCPAS2", "ECCPASE"}},
    {"PSTRCON",    kAt09D,             "---00001", "---00001", {"STRA", "STRB", "STRC", "STRD", "STRSYNC", "", "", ""}},
    {"ADRESL",     kAt09E,             "xxxxxxxx", "uuuuuuuu", {}},
    {"ADCON1",     kAt09F,             "0-00----", "0-00----", {"", "", "", "", "VCFG0", "VCFG1", "", "ADFM"}},
    {"WDTCON",     kAt105,             "---01000", "---01000", {"SWDTEN", "WDTPS0", "WDTPS1", "WDTPS2", "WDTPS3", "", "", ""}},
    {"CM1CON0",    kAt107,             "0000-000", "0000-000", {"C1CH0", "C1CH1", "C1R", "", "C1POL", "C1OE", "C1OUT", "C1ON"}},
    {"CM2CON0",    kAt108,             "0000-000", "0000-000", {"C2CH0", "C2CH1", "C2R", "", "C2POL", "C2OE", "C2OUT", "C2ON"}},
    {"CM2CON1",    kAt109,             "0000--10", "0000--10", {"C2SYNC", "T1GSS", "", "", "C2RSEL", "C1RSEL", "MC2OUT", "MC1OUT"}},
    {"EEDAT",      kAt10C,             "00000000", "00000000", {}},
    {"EEADR",      kAt10D,             "00000000", "00000000", {}},
    {"EEDATH",     kAt10E,             "--000000", "--000000", {}},
    {"EEADRH",     kAt10F,             "---00000", "---00000", {}},
    {"SRCON",      kAt185,             "000000-0", "000000-0", {"FVREN", "", "PULSR", "PULSS", "C2REN", "C1SEN", "SR0", "SR1"}},
    {"BAUDCTL",    kAt187,             "01-00-00", "01-00-00", {"ABDEN", "WUE", "", "BRG16", "SCKP", "", "RCIDL", "ABDOVF"}},
    {"ANSEL",      kAt188,             "11111111", "11111111", {"ANS0", "ANS1", "ANS2", "ANS3", "ANS4", "ANS5", "ANS6", "ANS7"}},
    {"ANSELH",     kAt189,             "--111111", "--111111", {"ANS8", "ANS9", "ANS10", "ANS11", "ANS12", "ANS13", "", ""}},
    {"EECON1",     kAt18C,             "x---x000", "0---q000", {"RD", "WR", "WREN", "WRERR", "", "", "", "EEPGD"}},
    {"EECON2",     kAt18D,             "--------", "--------", {}},
};

// clang-format on

}  // namespace p16f887

}  // namespace pic14::parts
