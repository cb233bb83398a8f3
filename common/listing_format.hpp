// The fixed lines of the binary listing: the six operand diagnostics, as
// encode prints them and tohex recognises them, and the closing line.
#pragma once

#include <array>
#include <string_view>

namespace pic14 {

inline constexpr std::string_view kDirectionError = "d_code error --------------------------!!!\n";
inline constexpr std::string_view kBitNumberError = "b_code error -------------------------!!!\n";
inline constexpr std::string_view kRegisterError = "fc_code error ------------------------!!!\n";
inline constexpr std::string_view kLiteralError = "ks_code error ------------------------!!!\n";
inline constexpr std::string_view kAddressError = "kl_code error -----------------------!!!\n";
inline constexpr std::string_view kHexDigitError = "dej error -----------------------------!!!\n";

/// Every diagnostic line, for readers of the binary listing.
inline constexpr std::array<std::string_view, 6> kDiagnosticLines{
    kDirectionError, kBitNumberError, kRegisterError, kLiteralError, kAddressError, kHexDigitError};

/// True when line, without its line end, is one of the diagnostic lines.
constexpr bool isDiagnosticLine(std::string_view line) {
  for (const std::string_view d : kDiagnosticLines)
    if (d.substr(0, d.size() - 1) == line) return true;
  return false;
}

/// The closing line of every binary listing.
inline constexpr std::string_view kEndLine = "0 END\n";

}  // namespace pic14
