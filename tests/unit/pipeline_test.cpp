// Every example source through resolve, encode and tohex, compared with the
// listings and HEX kept beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "encode.hpp"
#include "resolve.hpp"
#include "test_files.hpp"
#include "tohex.hpp"

namespace pic14 {
namespace {

// Feeds each stage the output that the stage before it has just produced, not the kept file, so a
// change in an early stage also reaches the later comparisons. The checks are EXPECT, so one
// differing example does not hide the others.
TEST(Pipeline, ExamplesAssembleToTheirKeptOutputs) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PIC14_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".asm") continue;
    ++examples;
    auto kept = [&](const char* extension) {
      return readTestFile(std::filesystem::path(entry.path()).replace_extension(extension));
    };
    const MemoryRun resolved = runInMemory(kResolveProgram, readTestFile(entry.path()));
    const MemoryRun encoded = runInMemory(kEncodeProgram, resolved.out);
    // The name x.lst is what tohex puts before the line number in its messages.
    const MemoryRun hex = runInMemory(kTohexProgram, encoded.out, "x.lst");
    EXPECT_EQ(resolved.out, kept(".res")) << entry.path();
    EXPECT_EQ(encoded.out, kept(".lst")) << entry.path();
    EXPECT_EQ(encoded.status, 0) << entry.path();
    EXPECT_EQ(hex.out, kept(".hex")) << entry.path() << hex.err;
  }
  // With no .asm file found, the loop would compare nothing and still pass.
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace pic14
