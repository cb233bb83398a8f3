// The mid-range instruction set as data: one row per mnemonic, the layout
// of each form's fields in the word, and the five directives. Every program
// classifies and encodes from these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text.hpp"

namespace pic14 {

/// How the operand fields of an instruction are laid into its word; the
/// layout of each is in kFormLayouts.
enum class Form : std::uint8_t {
  RegisterDirection,
  Register,
  RegisterBit,
  Literal,
  Address,
  NoOperand,
};

/// The operand fields that encode's parsers read.
enum class Field : std::uint8_t { None, Direction, BitNumber, Register, Literal, Address };

/// Where one operand field lies in the instruction word.
struct FieldLayout {
  Field field = Field::None;
  int operand = 0;  ///< the operand it is read from: 1 or 2
  int lowBit = 0;   ///< its lowest bit in the word
  int width = 0;    ///< its number of bits
};

/// The operand fields of one form, in the order in which encode checks them
/// and prints their diagnostics: operand 2's field first.
struct FormLayout {
  Form form;
  int count;  ///< the number of fields, which is the number of operands
  std::array<FieldLayout, 2> fields;
};

/// Bits of a register address in the word: 80 to FF name the register of
/// the same low seven bits in the next bank.
inline constexpr int kRegisterBits = 7;

/// One row per form, in the order of Form.
inline constexpr std::array<FormLayout, 6> kFormLayouts{{
    {Form::RegisterDirection, 2, {{{Field::Direction, 2, 7, 1}, {Field::Register, 1, 0, 7}}}},
    {Form::Register, 1, {{{Field::Register, 1, 0, 7}, {}}}},
    {Form::RegisterBit, 2, {{{Field::BitNumber, 2, 7, 3}, {Field::Register, 1, 0, 7}}}},
    {Form::Literal, 1, {{{Field::Literal, 1, 0, 8}, {}}}},
    {Form::Address, 1, {{{Field::Address, 1, 0, 11}, {}}}},
    {Form::NoOperand, 0, {{{}, {}}}},
}};

/// The layout of a form's fields.
constexpr const FormLayout& layoutOf(Form form) {
  return kFormLayouts[static_cast<std::size_t>(form)];
}

/// Number of operand words a form takes.
constexpr int operandCount(Form form) {
  return layoutOf(form).count;
}

/// The field that operand 1 or 2 of a form holds; Field::None for an
/// operand the form does not take.
constexpr Field fieldOfOperand(Form form, int operand) {
  const FormLayout& layout = layoutOf(form);
  for (int i = 0; i < layout.count; ++i)
    if (layout.fields[static_cast<std::size_t>(i)].operand == operand)
      return layout.fields[static_cast<std::size_t>(i)].field;
  return Field::None;
}

/// Where control goes after an instruction.
enum class Flow : std::uint8_t {
  Next,    ///< on to the next address
  Skip,    ///< on to the next, or past it when the test holds
  Jump,    ///< to the address of its operand (GOTO)
  Call,    ///< to its operand, and back to the next address at a return
  Return,  ///< back to the address after the CALL that came here
};

/// What an instruction computes. The operands it works on follow from the
/// form: a register form combines the register with W and writes the result
/// where the destination says (MOVWF and CLRF always write the register), a
/// literal form writes W, a bit form changes one bit of the register.
enum class Operation : std::uint8_t {
  None,         ///< writes no register and no W
  Copy,         ///< MOVF: the register; MOVWF: W into it; MOVLW, RETLW: the literal
  Clear,        ///< CLRF: the register; CLRW: W
  Add,          ///< operand plus W
  Subtract,     ///< operand minus W
  And,          ///< operand AND W
  Ior,          ///< operand OR W
  Xor,          ///< operand XOR W
  Complement,   ///< the register's bits inverted
  Decrement,    ///< the register minus 1
  Increment,    ///< the register plus 1
  RotateLeft,   ///< through the carry
  RotateRight,  ///< through the carry
  Swap,         ///< the register's nibbles exchanged
  ClearBit,     ///< one bit of the register to 0
  SetBit,       ///< one bit of the register to 1
};

/// One mnemonic with its base opcode (its field bits 0), operand form, where
/// control goes after it and what it computes.
struct Instruction {
  std::string_view mnemonic;
  std::uint16_t opcode;
  Form form;
  Flow flow;
  Operation operation;
};

// One row per mnemonic; words are found through a hash of the names, so
// the order is the data sheet's, for the reader.
inline constexpr std::array<Instruction, 35> kInstructions{{
    {"ADDWF", 0x0700, Form::RegisterDirection, Flow::Next, Operation::Add},
    {"ANDWF", 0x0500, Form::RegisterDirection, Flow::Next, Operation::And},
    {"CLRF", 0x0180, Form::Register, Flow::Next, Operation::Clear},
    {"CLRW", 0x0100, Form::NoOperand, Flow::Next, Operation::Clear},
    {"COMF", 0x0900, Form::RegisterDirection, Flow::Next, Operation::Complement},
    {"DECF", 0x0300, Form::RegisterDirection, Flow::Next, Operation::Decrement},
    {"DECFSZ", 0x0B00, Form::RegisterDirection, Flow::Skip, Operation::Decrement},
    {"INCF", 0x0A00, Form::RegisterDirection, Flow::Next, Operation::Increment},
    {"INCFSZ", 0x0F00, Form::RegisterDirection, Flow::Skip, Operation::Increment},
    {"IORWF", 0x0400, Form::RegisterDirection, Flow::Next, Operation::Ior},
    {"MOVF", 0x0800, Form::RegisterDirection, Flow::Next, Operation::Copy},
    {"MOVWF", 0x0080, Form::Register, Flow::Next, Operation::Copy},
    {"NOP", 0x0000, Form::NoOperand, Flow::Next, Operation::None},
    {"RLF", 0x0D00, Form::RegisterDirection, Flow::Next, Operation::RotateLeft},
    {"RRF", 0x0C00, Form::RegisterDirection, Flow::Next, Operation::RotateRight},
    {"SUBWF", 0x0200, Form::RegisterDirection, Flow::Next, Operation::Subtract},
    {"SWAPF", 0x0E00, Form::RegisterDirection, Flow::Next, Operation::Swap},
    {"XORWF", 0x0600, Form::RegisterDirection, Flow::Next, Operation::Xor},
    {"BCF", 0x1000, Form::RegisterBit, Flow::Next, Operation::ClearBit},
    {"BSF", 0x1400, Form::RegisterBit, Flow::Next, Operation::SetBit},
    {"BTFSC", 0x1800, Form::RegisterBit, Flow::Skip, Operation::None},
    {"BTFSS", 0x1C00, Form::RegisterBit, Flow::Skip, Operation::None},
    {"ADDLW", 0x3E00, Form::Literal, Flow::Next, Operation::Add},
    {"ANDLW", 0x3900, Form::Literal, Flow::Next, Operation::And},
    {"CALL", 0x2000, Form::Address, Flow::Call, Operation::None},
    {"CLRWDT", 0x0064, Form::NoOperand, Flow::Next, Operation::None},
    {"GOTO", 0x2800, Form::Address, Flow::Jump, Operation::None},
    {"IORLW", 0x3800, Form::Literal, Flow::Next, Operation::Ior},
    {"MOVLW", 0x3000, Form::Literal, Flow::Next, Operation::Copy},
    {"RETFIE", 0x0009, Form::NoOperand, Flow::Return, Operation::None},
    {"RETLW", 0x3400, Form::Literal, Flow::Return, Operation::Copy},
    {"RETURN", 0x0008, Form::NoOperand, Flow::Return, Operation::None},
    {"SLEEP", 0x0063, Form::NoOperand, Flow::Next, Operation::None},
    {"SUBLW", 0x3C00, Form::Literal, Flow::Next, Operation::Subtract},
    {"XORLW", 0x3A00, Form::Literal, Flow::Next, Operation::Xor},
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

namespace detail {
constexpr int fieldMask(const FieldLayout& field) {
  return ((1 << field.width) - 1) << field.lowBit;
}

// Each form's row stands at its own place; its fields lie within the 14
// bits, apart from each other, one per operand, of the widths the parsers
// give; and every row's opcode leaves its form's field bits 0, so that
// adding the fields cannot disturb it.
constexpr bool layoutsAreSound() {
  for (std::size_t i = 0; i < kFormLayouts.size(); ++i) {
    const FormLayout& layout = kFormLayouts[i];
    if (static_cast<std::size_t>(layout.form) != i || layout.count < 0 || layout.count > 2)
      return false;
    int used = 0;
    for (int f = 0; f < layout.count; ++f) {
      const FieldLayout& field = layout.fields[static_cast<std::size_t>(f)];
      if (field.field == Field::None || field.width <= 0 || field.lowBit + field.width > 14)
        return false;
      if (field.operand < 1 || field.operand > layout.count) return false;
      if ((used & fieldMask(field)) != 0) return false;
      if (fieldOfOperand(layout.form, field.operand) != field.field) return false;
      if (field.field == Field::Register && field.width != kRegisterBits) return false;
      used |= fieldMask(field);
    }
    if (layout.count == 2 && layout.fields[0].operand == layout.fields[1].operand) return false;
  }
  for (const Instruction& row : kInstructions) {
    if (static_cast<std::size_t>(row.form) >= kFormLayouts.size()) return false;
    const FormLayout& layout = layoutOf(row.form);
    for (int f = 0; f < layout.count; ++f)
      if ((row.opcode & fieldMask(layout.fields[static_cast<std::size_t>(f)])) != 0) return false;
    if (row.opcode > 0x3FFF) return false;
  }
  return true;
}
}  // namespace detail

static_assert(detail::layoutsAreSound(), "every form's fields must fit the word and its rows");

/// True when the instruction writes its register operand; destination is
/// operand 2 of a register form (1: the register, 0: W).
constexpr bool writesRegister(const Instruction& row, int destination) {
  switch (row.form) {
    case Form::RegisterDirection:
      return destination != 0;
    case Form::Register:
      return true;
    case Form::RegisterBit:
      return row.operation == Operation::ClearBit || row.operation == Operation::SetBit;
    case Form::Literal:
    case Form::Address:
    case Form::NoOperand:
      return false;
  }
  return false;
}

/// True when the instruction writes W; destination as for writesRegister.
constexpr bool writesW(const Instruction& row, int destination) {
  switch (row.form) {
    case Form::RegisterDirection:
      return destination == 0;
    case Form::Literal:
      return true;
    case Form::NoOperand:
      return row.operation == Operation::Clear;
    case Form::Register:
    case Form::RegisterBit:
    case Form::Address:
      return false;
  }
  return false;
}

namespace detail {
// The operations each form can carry out: a register form computes from the
// register (and W), the others from their literal or nothing.
constexpr bool operationFitsForm(Form form, Operation operation) {
  switch (form) {
    case Form::RegisterDirection:
      return operation != Operation::None && operation != Operation::Clear &&
             operation != Operation::ClearBit && operation != Operation::SetBit;
    case Form::Register:
      return operation == Operation::Copy || operation == Operation::Clear;
    case Form::RegisterBit:
      return operation == Operation::None || operation == Operation::ClearBit ||
             operation == Operation::SetBit;
    case Form::Literal:
      return operation == Operation::Copy || operation == Operation::Add ||
             operation == Operation::Subtract || operation == Operation::And ||
             operation == Operation::Ior || operation == Operation::Xor;
    case Form::NoOperand:
      return operation == Operation::None || operation == Operation::Clear;
    case Form::Address:
      return operation == Operation::None;
  }
  return false;
}

// Jumps and calls name an address; a skip tests a register (a bit of it, or
// its count reaching zero); a return takes nothing but RETLW's literal; a
// bit test writes nothing.
constexpr bool flowFitsRow(const Instruction& row) {
  switch (row.flow) {
    case Flow::Next:
      return row.form != Form::Address;
    case Flow::Skip:
      return (row.form == Form::RegisterBit && row.operation == Operation::None) ||
             (row.form == Form::RegisterDirection &&
              (row.operation == Operation::Decrement || row.operation == Operation::Increment));
    case Flow::Jump:
    case Flow::Call:
      return row.form == Form::Address;
    case Flow::Return:
      return row.form == Form::NoOperand ||
             (row.form == Form::Literal && row.operation == Operation::Copy);
  }
  return false;
}

constexpr bool flowsAreSound() {
  int jumps = 0;
  int calls = 0;
  for (const Instruction& row : kInstructions) {
    if (!operationFitsForm(row.form, row.operation) || !flowFitsRow(row)) return false;
    jumps += row.flow == Flow::Jump ? 1 : 0;
    calls += row.flow == Flow::Call ? 1 : 0;
  }
  return jumps == 1 && calls == 1;
}
}  // namespace detail

static_assert(detail::flowsAreSound(),
              "each row's flow and operation must fit its form: one GOTO, one CALL");

}  // namespace pic14
