// SPDX-License-Identifier: MIT
// Runs the built program as a user would, with its standard streams
// arranged by the test, and captures what it writes and how it ends.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace testing_support {

// Empty_Non_Blocking_Pipe: a pipe in non-blocking mode whose writer the test
// holds open, writing nothing, until the program has ended.
enum class Input_From { Pipe, Regular_File, Closed, Directory, Empty_Non_Blocking_Pipe };
enum class Output_To { Pipe, Dev_Full, Closed, Gone_Reader, Regular_File };
enum class Errors_To { Pipe, Closed, Standard_Output, Regular_File };

struct Run_Options {
  std::string input{};
  Input_From input_from = Input_From::Pipe;
  Output_To output_to = Output_To::Pipe;
  Errors_To errors_to = Errors_To::Pipe;
  std::vector<std::string> environment{};  // NAME=value, added to the test's own
  long file_size_limit = -1;               // bytes the program may write to a file; -1: no limit
  // From a regular file: the input stands this far into the file, behind a
  // hole that takes no disk space, and standard input is opened at it.
  off_t input_offset = 0;
};

struct Run_Result {
  std::string output;    // standard output (a pipe's or a file's), with standard error when joined
  std::string errors;    // standard error, a pipe's or a file's
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
};

// The program named by `argv[0]` (looked up on PATH when it has no slash),
// or the program under test when `argv` is empty. It runs as the leader of a
// process group of its own; one that has not ended by Run_Deadline() is
// killed with that group (a shell with the commands it started), and the
// test fails saying so. A run in which the runner (SORTLIST_RUNNER) failed to
// start the program is made again, up to three times in all.
Run_Result Run_Program(const Run_Options& options, std::vector<std::string> argv = {});

// How long one run of a program may take, a wait in a conversation as well:
// SORTLIST_RUN_DEADLINE seconds when set, else 5 seconds, or 15 seconds for
// a program started through a runner (wine, qemu-user). A run takes up to a
// second in the sanitize build and under wine on a loaded 2-core machine, so
// that only a program that hangs or spins meets the deadline.
std::chrono::seconds Run_Deadline();

// Where the scratch files of a run go (the input file, and the files that
// take standard output and standard error): TMPDIR when it is set and not
// empty, as a user who points TMPDIR elsewhere asks of every program, else
// /tmp.
std::string Scratch_Folder();

// A temporary regular file in the scratch folder holding `contents` at
// `offset`, behind a hole of that many bytes (none by default); its name.
// One that cannot be made or filled ends the test with its name and the
// system's reason. The caller removes it.
std::string Temporary_File(std::string_view contents, off_t offset = 0);

// The program under test: SORTLIST_PROGRAM, else the one this test was built
// beside; the build of it whose heap holds SORTLIST_TEST_NODES nodes:
// SORTLIST_LIMITED_HEAP_PROGRAM, else the one built beside; and the build of
// it with its own node allocation over an allocator that yields only
// SORTLIST_TEST_NODES blocks: SORTLIST_LIMITED_ALLOCATOR_PROGRAM, else the
// one built beside.
std::string Program_Under_Test();
std::string Limited_Heap_Program();
std::string Limited_Allocator_Program();

// The command that starts `program`: behind the words of SORTLIST_RUNNER
// when that is set (`wine` for a Windows program).
std::vector<std::string> Command(const std::string& program);

// Whether the program under test is a Windows program (SORTLIST_PLATFORM is
// `windows`), whose text mode writes each LF as CR LF.
bool Windows_Program();

// The text with each LF that is not already behind a CR made CR LF.
std::string With_CR_LF(const std::string& text);

// The bytes a program of the platform under test writes for `text`: the
// text itself, or for a Windows program each LF as CR LF.
std::string As_Written(const std::string& text);

// A conversation over a pipe or a pseudo-terminal held open by the test: it
// waits for each expected text on the program's output before it answers.
class Conversation {
 public:
  enum class Over { Pipe, Terminal };

  explicit Conversation(Over over, std::vector<std::string> argv = {});
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Waits until `text` arrives behind the text the last call awaited (fails
  // the test after Run_Deadline()); all output read stays in the transcript.
  bool Await(const std::string& text);
  void Send(const std::string& text);
  // Closes the program's input, so that it meets the end of file.
  void End_Input();
  // Stops reading the program's output, so that its next write fails.
  void Close_Output();
  // Reads until the program ends and yields its transcript and status; one
  // that has not ended by Run_Deadline() is killed as by Run_Program.
  Run_Result Finish();

 private:
  void Start();
  void Read_Some(std::chrono::milliseconds timeout);
  // Whether the program, its output ended before it wrote anything and
  // before the test sent, ended or closed anything, was not started by the
  // runner (as Run_Program tells it) and is started again, up to three times
  // in all, saying so. Its standard error is read either way.
  bool Started_Again();

  Over over_;
  std::vector<std::string> argv_;
  std::string command_;
  int pid_ = -1;
  int to_program_ = -1;
  int from_program_ = -1;
  int errors_from_program_ = -1;
  std::string transcript_;
  std::size_t awaited_ = 0;  // the end of the text last awaited
  std::string errors_;       // standard error read before Finish
  bool acted_ = false;       // the test has sent, ended or closed something
  int starts_ = 1;
};

}  // namespace testing_support
