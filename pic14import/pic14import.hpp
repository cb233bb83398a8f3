// pic14import: the command that brings an MPASM/gpasm source into this
// format, its options and the files it reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer.hpp"

namespace pic14 {

/// Finds an include as a source written on Windows names it: backslashes
/// for slashes and letters in any case, beside the including file first,
/// then in each folder, in order.
std::optional<FoundFile> findInclude(std::string_view written, std::string_view includer,
                                     const std::vector<std::string>& folders);

/// The command: options, reading the source, writing the new one.
/// Returns 0 done, 1 what cannot be imported, 2 usage or a file that cannot
/// be read or written.
int runPic14import(int argc, char** argv);

}  // namespace pic14
