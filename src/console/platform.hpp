// SPDX-License-Identifier: MIT
// The few things that differ between platforms: the stream services, each as
// one inline function over a C stream, how the usage text names the program
// and its help option, and where the manual is found. Nothing else in the
// program asks which platform it runs on.
//
// On Windows the standard streams stay in the C runtime's text mode, which
// reads CR LF as LF and writes LF as CR LF, all but a regular file read as
// input, which is read as bytes (Prepare_Input). This code reads no field of a
// FILE and calls only documented functions of the runtime. The runtime's
// header inlines its getc, as glibc's does on Linux: MinGW-w64's stdio.h for
// msvcrt.dll makes _getc_nolock a macro that counts down the FILE's _cnt,
// reads through its _ptr and calls the runtime's _filbuf when the buffer is
// empty, so those accesses are compiled into the reader.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#if defined(_WIN32)
#include <climits>

#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <csignal>

#include <sys/types.h>
#endif

namespace console::platform {

// What asking an input stream for its position at the set-up found.
enum class Position : unsigned char { Told, Cannot_Seek, Query_Failed };

// How a hand-over of an input file's position to the next reader ended.
enum class Hand_Over : unsigned char { Done, Query_Failed, Set_Failed };

#if defined(_WIN32)

// Ctrl-C and Ctrl-Break end the process by Windows' default action, on a
// thread that Windows starts for it, while the read that the key cut short,
// from the console or from a pipe whose writer the key ended, returns on the
// main thread as the end of the input. Whenever the process has a console, a
// handler records the event and returns FALSE, leaving it to the default
// action, and the end of the input or a read failure waits for that record
// before it is raised (Await_Interrupt), so that no report races the default
// action.
inline HANDLE Interrupt_Recorded = nullptr;    // an event; null without a console
inline DWORD Error_After_End = ERROR_SUCCESS;  // the last error right after an EOF read
inline constexpr DWORD Short_Interrupt_Wait_ms = 100;
inline constexpr DWORD Interrupt_Wait_ms = 5000;

inline BOOL WINAPI Record_Interrupt(DWORD event) noexcept {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) (void)SetEvent(Interrupt_Recorded);
  return FALSE;
}

// Makes the event and sets the handler, or leaves neither; whether it did.
inline bool Record_Interrupts() noexcept {
  Interrupt_Recorded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (Interrupt_Recorded != nullptr && SetConsoleCtrlHandler(Record_Interrupt, TRUE) == 0) {
    (void)CloseHandle(Interrupt_Recorded);
    Interrupt_Recorded = nullptr;
  }
  return Interrupt_Recorded != nullptr;
}

// Records interrupts when the process has a console, whatever its standard
// input is. Called once, at set-up.
inline void Set_Up_Interrupts() noexcept {
  DWORD process = 0;
  if (GetConsoleProcessList(&process, 1) != 0) (void)Record_Interrupts();
}

// Called just before the end of the input or a read failure is raised. A
// read that Ctrl-C cut short leaves ERROR_OPERATION_ABORTED (ReadFile's
// documentation): then the wait is long enough for any thread to start; any
// other end waits briefly, as the runtime may have set another error since.
// Once the event is recorded, the default action is ending the process, and
// the caller goes on only if the process outlives Interrupt_Wait_ms.
[[gnu::noinline]] inline void Await_Interrupt() noexcept {
  if (Interrupt_Recorded == nullptr) return;
  const DWORD wait =
      Error_After_End == ERROR_OPERATION_ABORTED ? Interrupt_Wait_ms : Short_Interrupt_Wait_ms;
  if (WaitForSingleObject(Interrupt_Recorded, wait) == WAIT_OBJECT_0) Sleep(Interrupt_Wait_ms);
}

// One character, or EOF; no per-character locking, as the program has a
// single thread.
inline int Read_Character(std::FILE* stream) noexcept {
  const int c = _getc_nolock(stream);
  if (c == EOF) [[unlikely]]
    Error_After_End = GetLastError();
  return c;
}

// Whether the stream's descriptor is a regular disk file; nothing, errno
// saying why, when its status cannot be had. The status with a 64-bit size
// describes a file of any size.
inline std::optional<bool> Is_Regular_File(std::FILE* stream) noexcept {
  struct _stati64 status {};
  if (_fstati64(_fileno(stream), &status) != 0) return std::nullopt;
  return (status.st_mode & _S_IFMT) == _S_IFREG;
}

// A regular file is read as bytes, in binary mode, as on every other
// platform: the reader itself takes a CR LF as a line end, and only in
// binary mode does the stream's position count the file's own bytes, so
// that the stream can be set back and its position handed over. A console
// or a pipe keeps the runtime's text mode, which reads CR LF as LF and ends
// the input at a Ctrl-Z. Called once, before the stream's first read.
inline void Prepare_Input(std::FILE* stream, bool regular_file) noexcept {
  if (regular_file) (void)_setmode(_fileno(stream), _O_BINARY);
}

// Asks an input stream for its position, before its first read; errno says
// why a query failed. Only a regular file is asked: a console or a pipe
// stays in the runtime's text mode, where no position counts its bytes.
inline Position Query_Position(std::FILE* stream, bool regular_file) noexcept {
  if (!regular_file) return Position::Cannot_Seek;
  return _ftelli64(stream) >= 0 ? Position::Told : Position::Query_Failed;
}

// Sets the stream back by `characters` already read; false if it cannot.
// The 64-bit seek holds any position, where fseek's long has 32 bits.
inline bool Set_Back(std::FILE* stream, int characters) noexcept {
  return _fseeki64(stream, -characters, SEEK_CUR) == 0;
}

// Sets the descriptor's offset of a regular file read as input to the
// stream's position, so that a program that reads the same file next begins
// where this one stopped; which step failed, errno saying why. The runtime
// leaves the offset behind all that it has buffered and does not move it
// when the process ends, so the position is asked and set here. For a file
// read in binary mode, the position is the byte of the file at which the
// next unread character stands.
inline Hand_Over Hand_Over_Position(std::FILE* stream) noexcept {
  const __int64 position = _ftelli64(stream);
  if (position < 0) return Hand_Over::Query_Failed;
  if (_lseeki64(_fileno(stream), position, SEEK_SET) != position) return Hand_Over::Set_Failed;
  return Hand_Over::Done;
}

// The arguments that ask for the usage text, and the lines of that text
// that name them: a Windows user asks with /? first, and starts the program
// at cmd's prompt as sortlist.exe.
inline constexpr std::string_view Help_Options[] = {"/?", "-h", "--help"};
inline constexpr std::string_view Usage_Synopsis[] = {
    "Usage: sortlist.exe",
    "       sortlist.exe /? | -h | --help | --version",
};
inline constexpr std::string_view Usage_Options[] = {
    "  /?, -h, --help  write this text and exit",
    "  --version       write the version and exit",
};

// The end of --help: where the manual is. Windows has no man command; the
// release zip holds the manual as MANUAL.txt beside the program.
inline constexpr std::string_view Where_The_Manual_Is[] = {
    "The manual has the rest: MANUAL.txt, in the same folder as sortlist.exe.",
};

// Windows sends no signal for a failed write: a write to a pipe whose reader
// has gone, or to a full disk, fails like any other write.
inline void Make_Writes_Fail_Without_Signals() noexcept {}

// Writes a leading part of `text`, at most INT_MAX characters, as one
// request to the system; returns how many characters were written, 0 with
// errno set when the write failed. The runtime's unbuffered fwrite may split
// a block: it hands on whole multiples of its two-character stand-in buffer
// and then the odd last character by itself. _write, beneath it, takes the
// block whole and turns each LF into CR LF on the way, as the text mode
// asks, counting the characters of `text`. The stream is unbuffered and
// holds nothing back, so writing beneath it keeps the order of the output.
inline std::size_t Write_Part(std::FILE* stream, std::string_view text) noexcept {
  const int written = _write(_fileno(stream), text.data(),
                             static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

#else

// One character, or EOF; no per-character locking, as the program has a
// single thread.
// NOLINTNEXTLINE(concurrency-mt-unsafe): no stream is ever read by two threads.
inline int Read_Character(std::FILE* stream) noexcept { return getc_unlocked(stream); }

// Whether the stream's descriptor is a regular disk file; nothing, errno
// saying why, when its status cannot be had.
inline std::optional<bool> Is_Regular_File(std::FILE* stream) noexcept {
  struct stat status {};
  if (fstat(fileno(stream), &status) != 0) return std::nullopt;
  return S_ISREG(status.st_mode);
}

// Nothing to do: there is no text mode, and every stream is read as bytes.
inline void Prepare_Input(std::FILE*, bool) noexcept {}

// Positions, offsets and file sizes have 64 bits, on a 32-bit processor too
// (the console library is compiled with _FILE_OFFSET_BITS=64), so that a
// file past 2 GiB is told, set back and asked about like any other: there a
// long, or a 32-bit off_t, cannot hold the position, and the call fails.
static_assert(sizeof(off_t) >= 8, "positions of 64 bits (_FILE_OFFSET_BITS=64)");

// Asks an input stream for its position, before its first read; errno says
// why a query failed. A pipe, a terminal or a socket cannot seek (ESPIPE);
// a regular file, a block device or /dev/null tells its position.
inline Position Query_Position(std::FILE* stream, bool) noexcept {
  if (ftello(stream) >= 0) return Position::Told;
  return errno == ESPIPE ? Position::Cannot_Seek : Position::Query_Failed;
}

// Sets the stream back by `characters` already read; false if it cannot.
inline bool Set_Back(std::FILE* stream, int characters) noexcept {
  return fseeko(stream, -characters, SEEK_CUR) == 0;
}

// Sets the descriptor's offset of an input stream that told its position
// to the stream's position, so that a program that reads the same file next
// begins where this one stopped; which step failed, errno saying why. fflush
// of a seekable input stream does exactly that (POSIX): glibc's moves the
// offset back over what is left in the buffer, a character pushed back
// included, and empties the buffer. No position is asked first: fflush needs
// none. When its lseek fails, the buffer stays, and the C library tries the
// same lseek again when the process ends; the run has reported the failure
// by then.
inline Hand_Over Hand_Over_Position(std::FILE* stream) noexcept {
  return std::fflush(stream) == 0 ? Hand_Over::Done : Hand_Over::Set_Failed;
}

// The arguments that ask for the usage text, and the lines of that text
// that name them.
inline constexpr std::string_view Help_Options[] = {"-h", "--help"};
inline constexpr std::string_view Usage_Synopsis[] = {
    "Usage: sortlist",
    "       sortlist -h | --help | --version",
};
inline constexpr std::string_view Usage_Options[] = {
    "  -h, --help  write this text and exit",
    "  --version   write the version and exit",
};

// The end of --help: where the manual page is, installed and in the build.
inline constexpr std::string_view Where_The_Manual_Is[] = {
    "The manual page has the rest: man sortlist once installed, and before",
    "installing, from the source directory: man -l build/release/man/sortlist.1",
};

// A write to a pipe whose reader has gone, or beyond the process's file-size
// limit, then fails like any other write (EPIPE, EFBIG) instead of ending the
// process by SIGPIPE or SIGXFSZ. Neither call can fail: both signals exist
// and may be ignored.
inline void Make_Writes_Fail_Without_Signals() noexcept {
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
}

// Writes a leading part of `text`; returns how many characters were
// written, fewer than all only when a write failed, errno saying why. To an
// unbuffered stream that is one write request, which the C library repeats
// for what a short write left.
inline std::size_t Write_Part(std::FILE* stream, std::string_view text) noexcept {
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stream);
  if (written < text.size()) std::clearerr(stream);
  return written;
}

// Nothing to wait for before the end of the input or a read failure is
// raised: Ctrl-C is a signal, whose default action ends the process at once.
inline void Await_Interrupt() noexcept {}

// Nothing to set up: see Await_Interrupt.
inline void Set_Up_Interrupts() noexcept {}

#endif

// Whether the whole text was written, as one write request.
inline bool Write_Block(std::FILE* stream, std::string_view text) noexcept {
  return Write_Part(stream, text) == text.size();
}

}  // namespace console::platform
