// SPDX-License-Identifier: MIT
// Runs the check of the fuzzer on every file named, or in a directory named,
// as an ordinary test: through a memory stream and a stream that cannot
// seek, each flagged a regular file and not, and through a regular file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "get_check.hpp"

namespace {

// The whole file; false when it cannot be read.
bool Read_File(const std::filesystem::path& path, std::string& contents) {
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) return false;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;)
    contents.append(block, n);
  const bool read = !std::ferror(stream);
  // A stream that was only read loses nothing when its close fails.
  (void)std::fclose(stream);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (inputs.empty()) {
    (void)std::fprintf(stderr, "usage: %s (corpus directory | input file)...; no input found\n",
                       argv[0]);
    return 1;
  }
  for (const auto& path : inputs) {
    std::string input;
    if (!Read_File(path, input)) {
      std::perror(path.c_str());
      return 1;
    }
    fuzz::Check_Get_In_Memory(input, false);
    fuzz::Check_Get_In_Memory(input, true);
    fuzz::Check_Get_Unseekable(input, false);
    fuzz::Check_Get_Unseekable(input, true);
    fuzz::Check_Get_In_File(input);
  }
  std::printf("%zu inputs read alike by Get and the reference reader\n", inputs.size());
  return 0;
}
