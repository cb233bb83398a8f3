// Lookup of mnemonics and directives. Every line of every program passes
// through here, so a word is folded into one 64-bit key and found by hashing.
#include "instruction_set.hpp"

#include <algorithm>

namespace pic14 {
namespace {

constexpr std::size_t kLongestKnownWord = 6;

// The folded bytes of a short word with its length in the top byte, so that
// words which differ only by trailing NUL bytes get different keys.
constexpr std::uint64_t packWord(std::string_view word) {
  std::uint64_t key = static_cast<std::uint64_t>(word.size()) << 56;
  for (std::size_t i = 0; i < word.size(); ++i)
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(foldAscii(word[i]))) << (8 * i);
  return key;
}

constexpr std::size_t kSlots = 128;

constexpr std::size_t slotOf(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 57);
}

// Slot value: 0 empty, 1..35 an instruction row, 64 + n directive n.
struct KnownWords {
  std::array<std::uint64_t, kSlots> keys{};
  std::array<std::uint8_t, kSlots> values{};

  constexpr void add(std::string_view word, std::uint8_t value) {
    const std::uint64_t key = packWord(word);
    std::size_t slot = slotOf(key);
    while (values[slot] != 0) slot = (slot + 1) % kSlots;
    keys[slot] = key;
    values[slot] = value;
  }

  constexpr std::uint8_t find(std::string_view word) const {
    if (word.empty() || word.size() > kLongestKnownWord) return 0;
    const std::uint64_t key = packWord(word);
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) % kSlots) {
      if (values[slot] == 0) return 0;
      if (keys[slot] == key) return values[slot];
    }
  }
};

constexpr KnownWords buildKnownWords() {
  KnownWords table;
  for (std::size_t i = 0; i < kInstructions.size(); ++i)
    table.add(kInstructions[i].mnemonic, static_cast<std::uint8_t>(i + 1));
  for (std::size_t i = 0; i < kDirectives.size(); ++i)
    table.add(kDirectives[i].name, static_cast<std::uint8_t>(64 + i));
  return table;
}

constexpr KnownWords kKnownWords = buildKnownWords();

constexpr bool longestWordFits() {
  for (const auto& row : kInstructions)
    if (row.mnemonic.size() > kLongestKnownWord) return false;
  for (const auto& d : kDirectives)
    if (d.name.size() > kLongestKnownWord) return false;
  return true;
}
static_assert(longestWordFits());
static_assert(kKnownWords.find("movlw") == 29 && kKnownWords.find("#lbl") == 64);

// Each of the 16384 words with the row that runs it (1-based, 0 for none),
// made once: the bits a row fixes are those that are neither its fields nor
// ignored, and a word takes the row whose fixed bits it matches.
struct DecodedWords {
  std::array<std::uint8_t, 0x4000> rows{};
  DecodedWords() {
    for (std::size_t i = 0; i < kInstructions.size(); ++i) {
      const Instruction& row = kInstructions[i];
      const auto loose = static_cast<std::uint16_t>(fieldBits(row) | row.ignoredBits);
      // every combination of the loose bits, by the usual subset walk
      std::uint16_t bits = 0;
      do {
        rows[row.opcode | bits] = static_cast<std::uint8_t>(i + 1);
        bits = static_cast<std::uint16_t>((bits - loose) & loose);
      } while (bits != 0);
    }
  }
};

}  // namespace

const Instruction* decodeWord(std::uint16_t word) {
  static const DecodedWords decoded;
  const std::uint8_t row = decoded.rows[word & 0x3FFF];
  return row == 0 ? nullptr : &kInstructions[row - 1u];
}

const Instruction* findInstruction(std::string_view word) {
  const std::uint8_t value = kKnownWords.find(word);
  if (value == 0 || value >= 64) return nullptr;
  return &kInstructions[value - 1u];
}

std::optional<Directive> findDirective(std::string_view word) {
  const std::uint8_t value = kKnownWords.find(word);
  if (value < 64) return std::nullopt;
  return kDirectives[value - 64u].directive;
}

std::string_view directiveName(Directive directive) {
  const auto* it = std::find_if(kDirectives.begin(), kDirectives.end(),
                                [&](const DirectiveName& d) { return d.directive == directive; });
  return it->name;
}

}  // namespace pic14
