// The checks that need the part: CALL and GOTO across program memory pages,
// register operands against the bank that RP0 selects, and the configuration
// words, ID locations and EEPROM data of #CNF and #DAT.
#pragma once

#include "messages.hpp"
#include "source_checks.hpp"

namespace pic14 {

/// Adds every finding that depends on input.device to diagnostics, in any order.
void checkDevice(const CheckInput& input, Diagnostics& diagnostics);

}  // namespace pic14
