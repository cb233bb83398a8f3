// The symbol table against a plain model, under hashes good and bad: one
// that sends every name to one place must change the time, never an answer.
#include "symbol_table.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pic14 {
namespace {

std::uint32_t oneHash(std::string_view) {
  return 7;
}

// Every name in bucket 0 until the table has 512 buckets; then each growth
// splits the trees that hold them.
std::uint32_t lowByteZero(std::string_view name) {
  return hashName(name) & 0xFFFFFF00u;
}

// One bucket until the table has 128; then a few names go to a bucket of
// their own, as a chain split off a tree.
std::uint32_t fewSplitOff(std::string_view name) {
  return hashName(name) % 50 == 0 ? 64 : 0;
}

// What the table must answer, found the slow way: the last definition, the
// first and the last label, compared with namesEqual.
struct Model {
  std::vector<std::pair<std::string, std::string>> defines;
  std::vector<std::pair<std::string, std::int16_t>> labels;

  Symbol lookup(std::string_view operand) const {
    Symbol symbol;
    for (const auto& [name, text] : defines)
      if (namesEqual(name, operand)) symbol.definedText = text;
    for (const auto& [name, address] : labels) {
      if (!namesEqual(name, operand)) continue;
      if (!symbol.labels) symbol.labels = LabelAddresses{address, address};
      symbol.labels->last = address;
    }
    return symbol;
  }
};

std::string describe(const Symbol& symbol) {
  std::string text = symbol.definedText ? "text " + std::string(*symbol.definedText) : "no text";
  if (symbol.labels)
    text += ", labels " + std::to_string(symbol.labels->first) + " to " +
            std::to_string(symbol.labels->last);
  return text;
}

// Long names that differ only in their last byte or in case, as colliding
// names of real sources do, and short ones.
std::string randomName(std::mt19937& random) {
  static const std::string kStems[] = {"LONGLABEL_10395", "PARSEDIGITALOUTONCMD", "R", "loop", ""};
  std::string name = kStems[random() % 5] + std::to_string(random() % 300);
  if (random() % 3 == 0)
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return name;
}

TEST(SymbolTable, AnswersAsTheModelUnderAnyHash) {
  const NameHash hashes[] = {hashName, oneHash, lowByteZero, fewSplitOff};
  for (const NameHash hash : hashes) {
    std::mt19937 random(11);
    SymbolTable table(hash);
    Model model;
    for (int i = 0; i < 3000; ++i) {
      const std::string name = randomName(random);
      if (random() % 2 == 0) {
        const auto address = static_cast<std::int16_t>(random() % 2000 - 1000);
        table.addLabel(name, address);
        model.labels.emplace_back(name, address);
      } else {
        const std::string text = "T" + std::to_string(i);
        table.addDefine(name, text);
        model.defines.emplace_back(name, text);
      }
      // looked up while the table grows, so that every size is passed through
      const std::string operand = randomName(random);
      ASSERT_EQ(describe(table.lookup(operand)), describe(model.lookup(operand)))
          << operand << " after " << i << " additions";
    }
    for (int i = 0; i < 3000; ++i) {
      const std::string operand = randomName(random);
      ASSERT_EQ(describe(table.lookup(operand)), describe(model.lookup(operand))) << operand;
    }
  }
}

TEST(SymbolTable, ListsEveryEntryInSourceOrderAsWritten) {
  SymbolTable table(oneHash);
  table.addLabel("Loop", 3);
  table.addDefine("W", "0");
  table.addLabel("LOOP", -2);
  table.addDefine("w", "1");
  table.addDefine("EMPTY", "");
  std::string listed;
  table.forEachLabel([&](std::string_view name, std::int16_t address) {
    listed += std::string(name) + " " + std::to_string(address) + ";";
  });
  table.forEachDefine([&](std::string_view name, std::string_view text) {
    listed += std::string(name) + "=" + std::string(text) + ";";
  });
  EXPECT_EQ(listed, "Loop 3;LOOP -2;W=0;w=1;EMPTY=;");
  EXPECT_EQ(describe(table.lookup("loop")), "no text, labels 3 to -2");
  EXPECT_EQ(describe(table.lookup("W")), "text 1");
  EXPECT_EQ(describe(table.lookup("empty")), "text ");
  EXPECT_EQ(describe(table.lookup("LOOPS")), "no text");
}

// A name is at most one piece: a longer operand finds nothing, under a hash
// that puts every name into one tree too, and a longer name is refused.
TEST(SymbolTable, NamesLongerThanAPieceFindNothingAndAreRefused) {
  for (const NameHash hash : {NameHash{hashName}, NameHash{oneHash}}) {
    SymbolTable table(hash);
    for (int i = 0; i < 20; ++i) table.addDefine("N" + std::to_string(i), "1");
    const std::string longest(SymbolTable::kLongestName, 'N');
    table.addLabel(longest, 7);
    EXPECT_EQ(describe(table.lookup(longest)), "no text, labels 7 to 7");
    EXPECT_EQ(describe(table.lookup(std::string(400, 'N'))), "no text");
    EXPECT_THROW(table.addLabel(longest + "N", 1), std::length_error);
    EXPECT_THROW(table.addDefine("X", std::string(256, 'T')), std::length_error);
  }
}

}  // namespace
}  // namespace pic14
