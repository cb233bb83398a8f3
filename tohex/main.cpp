// tohex: the command-line program around runTohex.
#include <string>
#include <string_view>
#include <vector>

#include "platform.hpp"
#include "program.hpp"
#include "tohex.hpp"

namespace {
int usageError(std::string_view what, std::string_view value) {
  pic14::FdSink errSink(pic14::platform::kStandardError);
  pic14::TextWriter err(errSink, pic14::LineEnd::Lf);
  err.put("tohex: ").put(what).put(value).put('\n');
  err.put("usage: tohex ").put(pic14::kTohexProgram.operand).put('\n');
  err.flush();
  return pic14::kStatusFailure;
}
}  // namespace

int main(int argc, char** argv) {
  // a usage error is written before the frame sets up the streams
  pic14::platform::prepareStandardStreams();
  // -a FORMAT may stand before or after the listing; the rest goes to the frame
  pic14::TohexOptions chosen;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "-a") {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 == argc) return usageError("-a needs a format: ", pic14::kHexFormatNames);
    const std::string_view name = argv[++i];
    const auto format = pic14::findHexFormat(name);
    if (!format) {
      // built in steps: GCC 12 warns wrongly about "\"" + std::string at -O2
      std::string quoted(1, '"');
      quoted.append(name).push_back('"');
      return usageError("unknown HEX format ", quoted);
    }
    chosen.format = *format;
  }
  rest.push_back(nullptr);
  return pic14::programMain(static_cast<int>(rest.size()) - 1, rest.data(), pic14::kTohexProgram,
                            [&](pic14::ProgramIo& io) { return pic14::runTohex(io, chosen); });
}
