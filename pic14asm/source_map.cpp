// The source map, read from the first pass's view of the source.
#include "source_map.hpp"

#include <algorithm>

#include "assembler.hpp"
#include "operand_fields.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

// A replacement text of one to four hex digits in either case, as #CNF
// numbers are read; anything else names no number.
std::optional<std::uint16_t> hexNumber(std::string_view text) {
  // The limit of four digits keeps the value within FFFF, so the cast below loses nothing.
  const auto value = readHexNumber(text, kConfigValueDigits);
  if (!value) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

// The first match wins where a name occurs twice. The result points into the vector, so it holds
// only until that vector grows.
const SourceName* findName(const std::vector<SourceName>& names, std::string_view name) {
  const auto found = std::find_if(names.begin(), names.end(),
                                  [name](const SourceName& n) { return namesEqual(n.name, name); });
  return found == names.end() ? nullptr : &*found;
}

}  // namespace

// Labels and defined names are copied first because the instruction loop looks register names up
// in defines_. Names and texts become strings of the map's own, so nothing here points back into
// the assembly.
SourceMap::SourceMap(const Assembly& assembly) {
  const ResolveReport& report = assembly.resolveReport;
  for (const Statement* s : report.labels())
    labels_.push_back({std::string(s->labelName()), static_cast<std::uint16_t>(s->address)});
  for (const Statement* s : report.defines())
    if (const auto value = hexNumber(s->value))
      defines_.push_back({std::string(s->tokens[1].text), *value});
  for (const Statement* s : report.instructions()) {
    const auto address = static_cast<std::uint16_t>(s->address);
    if (lines_.size() <= address) lines_.resize(address + 1u);
    SourceLine& line = lines_[address];
    line.line = s->line();
    line.column = s->tokens[0].column;
    line.length = static_cast<std::uint32_t>(s->tokens[0].text.size());
    line.text = std::string(s->tokens[0].text);
    const int operands = s->operandCount();
    if (operands > 0) {
      line.operandColumn = s->tokens[1].column;
      line.operandLength = static_cast<std::uint32_t>(s->tokens[1].text.size());
    }
    // One space joins the words, whatever blanks the source has between them.
    for (int i = 1; i <= operands; ++i)
      line.text.append(" ").append(s->tokens[static_cast<std::size_t>(i)].text);
    // a defined name that gives a register operand is that register's name
    if (s->row == nullptr || fieldOfOperand(s->row->form, 1) != Field::Register) continue;
    const Statement* definition = report.statement(s->operands[0].definedBy);
    if (definition == nullptr || definition->directive != Directive::Def) continue;
    // The lookup gives null where the replacement text was not a hex number, since such names
    // never entered defines_.
    const SourceName* named = findName(defines_, definition->tokens[1].text);
    // However many instructions use a name, it is added once, so registers_ is in order of first
    // use.
    if (named != nullptr && findName(registers_, named->name) == nullptr)
      registers_.push_back(*named);
  }
}

const std::string* SourceMap::labelAt(std::uint16_t address) const {
  for (const SourceName& label : labels_)
    if (label.value == address) return &label.name;
  return nullptr;
}

std::optional<std::uint16_t> SourceMap::labelAddress(std::string_view name) const {
  if (const SourceName* label = findName(labels_, name)) return label->value;
  return std::nullopt;
}

// A name whose replacement text is no hex number gives the same empty result as an unknown name.
std::optional<std::uint16_t> SourceMap::definedValue(std::string_view name) const {
  if (const SourceName* define = findName(defines_, name)) return define->value;
  return std::nullopt;
}

// Where two names stand for the same address, the one that an instruction used first is returned.
const std::string* SourceMap::registerName(std::uint16_t address) const {
  for (const SourceName& name : registers_)
    if (name.value == address) return &name.name;
  return nullptr;
}

// The size test must come first, as lines_ ends at the highest address that holds an instruction.
const SourceLine* SourceMap::lineAt(std::uint16_t address) const {
  if (address >= lines_.size() || lines_[address].line == 0) return nullptr;
  return &lines_[address];
}

}  // namespace pic14
