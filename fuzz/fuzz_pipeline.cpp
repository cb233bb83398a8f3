// libFuzzer target for the two passes together: for any source, encode
// reads resolve's listing, and every instruction line of that listing gives
// exactly one listing line of the binary listing, in order, with its address.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "encode.hpp"
#include "line_reader.hpp"
#include "program.hpp"
#include "resolve.hpp"
#include "text.hpp"

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) __builtin_trap();  // a line without its line end
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

bool startsAddress(std::string_view line) {
  return !line.empty() && (line[0] == '-' || (line[0] >= '0' && line[0] <= '9'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const pic14::MemoryRun resolved = pic14::runInMemory(pic14::kResolveProgram, source);
  const pic14::MemoryRun encoded = pic14::runInMemory(pic14::kEncodeProgram, resolved.out);
  if (resolved.status != 0 || !pic14::runMayReturn(pic14::kEncodeProgram, encoded.status))
    __builtin_trap();

  std::vector<std::int16_t> expected;
  bool allLinesFit = true;
  for (std::string_view line : linesOf(resolved.out)) {
    // a longer line is read in pieces by design; nothing is promised for it
    if (line.size() + 1 > pic14::kMaxPiece) {
      allLinesFit = false;
      continue;
    }
    if (line.front() != '#') expected.push_back(pic14::parseDecimal16(line).value);
  }
  std::vector<std::int16_t> listed;
  const auto out = linesOf(encoded.out);
  if (out.empty() || out.back() != "0 END") __builtin_trap();
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    if (startsAddress(out[i])) listed.push_back(pic14::parseDecimal16(out[i]).value);

  if (allLinesFit) {
    if (listed != expected) __builtin_trap();
  } else {
    // the lines that fit still come out, in order, among the others
    std::size_t at = 0;
    for (std::int16_t address : listed)
      if (at < expected.size() && expected[at] == address) ++at;
    if (at != expected.size()) __builtin_trap();
  }
  return 0;
}
