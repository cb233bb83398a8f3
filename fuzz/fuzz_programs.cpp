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

constexpr const pic14::ProgramInfo* kPrograms[] = {
    &pic14::kResolveProgram,
    &pic14::kEncodeProgram,
    &pic14::kSrccheckProgram,
    &pic14::kTohexProgram,
};

const pic14::ProgramInfo& target() {
  for (const pic14::ProgramInfo* program : kPrograms)
    if (program->name == FUZZ_PROGRAM) return *program;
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
  const pic14::ProgramInfo& t = target();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const pic14::MemoryRun run = pic14::runInMemory(t, input, "fuzz");
  if (!pic14::runMayReturn(t, run.status)) __builtin_trap();
  if (t.outputLineEnd == pic14::LineEnd::CrLf && !lineEndsAreCrLf(run.out)) __builtin_trap();
  if (t.name == "encode" && !std::string_view(run.out).ends_with("0 END\r\n")) __builtin_trap();
  if (t.name == "tohex" && run.status == pic14::kStatusFindings && !run.out.empty())
    __builtin_trap();
  return 0;
}
