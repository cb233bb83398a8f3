// Bit printing of instruction words, in range and out of it.
#include "encode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace pic14 {
namespace {

TEST(Encode, BitPrintingBySignedWeights) {
  struct Row {
    int word;
    std::string_view printed;
  };
  const Row rows[] = {
      {0, "00000000000000"},           {1, "00000000000001"},     {0x303F, "11000000111111"},
      {16383, "11111111111111"},       {16384, "11111111111112"}, {17925, "11111111111111543"},
      {32767, "111111111111116385"},   {-1, "0000000000000-1"},   {-17344, "0000000000000-17344"},
      {-32768, "0000000000000-32768"},
  };
  for (const Row& r : rows) {
    StringSink sink;
    {
      TextWriter out(sink, LineEnd::Lf);
      putBits(out, static_cast<std::int16_t>(r.word));
    }
    EXPECT_EQ(sink.bytes, std::string(r.printed) + "\n") << r.word;
  }
}

// The report names, for every diagnostic and word, the resolved-listing
// line and piece that printed it, while the printed bytes stay those of a
// plain run.
TEST(Encode, ReportPlacesDiagnosticsAndWords) {
  // the second piece, "AAA", keeps the mnemonic and operand of the first
  const std::string longLine = "3 MOVLW " + std::string(250, 'A') + "\n";
  const std::string listing = "#LBL X 0\n#DEF MOVLW 3\n1 ADDWF G 9\n" + longLine + "2 GOTO 5\n";
  MemorySource source(listing);
  StringSink sink;
  EncodeReport report;
  {
    TextWriter out(sink);
    TextWriter err(sink);
    ProgramIo io{source, out, err, "x.res"};
    EXPECT_EQ(runEncode(io, report), 1);
  }
  EXPECT_EQ(sink.bytes, runInMemory(kEncodeProgram, listing).out);

  std::vector<std::tuple<std::size_t, std::size_t, Field>> places;
  for (const OperandDiagnostic& d : report.diagnostics)
    places.emplace_back(d.place.line, d.place.piece, d.field);
  const std::vector<std::tuple<std::size_t, std::size_t, Field>> expected{
      {2, 0, Field::Literal},  {2, 0, Field::Literal},  {3, 0, Field::Direction},
      {3, 0, Field::Register}, {3, 0, Field::Register}, {3, 0, Field::Register},
      {4, 0, Field::Literal},  {4, 1, Field::Literal}};
  EXPECT_EQ(places, expected);
  EXPECT_EQ(report.diagnostics[2].text, kDirectionError);

  std::vector<std::tuple<std::size_t, std::size_t, int, int>> words;
  for (const EncodedWord& w : report.words)
    words.emplace_back(w.place.line, w.place.piece, w.address, w.word);
  const std::vector<std::tuple<std::size_t, std::size_t, int, int>> expectedWords{
      {3, 0, 1, 0x0700}, {4, 0, 3, 0x30AA}, {4, 1, 0, 0x30AA}, {5, 0, 2, 0x2805}};
  EXPECT_EQ(words, expectedWords);
}

}  // namespace
}  // namespace pic14
