// --defs and --config: the #DEF block of a part, configuration words from the
// ways people write their choices, the refusals, and a word explained.
#include "part_names.hpp"

#include <gtest/gtest.h>

#include <set>

namespace pic14 {
namespace {

// An unknown name fails the test here, and the default device stands in so that the caller still
// gets a valid reference.
const Device& part(std::string_view name) {
  const Device* device = findDevice(name);
  EXPECT_NE(device, nullptr) << name;
  return device != nullptr ? *device : defaultDevice();
}

// The #CNF lines of an answer, without the remarks.
std::string cnfLines(const ConfigAnswer& answer) {
  std::string lines;
  // Each round moves from one line's start to just past its newline, so the text has to end in a
  // newline.
  for (std::size_t at = 0; at < answer.text.size();) {
    const std::size_t end = answer.text.find('\n', at);
    const std::string line = answer.text.substr(at, end - at);
    if (line.starts_with("#CNF")) lines += line + "\n";
    at = end + 1;
  }
  return lines;
}

TEST(PartNames, ConfigurationWordsFromChoicesAsPeopleWriteThem) {
  struct Row {
    std::string_view device;
    std::string_view choices;
    std::string_view lines;
  };
  // Choices clear or keep bits of an erased word, 3FFF on the 16F877A. HS gives 3FFE, WDT_OFF
  // clears bit 2 for 3FFA, and PWRTE_ON and LVP_OFF clear bits 3 and 7 for 3F72. Separators,
  // letter case and the spelling of a choice make no difference to the word.
  const Row rows[] = {
      {"16F877A", "HS,WDT_OFF,PWRTE_ON,LVP_OFF", "#CNF 2007 3F72\n"},
      {"16F877A", "_HS_OSC & _WDT_OFF & _PWRTE_ON & _LVP_OFF", "#CNF 2007 3F72\n"},
      {"16F877A", "FOSC=HS WDTE=OFF PWRTE=ON LVP=OFF", "#CNF 2007 3F72\n"},
      {"16F877A", "fosc = hs, wdte=off", "#CNF 2007 3FFA\n"},
      {"16F877A", "_hs_osc&_wdt_off", "#CNF 2007 3FFA\n"},
      {"16F877A", "HS _HS_OSC FOSC=HS", "#CNF 2007 3FFE\n"},  // one value, three spellings
      {"16F877A", "CP=ALL", "#CNF 2007 1FFF\n"},              // the second name of CP's ON
      {"16F84A", "XT WDT_OFF PWRTE_ON CP_OFF", "#CNF 2007 3FF1\n"},
      // the 16C84's power-up timer is on with its bit set
      {"16C84", "PWRTE_ON", "#CNF 2007 3FFF\n"},
      {"16C84", "PWRTE_OFF RC", "#CNF 2007 3FF7\n"},
      {"16F873", "CP=HALF", "#CNF 2007 1FDF\n"},
      // two words; the fields not named keep their erased bits
      {"16F887", "INTRC_OSC_NOCLKOUT WDT_OFF LVP_OFF BOR21V", "#CNF 2007 2FF4\n#CNF 2008 3EFF\n"},
      {"16F887", "EC", "#CNF 2007 3FFB\n#CNF 2008 3FFF\n"},  // a choice before a word
      // words given are explained as they are
      {"16F877A", "3f72", "#CNF 2007 3F72\n"},
      {"16F88", "2F50, 3FFC", "#CNF 2007 2F50\n#CNF 2008 3FFC\n"},
  };
  for (const Row& r : rows) {
    const ConfigAnswer answer = configAnswer(part(r.device), r.choices);
    EXPECT_EQ(answer.error, "") << r.device << " " << r.choices;
    EXPECT_EQ(cnfLines(answer), r.lines) << r.device << " " << r.choices;
  }
}

TEST(PartNames, ChoicesThatCannotBeMadeListTheValues) {
  struct Row {
    std::string_view device;
    std::string_view choices;
    std::string_view firstLine;
  };
  // Repeating one value is accepted in the test above, but two values for one field are refused,
  // and the message quotes both as typed. A bare OFF is refused because it fits eight fields of
  // the 16F877A, while a bare HS names its field by itself. Spaces around the equals sign are
  // dropped before quoting, so "= HS" is reported as "=HS".
  const Row rows[] = {
      {"16F877A", "HS XT", "FOSC chosen twice, HS and XT; it takes LP, XT, HS, EXTRC"},
      {"16F877A", "_HS_OSC & FOSC=LP",
       "FOSC chosen twice, _HS_OSC and FOSC=LP; it takes LP, XT, "
       "HS, EXTRC"},
      {"16F877A", "FOSC=RC", "FOSC has no value RC; it takes LP, XT, HS, EXTRC"},
      {"16F877A", "MCLRE=OFF", "the 16F877A has no configuration field MCLRE; its fields:"},
      {"16F877A", "_MCLRE_OFF", "no configuration choice _MCLRE_OFF on the 16F877A; its fields:"},
      {"16F877A", "OFF", "OFF is a value of 8 fields; write FIELD=OFF; its fields:"},
      {"16F877A", "FOSC=", "FOSC=: write FIELD=VALUE, such as FOSC=HS; the 16F877A's fields:"},
      {"16F877A", "= HS", "=HS: write FIELD=VALUE, such as FOSC=HS; the 16F877A's fields:"},
      {"16F84A", "3FF1 3FFF", "no configuration choice 3FF1 on the 16F84A; its fields:"},
      {"16F84A", " , ",
       "--config needs choices such as HS,WDT_OFF or a word such as 3FF1; the "
       "16F84A's fields:"},
  };
  for (const Row& r : rows) {
    const ConfigAnswer answer = configAnswer(part(r.device), r.choices);
    EXPECT_EQ(answer.text, "") << r.choices;
    // Only the first line is compared, as the list of fields may follow it. Where the message has
    // no newline, find gives npos and substr takes all of it.
    EXPECT_EQ(answer.error.substr(0, answer.error.find('\n')), r.firstLine) << r.choices;
  }
  // the list of fields names each with its values
  const ConfigAnswer unknown = configAnswer(part("16F84A"), "XYZ");
  // Here the whole message is compared, including the order of fields and values and the absence
  // of a newline at the end.
  EXPECT_EQ(unknown.error,
            "no configuration choice XYZ on the 16F84A; its fields:\n"
            "  FOSC (oscillator): LP, XT, HS, EXTRC\n"
            "  WDTE (watchdog timer): OFF, ON\n"
            "  PWRTE (power-up timer): ON, OFF\n"
            "  CP (program memory code protection): ON, OFF");
}

// Whatever the bytes, an answer or a reason, and an answer only of #CNF lines
// and remarks.
TEST(PartNames, AnyChoicesGetAnAnswerOrAReason) {
  // The pieces are joined with nothing between them, so they also form broken words and stray
  // separators. The NUL needs its length given, since a view made from the bare literal would be
  // empty.
  const std::string_view pieces[] = {
      "HS",      "_HS_OSC", "FOSC", "=", ",",    "&",  " ",
      "WDT_OFF", "3F",      "FF",   "x", "\xff", "\t", "ON",
      "OFF",     "CP",      "EC",   "0", "==",   "_",  std::string_view("\0", 1)};
  // A fixed seed makes each run try the same choices, so a failure can be repeated.
  std::uint32_t state = 18;
  for (int round = 0; round < 3000; ++round) {
    std::string choices;
    // Between 0 and 8 pieces are joined; every ninth round, starting with the first, tries empty
    // choices.
    for (int n = 0; n < round % 9; ++n) {
      // The product wraps modulo 2 to the 32nd, which is well defined for unsigned numbers. The
      // index comes from the upper half because the low bits of such a generator repeat after
      // short periods.
      state = state * 1664525u + 1013904223u;
      choices += pieces[(state >> 16) % std::size(pieces)];
    }
    const Device& d = knownDevices()[static_cast<std::size_t>(round) % knownDevices().size()];
    const ConfigAnswer answer = configAnswer(d, choices);
    // Comparing the two empty() results for inequality demands exactly one of text and error: both
    // filled fails just as both empty does.
    ASSERT_NE(answer.text.empty(), answer.error.empty()) << d.name << " [" << choices << "]";
    for (std::size_t at = 0; at < answer.text.size();) {
      const std::size_t end = answer.text.find('\n', at);
      // This must stop the test before end is used: npos + 1 wraps to 0, and the loop would start
      // over without end.
      ASSERT_NE(end, std::string::npos);
      const std::string_view line(answer.text.data() + at, end - at);
      EXPECT_TRUE(line.starts_with("#CNF 200") || line.starts_with("// ")) << line;
      at = end + 1;
    }
  }
}

TEST(PartNames, AWordExplainedFieldByField) {
  // 3F42 is 3F72 with bits 5 and 4 cleared. Its low byte is 0100 0010: bits 1:0 are 10 for HS, the
  // zeros in bits 2, 3 and 7 mean watchdog off, power-up timer on and low-voltage programming off,
  // and the one in bit 6 means brown-out reset on. The cleared bits 5:4 belong to no field and get
  // the last line.
  const std::vector<std::string> expected = {
      "FOSC=HS: oscillator (_FOSC_HS, _HS_OSC)",
      "WDTE=OFF: watchdog timer (_WDTE_OFF, _WDT_OFF)",
      "PWRTE=ON: power-up timer (_PWRTE_ON)",
      "BOREN=ON: brown-out reset (_BOREN_ON, _BODEN_ON)",
      "LVP=OFF: low-voltage programming (_LVP_OFF)",
      "CPD=OFF: data EEPROM code protection (_CPD_OFF)",
      "WRT=OFF: program memory write protection (_WRT_OFF)",
      "DEBUG=OFF: in-circuit debugger (_DEBUG_OFF)",
      "CP=OFF: program memory code protection (_CP_OFF)",
      "bits 5:4: 0, in no field (an erased word has 1 there)",
  };
  // The middle argument picks the configuration word, counted from 0.
  EXPECT_EQ(explainConfigWord(part("16F877A"), 0, 0x3F42), expected);
  // bits that are none of a field's values
  const auto cp = explainConfigWord(part("16F873"), 0, 0x3FDF);
  // HALF, written as 1FDF above, has 01 in both bit pairs of CP. 3FDF has 11 in bits 13:12 but 01
  // in bits 5:4, a mix that matches no value, so the field shows a question mark.
  EXPECT_NE(std::find(cp.begin(), cp.end(),
                      "CP=?: program memory code protection, bits 13:12, 5:4 hold none of its "
                      "values (ALL, HALF, UPPER_256, OFF)"),
            cp.end());
  // the second word has its own fields
  EXPECT_EQ(explainConfigWord(part("16F88"), 1, 0x3FFC),
            (std::vector<std::string>{"FCMEN=OFF: fail-safe clock monitor (_FCMEN_OFF)",
                                      "IESO=OFF: internal/external oscillator switchover "
                                      "(_IESO_OFF)"}));
}

TEST(PartNames, DefinitionsGiveEachNameOnceWithItsValue) {
  for (const Device& d : knownDevices()) {
    const std::string block = partDefinitions(d);
    EXPECT_TRUE(block.find("\n#DEF W 0\n#DEF F 1\n") != std::string::npos) << d.name;
    std::set<std::string> names;
    // The step of one past each hit keeps the search from finding the same definition again. The
    // name starts five characters on, after "#DEF " with its space, and runs to the next space.
    for (std::size_t at = 0; (at = block.find("#DEF ", at)) != std::string::npos; ++at) {
      const std::size_t end = block.find(' ', at + 5);
      const std::string name = block.substr(at + 5, end - at - 5);
      // insert reports false in second when the name is already in the set, which is how a name
      // defined twice shows up.
      EXPECT_TRUE(names.insert(name).second) << d.name << " " << name;
      EXPECT_LE(name.size(), 15u) << d.name << " " << name;
    }
  }
  const std::string block = partDefinitions(part("16F877A"));
  // A definition keeps the low eight bits of the register's first address: 10C becomes 0C, while
  // 86 stays 86. The bank is given only in the remark above it. For a bit such as RP0 the value is
  // its number within the register.
  for (std::string_view line : {
           "// TRISB at 86 and 186 (banks 1, 3): port B direction (1 input, 0 output)\n#DEF TRISB "
           "86\n",
           "// EEDATA at 10C (bank 2): EEPROM data\n#DEF EEDATA 0C\n",
           "#DEF RP0 5\n",
           "// DC (bit 1 of STATUS) left out: it is also the hexadecimal number DC, which it "
           "would replace; write 1\n",
       })
    EXPECT_NE(block.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace pic14
