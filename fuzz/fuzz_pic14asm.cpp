// libFuzzer target for the front end: no crash, every message points at a
// line the source has, and a source without errors gets the HEX that the
// four programs give by hand.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assembler.hpp"
#include "encode.hpp"
#include "resolve.hpp"
#include "srccheck.hpp"
#include "tohex.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  pic14::AssembleOptions options;
  // the first byte picks the options, so that every path is reached
  if (size > 0) {
    options.keepGoing = (data[0] & 1) != 0;
    options.warnings.warningsAsErrors = (data[0] & 2) != 0;
    options.listing = (data[0] & 4) != 0;
    const auto devices = pic14::knownDevices();
    options.device = &devices[(data[0] >> 3) % devices.size()];
  }
  const auto assembly = pic14::assemble(source, "fuzz.asm", options);
  const std::uint32_t lines = assembly->resolveReport.lineCount();
  for (const pic14::Diagnostic& d : assembly->diagnostics.all()) {
    if (d.place.line > lines) __builtin_trap();
    for (const auto& note : d.notes)
      if (note.place.line > lines) __builtin_trap();
  }

  bool dropped = false;
  for (const pic14::Statement& s : assembly->resolveReport.statements())
    dropped = dropped || s.kind == pic14::StatementKind::Dropped;
  const pic14::MemoryRun checked = pic14::runInMemory(pic14::kSrccheckProgram, source);
  if (dropped != (checked.status == pic14::kStatusFindings)) __builtin_trap();

  const pic14::MemoryRun resolved = pic14::runInMemory(pic14::kResolveProgram, source);
  if (resolved.out != assembly->resolved) __builtin_trap();
  if (!assembly->hexWritten) return 0;
  // encode's library for the part: CALL and GOTO reach all of its memory
  const pic14::MemoryRun encoded = pic14::runInMemory(
      pic14::kEncodeProgram, resolved.out, "fuzz.res", [&](pic14::ProgramIo& io) {
        pic14::EncodeReport report;
        return pic14::runEncode(io, report, options.device->programWords);
      });
  const pic14::MemoryRun hex = pic14::runInMemory(pic14::kTohexProgram, encoded.out, "fuzz.lst");
  if (hex.status != pic14::kStatusOk || hex.out != assembly->hex) __builtin_trap();
  return 0;
}
