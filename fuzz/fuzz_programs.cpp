// libFuzzer target for one program's run function, chosen at build time:
// any input must leave the program with a defined status and well-formed
// output, under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encode.hpp"
#include "program.hpp"
#include "resolve.hpp"
#include "srccheck.hpp"
#include "tohex.hpp"

namespace {

struct Target {
  std::string_view name;
  pic14::RunFunction run;
  pic14::LineEnd lineEnd;
};

constexpr Target kTargets[] = {
    {"resolve", pic14::runResolve, pic14::LineEnd::CrLf},
    {"encode", pic14::runEncode, pic14::LineEnd::CrLf},
    {"srccheck", pic14::runSrccheck, pic14::LineEnd::CrLf},
    {"tohex", pic14::runTohex, pic14::LineEnd::Lf},
};

const Target& target() {
  for (const Target& t : kTargets)
    if (t.name == FUZZ_PROGRAM) return t;
  __builtin_trap();
}

// Every line that a CR LF program writes ends in CR LF, and a CR stands
// nowhere else.
bool lineEndsAreCrLf(std::string_view out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\n' && (i == 0 || out[i - 1] != '\r')) return false;
    if (out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n')) return false;
  }
  return out.empty() || out.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Target& t = target();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const pic14::MemoryRun run = pic14::runInMemory(t.run, input, "fuzz", t.lineEnd);
  if (run.status != pic14::kStatusOk && run.status != pic14::kStatusFindings) __builtin_trap();
  if (t.lineEnd == pic14::LineEnd::CrLf && !lineEndsAreCrLf(run.out)) __builtin_trap();
  if (t.name == "encode" && !std::string_view(run.out).ends_with("0 END\r\n")) __builtin_trap();
  if (t.name == "tohex" && run.status == pic14::kStatusFindings && !run.out.empty())
    __builtin_trap();
  return 0;
}
