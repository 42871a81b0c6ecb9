// SPDX-License-Identifier: MIT
// Real C streams holding a given text, for tests that read or write through
// the console services as the program does.
#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace testing_support {

// A regular file holding `text`, open for reading from its start.
inline std::FILE* File_Holding(std::string_view text) {
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr || std::fwrite(text.data(), 1, text.size(), stream) != text.size())
    std::abort();
  std::rewind(stream);
  return stream;
}

// The read end of a pipe through which `text` arrives, then end of file. A
// thread writes, so a text longer than the pipe's capacity also arrives.
class Pipe_Holding {
 public:
  explicit Pipe_Holding(std::string text) {
    // A writer whose reader has closed early gets an error, not a signal.
    // The call cannot fail: SIGPIPE exists and may be ignored.
    (void)std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (::pipe(ends) != 0) std::abort();
    stream_ = ::fdopen(ends[0], "r");
    writer_ = std::jthread([fd = ends[1], text = std::move(text)] {
      std::size_t done = 0;
      while (done < text.size()) {
        const auto n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }
  Pipe_Holding(const Pipe_Holding&) = delete;
  Pipe_Holding& operator=(const Pipe_Holding&) = delete;
  ~Pipe_Holding() {
    // Unread text must not keep the writer waiting. A read end has nothing
    // to flush, so its close has nothing to report.
    (void)std::fclose(stream_);
  }

  std::FILE* Stream() const { return stream_; }

 private:
  std::FILE* stream_;
  std::jthread writer_;
};

// An unbuffered stream that keeps each write request it receives whole, as
// the system would receive it.
class Write_Recorder {
 public:
  Write_Recorder()
      : stream_(::fopencookie(
            this, "w", {.read = nullptr, .write = &Record, .seek = nullptr, .close = nullptr})) {
    if (stream_ == nullptr) std::abort();
    if (std::setvbuf(stream_, nullptr, _IONBF, 0) != 0) std::abort();
  }
  Write_Recorder(const Write_Recorder&) = delete;
  Write_Recorder& operator=(const Write_Recorder&) = delete;
  // Unbuffered, over a recorder that never fails: the close cannot fail.
  ~Write_Recorder() { (void)std::fclose(stream_); }

  std::FILE* Stream() const { return stream_; }
  const std::vector<std::string>& Writes() const { return writes_; }

 private:
  static ssize_t Record(void* recorder, const char* data, std::size_t size) {
    static_cast<Write_Recorder*>(recorder)->writes_.emplace_back(data, size);
    return static_cast<ssize_t>(size);
  }

  std::vector<std::string> writes_;
  std::FILE* stream_;
};

// A stream that reads `text` and then fails, with EIO, at every later read:
// where a read fails shows which reads a call made.
class Failing_Reader {
 public:
  explicit Failing_Reader(std::string text)
      : text_(std::move(text)),
        stream_(::fopencookie(
            this, "r", {.read = &Read, .write = nullptr, .seek = nullptr, .close = nullptr})) {
    if (stream_ == nullptr) std::abort();
  }
  Failing_Reader(const Failing_Reader&) = delete;
  Failing_Reader& operator=(const Failing_Reader&) = delete;
  // A read stream has nothing to flush: the close cannot fail.
  ~Failing_Reader() { (void)std::fclose(stream_); }

  std::FILE* Stream() const { return stream_; }

 private:
  static ssize_t Read(void* reader, char* buffer, std::size_t size) {
    auto& self = *static_cast<Failing_Reader*>(reader);
    if (self.given_ == self.text_.size()) {
      errno = EIO;
      return -1;
    }
    const std::size_t n = std::min(size, self.text_.size() - self.given_);
    self.text_.copy(buffer, n, self.given_);
    self.given_ += n;
    return static_cast<ssize_t>(n);
  }

  std::string text_;
  std::size_t given_ = 0;
  std::FILE* stream_;
};

// Everything written to `stream` so far. A failed flush or seek shows as
// text missing from what the caller compares.
inline std::string Contents(std::FILE* stream) {
  (void)std::fflush(stream);
  std::string text;
  const long end = std::ftell(stream);
  std::rewind(stream);
  text.resize(static_cast<std::size_t>(end));
  text.resize(std::fread(text.data(), 1, text.size(), stream));
  (void)std::fseek(stream, 0, SEEK_END);
  return text;
}

}  // namespace testing_support
