// SPDX-License-Identifier: MIT
// The harness itself: where the scratch files of a run go.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using testing_support::Errors_To;
using testing_support::Input_From;
using testing_support::Output_To;
using testing_support::Run_Program;
using testing_support::Run_Result;

// TMPDIR set for the life of the scope, and then as it was.
class Temporary_Folder_Setting {
 public:
  explicit Temporary_Folder_Setting(const std::string& folder) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the test runs on one thread.
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the test runs on one thread.
    (void)::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~Temporary_Folder_Setting() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the test runs on one thread.
    (void)(had_ ? ::setenv("TMPDIR", old_.c_str(), 1) : ::unsetenv("TMPDIR"));
  }
  Temporary_Folder_Setting(const Temporary_Folder_Setting&) = delete;
  Temporary_Folder_Setting& operator=(const Temporary_Folder_Setting&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

// Every scratch file of a run (the input file, the files that take standard
// output and standard error) is made under TMPDIR when that is set, and none
// is left there after the run: a 5 GiB sparse input would otherwise land in
// /tmp whatever the user said. The test's own folder is made in the scratch
// folder that the test was given, and then set as TMPDIR.
TEST(Harness, MakesItsScratchFilesUnderTMPDIR) {
  std::string folder = testing_support::Scratch_Folder() + "/sortlist-harness-XXXXXX";
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the test runs on one thread.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr) << folder << ": " << std::strerror(errno);
  Run_Result result;
  {
    const Temporary_Folder_Setting setting(folder);
    result = Run_Program({.input = "1\n",
                          .input_from = Input_From::Regular_File,
                          .output_to = Output_To::Regular_File,
                          .errors_to = Errors_To::Regular_File},
                         {"readlink", "/proc/self/fd/0", "/proc/self/fd/1", "/proc/self/fd/2"});
  }
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  std::istringstream lines(result.output);
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  EXPECT_EQ(names.size(), 3U) << result.output;
  for (const auto& name : names) {
    EXPECT_TRUE(name.starts_with(folder + "/")) << name << " is not under TMPDIR, " << folder;
  }
  const bool removed = ::rmdir(folder.c_str()) == 0;
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the test runs on one thread.
  const std::string reason = removed ? "" : std::strerror(errno);
  EXPECT_TRUE(removed) << folder << " is not empty after the run: " << reason;
}

}  // namespace
