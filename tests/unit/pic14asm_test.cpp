// The front end: the same bytes as the four programs give by hand, the
// source read as the first pass reads it, and the hints it gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "assembler.hpp"
#include "encode.hpp"
#include "hints.hpp"
#include "line_reader.hpp"
#include "resolve.hpp"
#include "test_files.hpp"
#include "tohex.hpp"

namespace pic14 {
namespace {

std::vector<std::filesystem::path> sourcesIn(const std::filesystem::path& dir,
                                             std::string_view extension) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == extension) paths.push_back(entry.path());
  return paths;
}

TEST(Pic14asm, SameBytesAsTheFourProgramsByHand) {
  std::vector<std::filesystem::path> sources = sourcesIn(PIC14_SOURCE_DIR "/examples", ".asm");
  const std::size_t examples = sources.size();
  for (const char* dir : {"resolve", "srccheck", "pic14asm"}) {
    const auto more =
        sourcesIn(std::filesystem::path(PIC14_SOURCE_DIR "/tests/golden") / dir, ".in");
    sources.insert(sources.end(), more.begin(), more.end());
  }
  ASSERT_GT(examples, 0u);
  AssembleOptions options;
  options.keepGoing = true;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string source = readTestFile(sources[i]);
    const auto assembly = assemble(source, "x.asm", options);
    const MemoryRun resolved = runInMemory(kResolveProgram, source);
    const MemoryRun encoded = runInMemory(kEncodeProgram, resolved.out);
    EXPECT_EQ(assembly->resolved, resolved.out) << sources[i];
    EXPECT_EQ(assembly->binary, encoded.out) << sources[i];
    if (i < examples) {
      EXPECT_TRUE(assembly->hexWritten) << sources[i];
      EXPECT_EQ(assembly->diagnostics.errorCount(), 0u) << sources[i];
    }
    if (assembly->hexWritten) {
      EXPECT_EQ(assembly->hex, runInMemory(kTohexProgram, encoded.out, "x.lst").out) << sources[i];
    }
  }
}

// The model's statements take exactly the tokens that the line reader and
// readTokens give the first pass, on sources of every kind of byte.
TEST(SourceModel, TokensAgreeWithTheLineReader) {
  std::mt19937 random(7);
  const std::string_view alphabet = "MOVLW GOTO #LBL #DEF #ORG 0/ 12 \t\r\n\n\x1a x;";
  for (int round = 0; round < 200; ++round) {
    std::string source;
    const std::size_t size = random() % 2000;
    for (std::size_t i = 0; i < size; ++i) {
      source += random() % 50 == 0 ? std::string(300, 'Q')
                                   : std::string(1, alphabet[random() % alphabet.size()]);
    }
    const SourceModel model(source);
    MemorySource bytes(source);
    LineReader reader(bytes);
    std::array<Token, 3> tokens;
    std::string_view piece;
    std::size_t next = 0;
    while (reader.next(piece)) {
      readTokens(piece, tokens);
      if (isCommentMark(tokens[0])) continue;
      ASSERT_LT(next, model.statements().size());
      const Statement& s = model.statements()[next++];
      for (std::size_t t = 0; t < 3; ++t) EXPECT_EQ(s.tokens[t].text, tokens[t].view());
    }
    EXPECT_EQ(next, model.statements().size());
  }
}

TEST(Hints, NearestKnownWords) {
  struct Row {
    std::string_view typed;
    std::vector<std::string_view> nearest;
  };
  const Row rows[] = {
      {"MOVWL", {"MOVWF", "MOVLW"}},  // a swap of neighbours is one edit
      {"movwl", {"MOVWF", "MOVLW"}},
      {"NOPE", {"NOP"}},
      {"DECFZS", {"DECFSZ"}},
      {"RETRUN", {"RETURN"}},
      {"GOT", {"GOTO"}},
      {"#LABEL", {"#LBL"}},  // two edits, allowed from six letters on
      {"BANANA", {}},
      {"XYZ", {}},
      {"MOVLW", {}},  // a known word suggests nothing
  };
  for (const Row& r : rows) EXPECT_EQ(nearestKnownWords(r.typed), r.nearest) << r.typed;
}

TEST(Hints, NumbersInOtherNotations) {
  struct Row {
    std::string_view word;
    std::optional<unsigned long> value;
  };
  const Row rows[] = {
      {"0x1F", 31},           {"0X1f", 31},         {"1Fh", 31},
      {"H'1F'", 31},          {"D'31'", 31},        {".31", 31},
      {"B'11111'", 31},       {"0b101", 5},         {"1F", std::nullopt},
      {"LOOP", std::nullopt}, {"0x", std::nullopt}, {"H'1G'", std::nullopt},
      {"FFh", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(readOtherNotation(r.word), r.value) << r.word;
}

}  // namespace
}  // namespace pic14
