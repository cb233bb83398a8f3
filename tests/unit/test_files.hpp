// Reading the files of the repository that tests compare against.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pic14 {

/// The bytes of a file, exactly as stored; empty when it cannot be read.
inline std::string readTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace pic14
