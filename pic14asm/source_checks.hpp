// The checks of a source, on its own lines: dropped lines, operands as
// encode judged them, labels and names, addresses, and what the format
// accepts but a person most likely did not mean.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "devices.hpp"
#include "encode.hpp"
#include "messages.hpp"
#include "source_model.hpp"

namespace pic14 {

/// What the checks read: the source, resolve's and encode's view of it.
struct CheckInput {
  const SourceModel& model;
  std::vector<std::string_view> resolvedLines;  ///< the resolved listing, line ends cut
  const EncodeReport& encoded;
  const Device& device;
  bool keepGoing = false;     ///< dropped lines are warnings
  bool linesDropped = false;  ///< srccheck found lines that resolve drops
};

/// Adds every finding about the source to diagnostics, in any order.
void checkSource(const CheckInput& input, Diagnostics& diagnostics);

/// The // nowarn remarks of the source by line; a name after nowarn that
/// is near a warning's name but none is warned about.
std::unordered_map<std::uint32_t, Silence> readSilences(const SourceModel& model,
                                                        Diagnostics& diagnostics);

/// The line of the resolved listing that holds the first instruction.
std::size_t firstInstructionLine(const SourceModel& model);

/// The fields of an instruction line of the resolved listing: address,
/// mnemonic, operand 1, operand 2 (empty where the line has fewer).
std::array<std::string_view, 4> resolvedFields(std::string_view line);

/// The lines of a listing whose lines end in CR LF.
std::vector<std::string_view> splitCrLfLines(std::string_view text);

}  // namespace pic14
