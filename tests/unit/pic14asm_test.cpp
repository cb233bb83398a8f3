// The front end: the same bytes as the four programs give by hand, the
// first pass's report of what it read, and the hints it gives.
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

// Every word of resolve's report stands where its place says, every
// statement is one that resolve read, and each instruction's operands are
// the texts its listing line holds: on sources of every kind of byte,
// with CRs, Ctrl-Z, long lines, blank lines and carried-over tokens.
TEST(ResolveReport, PlacesAndOperandsAgreeWithTheListing) {
  std::mt19937 random(7);
  const std::string_view alphabet = "MOVLW GOTO BSF #LBL #DEF #ORG #CNF 0/ 12 \t\r\n\n\x1a x;";
  for (int round = 0; round < 200; ++round) {
    std::string source;
    const std::size_t size = random() % 2000;
    for (std::size_t i = 0; i < size; ++i) {
      source += random() % 50 == 0 ? std::string(300, 'Q')
                                   : std::string(1, alphabet[random() % alphabet.size()]);
    }
    ResolveReport report;
    const std::string listing = runInMemory(kResolveProgram, source, "x", [&](ProgramIo& io) {
                                  return runResolve(io, report);
                                }).out;
    ASSERT_EQ(listing, runInMemory(kResolveProgram, source).out);
    MemorySource bytes(source);
    LineReader reader(bytes);
    std::array<Token, 3> tokens;
    std::string_view piece;
    std::size_t next = 0;
    while (reader.next(piece)) {
      readTokens(piece, tokens);
      if (isCommentMark(tokens[0])) continue;
      ASSERT_LT(next, report.statements().size());
      const Statement& s = report.statements()[next++];
      for (std::size_t t = 0; t < 3; ++t) {
        const SourceWord& w = s.tokens[t];
        EXPECT_EQ(w.text, tokens[t].view());
        if (w.column == 0) continue;  // set by a blank line or not yet at all
        EXPECT_EQ(report.lineText(w.line).substr(w.column - 1, w.text.size()), w.text);
      }
    }
    EXPECT_EQ(next, report.statements().size());

    std::vector<std::string_view> lines;
    for (std::string_view rest = listing; !rest.empty();) {
      const std::size_t end = rest.find("\r\n");
      lines.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 2);
    }
    for (std::size_t line = 1; line <= lines.size(); ++line) {
      const Statement* s = report.listingLine(line);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->listingLine, line);
      if (s->kind != StatementKind::Instruction) continue;
      std::string expected = std::to_string(s->address) + " " + std::string(s->tokens[0].text);
      for (int i = 0; i < s->operandCount(); ++i)
        expected += " " + std::string(s->operands[static_cast<std::size_t>(i)].text);
      EXPECT_EQ(lines[line - 1], expected);
      EXPECT_EQ(s->listingLength, lines[line - 1].size());
    }
    EXPECT_EQ(report.listingLine(lines.size() + 1), nullptr);
  }
}

// Each operand that a name replaced names the statement that gave its value:
// the last definition, a defined name before a label, the first label for
// one operand and the last for two.
TEST(ResolveReport, OperandsNameTheirDefinition) {
  const std::string source =
      "#LBL L\n"                 // 0
      "#DEF R 20\n"              // 1
      "GOTO L\n"                 // 2
      "#LBL L\n"                 // 3
      "BSF R L\n"                // 4
      "#DEF R 21\n"              // 5
      "#DEF L 3\n"               // 6
      "CALL l\n"                 // 7
      "GOTO LONGLABEL_1234\n"    // 8
      "#LBL LONGLABEL_12345\n";  // 9
  ResolveReport report;
  runInMemory(kResolveProgram, source, "x", [&](ProgramIo& io) { return runResolve(io, report); });
  const auto& s = report.statements();
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[2].operands[0].definedBy, 6u);  // #DEF L wins over both labels
  EXPECT_EQ(s[4].operands[0].definedBy, 5u);
  EXPECT_EQ(s[4].operands[0].text, "21");
  EXPECT_EQ(s[4].operands[1].definedBy, 6u);
  EXPECT_EQ(s[7].operands[0].text, "3");
  EXPECT_EQ(s[8].operands[0].definedBy, 9u);  // the label as stored, cut to 14
  EXPECT_EQ(s[8].operands[0].text, "4");
  EXPECT_EQ(s[3].sameNameBefore, 0u);
  EXPECT_EQ(s[0].sameNameBefore, kNoStatement);
  EXPECT_EQ(s[5].sameNameBefore, 1u);
  EXPECT_EQ(s[9].labelName(), "LONGLABEL_1234");
  EXPECT_EQ(s[9].value, "4");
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
