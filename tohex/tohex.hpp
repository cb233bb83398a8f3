// Converts a binary listing into Intel HEX (INHX32 or INHX8M) for programmers
// and simulators, refusing any listing that would not give a true device image.
#pragma once

#include <optional>
#include <string_view>

#include "program.hpp"

namespace pic14 {

/// Highest program-word address of a mid-range device.
inline constexpr long kLastWordAddress = 8191;

/// The two Intel HEX forms that mid-range programmers read.
enum class HexFormat : unsigned char {
  Inhx32,  ///< an extended linear address record first, then the data
  Inhx8m,  ///< the same data records without the extended address record
};

/// The format names that -a takes, for usage messages.
inline constexpr std::string_view kHexFormatNames = "inhx8m|inhx32";

/// The format named by "inhx8m" or "inhx32" (either case), or nothing.
std::optional<HexFormat> findHexFormat(std::string_view name);

/// What a caller chooses about one run of tohex.
struct TohexOptions {
  HexFormat format = HexFormat::Inhx32;  ///< the form of the HEX written
};

/// Reads the binary listing from io.input; writes the HEX in the format of
/// options to io.out, or, when any line is refused, one message per fault to
/// io.err and no HEX. Returns 1 when the listing was refused.
int runTohex(ProgramIo& io, const TohexOptions& options);

/// runTohex with the default options: INHX32.
int runTohex(ProgramIo& io);

}  // namespace pic14
