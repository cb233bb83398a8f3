// The checks of a source, on its own lines: dropped lines, operands as
// encode judged them, labels and names, addresses, and what the format
// accepts but a person most likely did not mean.
#pragma once

#include <string_view>
#include <vector>

#include "encode.hpp"
#include "messages.hpp"
#include "source_model.hpp"

namespace pic14 {

/// What the checks read: the source, resolve's and encode's view of it.
struct CheckInput {
  const SourceModel& model;
  std::vector<std::string_view> resolvedLines;  ///< the resolved listing, line ends cut
  const EncodeReport& encoded;
  bool keepGoing = false;       ///< dropped lines are warnings
  long programWords = 1024;     ///< program memory of the device
  std::string_view deviceName;  ///< for messages, "16F84A"
};

/// Adds every finding about the source to diagnostics, in any order.
void checkSource(const CheckInput& input, Diagnostics& diagnostics);

/// The lines of a listing whose lines end in CR LF.
std::vector<std::string_view> splitCrLfLines(std::string_view text);

}  // namespace pic14
