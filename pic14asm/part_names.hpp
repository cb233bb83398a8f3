// What a person gets from the part's facts without writing a source: the
// part's registers and bits as #DEF lines (--defs), and configuration words
// made from the names people write or explained field by field (--config).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devices.hpp"
#include "text_writer.hpp"

namespace pic14 {

/// The part's registers and bits as #DEF lines, grouped by register, each group
/// under a // remark; W and F first; the names this format cannot take as they
/// stand are left out with a remark saying why.
std::string partDefinitions(const Device& device);

/// What --config answers: the lines to print, or the reason it cannot.
struct ConfigAnswer {
  std::string text;   ///< #CNF lines and remarks, each line ending in '\n'
  std::string error;  ///< empty when text holds the answer
};

/// The #CNF line of each configuration word for choices written as people
/// write them ("HS,WDT_OFF", "_HS_OSC & _WDT_OFF", "FOSC=HS WDTE=OFF", any
/// case), fields not named left erased, each field explained in a remark; or,
/// for one hexadecimal word per configuration word ("3F72"), those words
/// explained field by field.
ConfigAnswer configAnswer(const Device& device, std::string_view choices);

/// One line per field of the configuration word at 2007 (word 0) or 2008
/// (word 1) holding value: "FOSC=HS: oscillator (_FOSC_HS, _HS_OSC)", and a
/// line for bits that are 0 but belong to no field; without a remark mark, so
/// that the listing and --config can each set them out their own way.
std::vector<std::string> explainConfigWord(const Device& device, unsigned word,
                                           std::uint16_t value);

/// Runs --defs (when config is null) or --config for the part: prints the
/// answer on out, or a message on err; returns the exit status (0, or 2 for
/// choices that cannot be made).
int printPartNames(const Device& device, const std::string* config, TextWriter& out,
                   TextWriter& err);

}  // namespace pic14
