// The mid-range instruction set as data: one row per mnemonic, and the five
// directives. Every program classifies and encodes from these two tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text.hpp"

namespace pic14 {

/// How the operand fields of an instruction are laid into its word.
enum class Form : std::uint8_t {
  RegisterDirection,  ///< f in bits 6..0, d in bit 7
  Register,           ///< f in bits 6..0
  RegisterBit,        ///< f in bits 6..0, b in bits 9..7
  Literal,            ///< k in bits 7..0
  Address,            ///< k in bits 10..0
  NoOperand,
};

/// One mnemonic with its base opcode (free bits 0) and operand form.
struct Instruction {
  std::string_view mnemonic;
  std::uint16_t opcode;
  Form form;
};

// Rows in the order in which the encoder tests them.
inline constexpr std::array<Instruction, 35> kInstructions{{
    {"ADDWF", 0x0700, Form::RegisterDirection},
    {"ANDWF", 0x0500, Form::RegisterDirection},
    {"CLRF", 0x0180, Form::Register},
    {"CLRW", 0x0100, Form::NoOperand},
    {"COMF", 0x0900, Form::RegisterDirection},
    {"DECF", 0x0300, Form::RegisterDirection},
    {"DECFSZ", 0x0B00, Form::RegisterDirection},
    {"INCF", 0x0A00, Form::RegisterDirection},
    {"INCFSZ", 0x0F00, Form::RegisterDirection},
    {"IORWF", 0x0400, Form::RegisterDirection},
    {"MOVF", 0x0800, Form::RegisterDirection},
    {"MOVWF", 0x0080, Form::Register},
    {"NOP", 0x0000, Form::NoOperand},
    {"RLF", 0x0D00, Form::RegisterDirection},
    {"RRF", 0x0C00, Form::RegisterDirection},
    {"SUBWF", 0x0200, Form::RegisterDirection},
    {"SWAPF", 0x0E00, Form::RegisterDirection},
    {"XORWF", 0x0600, Form::RegisterDirection},
    {"BCF", 0x1000, Form::RegisterBit},
    {"BSF", 0x1400, Form::RegisterBit},
    {"BTFSC", 0x1800, Form::RegisterBit},
    {"BTFSS", 0x1C00, Form::RegisterBit},
    {"ADDLW", 0x3E00, Form::Literal},
    {"ANDLW", 0x3900, Form::Literal},
    {"CALL", 0x2000, Form::Address},
    {"CLRWDT", 0x0064, Form::NoOperand},
    {"GOTO", 0x2800, Form::Address},
    {"IORLW", 0x3800, Form::Literal},
    {"MOVLW", 0x3000, Form::Literal},
    {"RETFIE", 0x0009, Form::NoOperand},
    {"RETLW", 0x3400, Form::Literal},
    {"RETURN", 0x0008, Form::NoOperand},
    {"SLEEP", 0x0063, Form::NoOperand},
    {"SUBLW", 0x3C00, Form::Literal},
    {"XORLW", 0x3A00, Form::Literal},
}};

/// The statements of the source format that are not instructions.
enum class Directive : std::uint8_t { Lbl, Def, Org, Cnf, Dat };

/// A directive's name as written in sources and listings.
struct DirectiveName {
  std::string_view name;
  Directive directive;
};

inline constexpr std::array<DirectiveName, 5> kDirectives{{
    {"#LBL", Directive::Lbl},
    {"#DEF", Directive::Def},
    {"#ORG", Directive::Org},
    {"#CNF", Directive::Cnf},
    {"#DAT", Directive::Dat},
}};

/// Number of operand words a form takes; as an instruction kind this is 1 less.
constexpr int operandCount(Form form) {
  switch (form) {
    case Form::NoOperand:
      return 0;
    case Form::Register:
    case Form::Literal:
    case Form::Address:
      return 1;
    case Form::RegisterDirection:
    case Form::RegisterBit:
      return 2;
  }
  return 0;
}

/// The row whose mnemonic equals word under name comparison, or null.
const Instruction* findInstruction(std::string_view word);

/// The directive whose name equals word under name comparison.
std::optional<Directive> findDirective(std::string_view word);

/// The text of a directive's name, in capitals.
std::string_view directiveName(Directive directive);

namespace detail {
constexpr bool tablesAreDistinct() {
  for (std::size_t i = 0; i < kInstructions.size(); ++i) {
    if (kInstructions[i].mnemonic.empty()) return false;
    for (std::size_t j = i + 1; j < kInstructions.size(); ++j)
      if (namesEqual(kInstructions[i].mnemonic, kInstructions[j].mnemonic)) return false;
    for (const auto& d : kDirectives)
      if (namesEqual(kInstructions[i].mnemonic, d.name)) return false;
  }
  for (std::size_t i = 0; i < kDirectives.size(); ++i)
    for (std::size_t j = i + 1; j < kDirectives.size(); ++j)
      if (namesEqual(kDirectives[i].name, kDirectives[j].name)) return false;
  return true;
}
}  // namespace detail

static_assert(detail::tablesAreDistinct(), "known words must differ under case folding");

}  // namespace pic14
