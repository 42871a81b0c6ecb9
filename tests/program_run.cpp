// SPDX-License-Identifier: MIT
#include "program_run.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

void Fail_In_Child(const char* what) {
  std::perror(what);
  ::_exit(127);
}

void Put_At(int fd, int target) {
  if (fd != target && ::dup2(fd, target) < 0) Fail_In_Child("dup2");
}

// The program may end before it has read all its input: a write to its gone
// reader is then an ordinary result for the test (EPIPE), not its death.
// The calls cannot fail: the signals exist and may be ignored or defaulted.
void Ignore_Broken_Pipe_In_Test() { (void)::signal(SIGPIPE, SIG_IGN); }

[[noreturn]] void Exec(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // The program must ignore these itself.
  (void)::signal(SIGPIPE, SIG_DFL);
  (void)::signal(SIGXFSZ, SIG_DFL);
  // As a user's shell starts it, even where the test runs in the background
  // of a shell without job control, which ignores interrupts.
  (void)::signal(SIGINT, SIG_DFL);
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the child of fork has one thread.
  for (const auto& setting : env) ::putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  Fail_In_Child(args[0]);
  ::_exit(127);
}

std::vector<std::string> Or_Program(std::vector<std::string> argv) {
  if (argv.empty()) argv = Command(Program_Under_Test());
  return argv;
}

std::string Setting_Or(const char* name, const char* otherwise) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the tests never change their own environment.
  const char* setting = std::getenv(name);
  return setting != nullptr ? setting : otherwise;
}

// The words of SORTLIST_RUNNER, the command that starts the program (`wine`);
// none when it is unset.
std::vector<std::string> Runner_Words() {
  std::vector<std::string> words;
  std::istringstream runner(Setting_Or("SORTLIST_RUNNER", ""));
  for (std::string word; runner >> word;) words.push_back(word);
  return words;
}

// The file named, opened for reading at `offset`.
int Opened_At(const std::string& name, off_t offset) {
  const int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) Fail_In_Child(name.c_str());
  if (::lseek(fd, offset, SEEK_SET) != offset) Fail_In_Child("lseek");
  return fd;
}

// The whole of the file named, which is then removed.
std::string Take_File(const std::string& name) {
  std::string contents;
  const int fd = ::open(name.c_str(), O_RDONLY);
  char buffer[65536];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  ::unlink(name.c_str());
  return contents;
}

using Clock = std::chrono::steady_clock;

// The milliseconds left until `deadline`, none when it has passed.
int Left_Until(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Each program started runs as the leader of a process group of its own,
// with whatever it starts in turn (a shell's commands), so that one signal
// ends them all.
void Lead_A_Process_Group() {
  if (::setpgid(0, 0) != 0) Fail_In_Child("setpgid");
}

void Kill_Process_Group(int pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
}

std::string Joined(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& word : argv) line += (line.empty() ? "" : " ") + word;
  return line;
}

void Report_Overrun(const std::string& command) {
  ADD_FAILURE() << "the program ran past its deadline of " << Run_Deadline().count()
                << " s and was killed with its process group: " << command;
}

// Waits for the program to end, until `deadline`; one still running then is
// killed with its process group, which fails the test.
void Wait_For(int pid, Run_Result& result, Clock::time_point deadline, const std::string& command) {
  int status = 0;
  for (auto pause = std::chrono::microseconds(100);;) {
    const int ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) break;
    if (ended == 0 && Clock::now() >= deadline) {
      Report_Overrun(command);
      Kill_Process_Group(pid);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Moves data between the test and the program until both of its outputs
// are closed or `deadline` has passed (false): `input` into `to`, `from`
// into `output`, `errors_from` into `errors`. A descriptor of -1 takes no
// part.
bool Pump(int to, std::string_view input, int from, std::string& output, int errors_from,
          std::string& errors, Clock::time_point deadline) {
  std::size_t sent = 0;
  if (to >= 0 && input.empty()) ::close(std::exchange(to, -1));
  int readers[2] = {from, errors_from};
  std::string* texts[2] = {&output, &errors};
  bool in_time = true;
  while (readers[0] >= 0 || readers[1] >= 0) {
    pollfd fds[3] = {{to, POLLOUT, 0}, {readers[0], POLLIN, 0}, {readers[1], POLLIN, 0}};
    const int ready = ::poll(fds, 3, Left_Until(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      in_time = false;
      break;
    }
    if (to >= 0 && fds[0].revents != 0) {
      const auto n = ::write(to, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n <= 0 || sent == input.size()) ::close(std::exchange(to, -1));
    }
    for (int i = 0; i < 2; ++i) {
      if (readers[i] < 0 || fds[i + 1].revents == 0) continue;
      char buffer[65536];
      const auto n = ::read(readers[i], buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(std::exchange(readers[i], -1));
      }
    }
  }
  for (int fd : {to, readers[0], readers[1]}) {
    if (fd >= 0) ::close(fd);
  }
  return in_time;
}

// Pumps until the program's outputs close, then waits for it to end, both
// by `deadline`; a program still running then is killed with its process
// group, and the test fails with the command that was run.
void Finish_Run(int pid, const std::string& command, int to, std::string_view input, int from,
                std::string& output, int errors_from, std::string& errors, Run_Result& result,
                Clock::time_point deadline) {
  if (!Pump(to, input, from, output, errors_from, errors, deadline)) {
    Report_Overrun(command);
    Kill_Process_Group(pid);
    deadline = Clock::time_point::max();  // it ends at once now
  }
  Wait_For(pid, result, deadline, command);
}

}  // namespace

std::string Scratch_Folder() {
  const std::string folder = Setting_Or("TMPDIR", "");
  return folder.empty() ? "/tmp" : folder;
}

std::string Temporary_File(std::string_view contents, off_t offset) {
  std::string name = Scratch_Folder() + "/sortlist-run-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0 || ::ftruncate(fd, offset) != 0 ||
      ::pwrite(fd, contents.data(), contents.size(), offset) !=
          static_cast<ssize_t>(contents.size())) {
    std::perror(("cannot make the scratch file " + name).c_str());
    std::abort();
  }
  ::close(fd);
  return name;
}

std::string Program_Under_Test() { return Setting_Or("SORTLIST_PROGRAM", SORTLIST_BUILT_PROGRAM); }

std::string Limited_Heap_Program() {
  return Setting_Or("SORTLIST_LIMITED_HEAP_PROGRAM", SORTLIST_LIMITED_HEAP_PROGRAM);
}

std::string Limited_Allocator_Program() {
  return Setting_Or("SORTLIST_LIMITED_ALLOCATOR_PROGRAM", SORTLIST_LIMITED_ALLOCATOR_PROGRAM);
}

std::vector<std::string> Command(const std::string& program) {
  std::vector<std::string> command = Runner_Words();
  command.push_back(program);
  return command;
}

std::chrono::seconds Run_Deadline() {
  const std::string setting = Setting_Or("SORTLIST_RUN_DEADLINE", "");
  if (!setting.empty()) return std::chrono::seconds(std::stol(setting));
  return std::chrono::seconds(Setting_Or("SORTLIST_RUNNER", "").empty() ? 5 : 15);
}

bool Windows_Program() { return Setting_Or("SORTLIST_PLATFORM", "") == "windows"; }

std::string With_CR_LF(const std::string& text) {
  std::string crlf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
    crlf += text[i];
  }
  return crlf;
}

std::string As_Written(const std::string& text) {
  return Windows_Program() ? With_CR_LF(text) : text;
}

namespace {

// Whether the runner failed before the program started: a stream begins
// with the runner's name and a colon, as wine words the fatal errors of its
// loader ("wine: failed to ..."), after which it ends with status 1. Some it
// writes as errors of a debug channel, behind "err:CHANNEL:FUNCTION ", and
// only when that class is on, as tests/windows/run has it for the channel
// "virtual": "err:virtual:virtual_alloc_first_teb wine: failed to map the
// shared user data: c0000018", when the loader's own heap covers the
// data's fixed address (CONTRIBUTING.md, "Cross builds and Windows"). The
// program begins no stream so, nor does a shell that runs it.
bool Runner_Did_Not_Start(const Run_Result& result) {
  const std::vector<std::string> runner = Runner_Words();
  if (runner.empty()) return false;
  const std::string& name = runner.front();
  const std::string said = name.substr(name.find_last_of('/') + 1) + ": ";
  const auto says = [&](std::string_view stream) {
    const auto space = stream.find(' ');
    if (stream.starts_with("err:") && space != std::string_view::npos) {
      stream.remove_prefix(space + 1);
    }
    return stream.starts_with(said);
  };
  return says(result.errors) || says(result.output);
}

Run_Result Run_Once(const Run_Options& options, const std::vector<std::string>& argv) {
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  if (options.input_from == Input_From::Pipe && ::pipe(in) != 0) std::abort();
  // The writer of an empty non-blocking pipe stays open in the test, out of
  // the pump, until the program has ended.
  int held_writer = -1;
  if (options.input_from == Input_From::Empty_Non_Blocking_Pipe) {
    if (::pipe2(in, O_NONBLOCK) != 0) std::abort();
    held_writer = std::exchange(in[1], -1);
  }
  if (options.output_to == Output_To::Pipe || options.output_to == Output_To::Gone_Reader) {
    if (::pipe(out) != 0) std::abort();
  }
  if (options.errors_to == Errors_To::Pipe && ::pipe(err) != 0) std::abort();
  if (options.output_to == Output_To::Gone_Reader) ::close(std::exchange(out[0], -1));

  std::string input_file, output_file, errors_file;
  if (options.input_from == Input_From::Regular_File) {
    input_file = Temporary_File(options.input, options.input_offset);
  }
  if (options.output_to == Output_To::Regular_File) output_file = Temporary_File("");
  if (options.errors_to == Errors_To::Regular_File) errors_file = Temporary_File("");

  const auto deadline = Clock::now() + Run_Deadline();
  const int pid = ::fork();
  if (pid == 0) {
    Lead_A_Process_Group();
    if (options.file_size_limit >= 0) {
      const auto limit = static_cast<rlim_t>(options.file_size_limit);
      const rlimit file_size{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &file_size) != 0) Fail_In_Child("setrlimit");
    }
    switch (options.input_from) {
      case Input_From::Pipe:
      case Input_From::Empty_Non_Blocking_Pipe: Put_At(in[0], 0); break;
      case Input_From::Regular_File: Put_At(Opened_At(input_file, options.input_offset), 0); break;
      case Input_From::Closed: ::close(0); break;
      case Input_From::Directory: Put_At(::open("/", O_RDONLY | O_DIRECTORY), 0); break;
    }
    switch (options.output_to) {
      case Output_To::Pipe:
      case Output_To::Gone_Reader: Put_At(out[1], 1); break;
      case Output_To::Dev_Full: Put_At(::open("/dev/full", O_WRONLY), 1); break;
      case Output_To::Closed: ::close(1); break;
      case Output_To::Regular_File: Put_At(::open(output_file.c_str(), O_WRONLY), 1); break;
    }
    switch (options.errors_to) {
      case Errors_To::Pipe: Put_At(err[1], 2); break;
      case Errors_To::Closed: ::close(2); break;
      case Errors_To::Standard_Output: Put_At(1, 2); break;
      case Errors_To::Regular_File: Put_At(::open(errors_file.c_str(), O_WRONLY), 2); break;
    }
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    Exec(argv, options.environment);
  }
  for (int* end : {&in[0], &out[1], &err[1]}) {
    if (*end >= 0) ::close(*end);
  }
  ::setpgid(pid, pid);  // as the child does, whichever comes first
  Run_Result result;
  Finish_Run(pid, Joined(argv), in[1], options.input, out[0], result.output, err[0], result.errors,
             result, deadline);
  if (held_writer >= 0) ::close(held_writer);
  if (!input_file.empty()) ::unlink(input_file.c_str());
  if (!output_file.empty()) result.output = Take_File(output_file);
  if (!errors_file.empty()) result.errors = Take_File(errors_file);
  return result;
}

}  // namespace

Run_Result Run_Program(const Run_Options& options, std::vector<std::string> argv) {
  Ignore_Broken_Pipe_In_Test();
  argv = Or_Program(std::move(argv));
  Run_Result result = Run_Once(options, argv);
  for (int attempt = 2; attempt <= 3 && Runner_Did_Not_Start(result); ++attempt) {
    (void)std::fprintf(stderr, "the runner did not start %s, and it is run again; it said: %s",
                       Joined(argv).c_str(), (result.errors + result.output).c_str());
    result = Run_Once(options, argv);
  }
  return result;
}

Conversation::Conversation(Over over, std::vector<std::string> argv)
    : over_(over), argv_(Or_Program(std::move(argv))), command_(Joined(argv_)) {
  Ignore_Broken_Pipe_In_Test();
  Start();
}

void Conversation::Start() {
  int err[2];
  if (::pipe(err) != 0) std::abort();
  if (over_ == Over::Terminal) {
    int terminal = -1;
    pid_ = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      Put_At(err[1], 2);
      Exec(argv_, {});
    }
    to_program_ = ::dup(terminal);
    from_program_ = terminal;
  } else {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      Lead_A_Process_Group();
      Put_At(in[0], 0);
      Put_At(out[1], 1);
      Put_At(err[1], 2);
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      Exec(argv_, {});
    }
    ::setpgid(pid_, pid_);
    ::close(in[0]);
    ::close(out[1]);
    to_program_ = in[1];
    from_program_ = out[0];
  }
  ::close(err[1]);
  errors_from_program_ = err[0];
}

bool Conversation::Started_Again() {
  if (acted_ || !transcript_.empty() || errors_from_program_ < 0 || starts_ == 3) return false;
  std::string none;
  (void)Pump(-1, {}, -1, none, std::exchange(errors_from_program_, -1), errors_,
             Clock::now() + Run_Deadline());
  Run_Result ended;
  ended.errors = errors_;
  if (!Runner_Did_Not_Start(ended)) return false;
  (void)std::fprintf(stderr, "the runner did not start %s, and it is run again; it said: %s",
                     command_.c_str(), errors_.c_str());
  ::close(std::exchange(to_program_, -1));
  Kill_Process_Group(pid_);
  ::waitpid(std::exchange(pid_, -1), nullptr, 0);
  errors_.clear();
  ++starts_;
  Start();
  return true;
}

Conversation::~Conversation() {
  for (int fd : {to_program_, from_program_, errors_from_program_}) {
    if (fd >= 0) ::close(fd);
  }
  if (pid_ > 0) {
    Kill_Process_Group(pid_);
    ::waitpid(pid_, nullptr, 0);
  }
}

void Conversation::Read_Some(std::chrono::milliseconds timeout) {
  pollfd fd{from_program_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return;
  char buffer[4096];
  const auto n = ::read(from_program_, buffer, sizeof buffer);
  if (n > 0) {
    transcript_.append(buffer, static_cast<std::size_t>(n));
  } else {
    // End of output (a terminal reports it as EIO once the program ends).
    ::close(std::exchange(from_program_, -1));
  }
}

bool Conversation::Await(const std::string& text) {
  const auto deadline = Clock::now() + Run_Deadline();
  std::size_t found;
  while ((found = transcript_.find(text, awaited_)) == std::string::npos) {
    if (from_program_ < 0 && Started_Again()) continue;
    if (from_program_ < 0 || Clock::now() > deadline) {
      ADD_FAILURE() << "waited in vain for \"" << text << "\"; the output so far:\n" << transcript_;
      return false;
    }
    Read_Some(std::chrono::milliseconds(100));
  }
  awaited_ = found + text.size();
  return true;
}

void Conversation::Send(const std::string& text) {
  acted_ = true;
  if (::write(to_program_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    ADD_FAILURE() << "could not send \"" << text << "\"";
  }
}

void Conversation::End_Input() {
  acted_ = true;
  if (over_ == Over::Terminal) {
    Send("\x04");  // the terminal's end-of-file character, at a line start
  } else {
    ::close(std::exchange(to_program_, -1));
  }
}

void Conversation::Close_Output() {
  acted_ = true;
  ::close(std::exchange(from_program_, -1));
}

Run_Result Conversation::Finish() {
  Run_Result result;
  result.errors = errors_;
  if (to_program_ >= 0 && over_ == Over::Pipe) ::close(std::exchange(to_program_, -1));
  std::string more;
  Finish_Run(std::exchange(pid_, -1), command_, -1, {}, std::exchange(from_program_, -1), more,
             std::exchange(errors_from_program_, -1), result.errors, result,
             Clock::now() + Run_Deadline());
  transcript_ += more;
  result.output = transcript_;
  return result;
}

}  // namespace testing_support
