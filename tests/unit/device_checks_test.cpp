// The device checks: where the bank and page warnings fall, and where they
// must not; the words of CALL and GOTO across pages; #CNF and #DAT per part.
#include "device_checks.hpp"

#include <gtest/gtest.h>

#include "assembler.hpp"
#include "resolve.hpp"

namespace pic14 {
namespace {

// The findings of checkDevice alone, as "LINE:COL" each, warnings and errors
// marked W and E, in line order.
std::string findings(std::string_view deviceName, const std::string& source) {
  const Device* device = findDevice(deviceName);
  if (device == nullptr) return "no such device";
  ResolveReport resolved;
  runInMemory(kResolveProgram, source, "x.asm",
              [&](ProgramIo& io) { return runResolve(io, resolved); });
  const EncodeReport encoded;
  const CheckInput input{resolved, encoded, *device};
  Diagnostics diagnostics;
  checkDevice(input, diagnostics);
  diagnostics.sort();
  std::string out;
  for (const Diagnostic& d : diagnostics.all()) {
    if (!out.empty()) out += ' ';
    out += d.severity == Severity::Error ? 'E' : 'W';
    out += std::to_string(d.place.line) + ":" + std::to_string(d.place.column);
  }
  return out;
}

struct Row {
  std::string_view guards;
  std::string_view device;
  std::string source;  // #CNF 2007 is added in front, so line 1 is that
  std::string_view expected;
};

void expectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    EXPECT_EQ(findings(r.device, "#CNF 2007 3FF1\n" + r.source), r.expected) << r.guards;
}

TEST(DeviceChecks, BankWarningsOnlyWhereTheKnownBankIsWrong) {
  expectRows({
      {"reset selects bank 0", "16F84A", "\tMOVWF 86\n", "W2:8"},
      {"#ORG 0 before the first instruction is the reset vector", "16F84A",
       "#ORG 5\n#ORG 0\n\tMOVWF 86\n", "W4:8"},
      {"an #ORG elsewhere leaves RP0 unknown", "16F84A", "#ORG 5\n\tMOVWF 86\n", ""},
      {"a label at reset may be jumped to", "16F84A", "#LBL START\n\tMOVWF 86\n", ""},
      {"a skipped GOTO falls through with RP0 as it was", "16F84A",
       "\tBTFSC 05 0\n\tGOTO 0\n\tMOVWF 86\n", "W4:8"},
      {"after an unskipped GOTO only a jump arrives", "16F84A", "\tGOTO 0\n\tMOVWF 86\n", ""},
      {"a skipped BSF that sets what RP0 already is keeps it known", "16F84A",
       "\tBSF 03 5\n\tBTFSS 85 0\n\tBSF 03 5\n\tMOVWF 06\n", "W5:8"},
      {"a skipped BSF that changes RP0 leaves it unknown", "16F84A",
       "\tBTFSS 05 0\n\tBSF 03 5\n\tMOVWF 06\n\tMOVWF 86\n", ""},
      {"a write to PCL is a computed jump", "16F84A", "\tADDWF 02 1\n\tMOVWF 86\n", ""},
      {"ADDWF to W writes no PCL", "16F84A", "\tADDWF 02 0\n\tMOVWF 86\n", "W3:8"},
      {"MOVF 03 1 writes STATUS", "16F84A", "\tMOVF 03 1\n\tMOVWF 86\n", ""},
      {"BSF of another STATUS bit keeps RP0", "16F84A", "\tBSF 03 6\n\tMOVWF 86\n", "W3:8"},
      {"83 is STATUS too", "16F84A", "\tBSF 83 5\n\tMOVWF 06\n", "W3:8"},
      {"a bit number encode refuses leaves RP0 unknown", "16F84A", "\tBSF 03 9\n\tMOVWF 86\n", ""},
      {"names replaced before the check", "16F84A",
       "#DEF STATUS 03\n#DEF RP0 5\n#DEF TRISA 85\n\tBSF STATUS RP0\n\tMOVWF TRISA\n", ""},
      {"a carried register operand is placed at the mnemonic", "16F84A",
       "\tBSF 03 5\n\tBTFSS 06 0\n\tMOVWF\n", "W3:8 W4:2"},
      {"general RAM of the 12F629 is the same in both banks", "12F629", "\tMOVWF A0\n\tMOVWF 60\n",
       "W3:8"},
      {"CLRF 03 selects bank 0", "16F877A", "\tBSF 03 5\n\tCLRF 03\n\tMOVWF 86\n", "W4:8"},
      {"RP1 is left to the programmer", "16F877A", "\tBSF 03 6\n\tMOVWF 0D\n\tMOVWF 8C\n", "W4:8"},
      {"08 of the 16F882 is missing, 108 is not", "16F882", "\tMOVWF 08\n", ""},
      {"a register in neither bank pair warns in any bank", "16F627A", "\tGOTO 0\n\tMOVWF 07\n",
       "W3:8"},
  });
}

TEST(DeviceChecks, PageWarningsWherePclathMayNotSelectTheTarget) {
  expectRows({
      {"a 2K part has one page", "16F628A", "\tCALL 2000\n", ""},
      {"page 1 from page 0", "16F877A", "\tCALL 2100\n", "W2:7"},
      {"PCLATH set first", "16F877A", "\tBSF 0A 3\n\tCALL 2100\n", ""},
      {"PCLATH set for another page", "16F877A", "\tBSF 0A 4\n\tCALL 2100\n", "W3:7"},
      {"a same-page GOTO with PCLATH on another page", "16F877A", "\tBSF 0A 3\n\tGOTO 5\n", "W3:7"},
      {"two pages: bit 4 does not count", "16F648A", "\tBSF 0A 4\n\tBSF 0A 3\n\tCALL 2100\n", ""},
      {"after CALL PCLATH is presumed to be this page", "16F877A",
       "\tBSF 0A 3\n\tCALL 2100\n\tGOTO 5\n", ""},
      {"a target outside the part is an error elsewhere", "16F877A", "\tCALL 9000\n", ""},
      {"an instruction outside the part is an error elsewhere", "16F648A", "#ORG 5000\n\tGOTO 0\n",
       ""},
      {"code in page 3 calling page 0", "16F877A", "#ORG 7000\n\tCALL 0\n", "W3:7"},
  });
}

TEST(DeviceChecks, ConfigurationWordsAndEepromPerPart) {
  struct ConfigRow {
    std::string_view guards;
    std::string_view device;
    std::string source;
    std::string_view expected;
  };
  const ConfigRow rows[] = {
      {"2008 on a part with two words", "16F88", "#CNF 2007 3F72\n#CNF 2008 3FFF\n", ""},
      {"2008 on a part with one", "16F877A", "#CNF 2007 3F72\n#CNF 2008 3FFF\n", "E2:6"},
      {"EEPROM to the last byte", "16F84A", "#CNF 2007 3FF1\n#DAT 3F FF\n#dat 3e a\n", ""},
      {"EEPROM past the last byte", "16F84A", "#CNF 2007 3FF1\n#DAT 40 FF\n", "E2:6"},
      {"256 bytes on the 16F877A", "16F877A", "#CNF 2007 3FF1\n#DAT FF 00\n#DAT 0FF 1\n", "E3:6"},
      {"ID locations and lower-case words", "16F84A", "#CNF 2007 3ff1\n#cnf 2000 f\n", ""},
      {"no #CNF 2007: at the first instruction", "16F84A", "#CNF 2000 1\n\tNOP\n", "W2:2"},
      {"no #CNF 2007 and nothing to run", "16F84A", "#CNF 2000 1\n", ""},
      {"a malformed 2007 word still is a #CNF 2007", "16F84A", "#CNF 2007 4000\n\tNOP\n", "E1:11"},
      {"a word taken over from an earlier line", "16F84A", "#CNF 2007 3FF1\n#CNF 2000\n", ""},
      {"a mnemonic as first word is reported elsewhere", "16F84A", "#CNF 2007 3FF1\n#CNF MOVLW 3\n",
       ""},
  };
  for (const ConfigRow& r : rows) EXPECT_EQ(findings(r.device, r.source), r.expected) << r.guards;
}

TEST(DeviceChecks, CallAcrossPagesKeepsTheTargetsLowBits) {
  AssembleOptions options;
  options.device = findDevice("16F877A");
  const auto assembly = assemble(
      "#CNF 2007 3F72\n\tGOTO 1500\n\tCALL SUB\n#ORG 2100\n#LBL SUB\n\tRETURN\n", "x.asm", options);
  ASSERT_EQ(assembly->diagnostics.all().size(), 1u);
  const Diagnostic& d = assembly->diagnostics.all()[0];
  EXPECT_EQ(d.severity, Severity::Warning);
  EXPECT_EQ(d.place.line, 3u);
  EXPECT_EQ(d.text,
            "CALL SUB: SUB (address 2100) is in page 1, this CALL in page 0; set PCLATH bits 4:3 "
            "to 01 first (BSF 0A 3)");
  // GOTO 1500 is 2800 + 1500 (05DC); CALL 2100 takes 2100 & 7FF = 0034
  EXPECT_EQ(assembly->binary,
            "#CNF 2007 3F72\r\n0 10110111011100\r\n1 10000000110100\r\n2100 00000000001000\r\n"
            "0 END\r\n");
  EXPECT_TRUE(assembly->hexWritten);
}

}  // namespace
}  // namespace pic14
