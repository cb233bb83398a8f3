// The listing a person reads (-l): each source line with its address and
// word in hex, then the labels, the defined names and the memory used.
#pragma once

#include <string>
#include <string_view>

#include "assembler.hpp"
#include "encode.hpp"

namespace pic14 {

/// NAME.txt for an assembly, with the platform's line ends.
std::string formatListing(const Assembly& assembly, const EncodeReport& report,
                          std::string_view file);

/// "program memory: 12 of 1024 words used (0000-000B)".
std::string describeMemoryUse(const MemoryUse& memory, long programWords);

}  // namespace pic14
