// SPDX-License-Identifier: MIT
// The few stream services that differ between platforms, each as one inline
// function over a C stream. Nothing else in the program asks which platform
// it runs on.
//
// On Windows the standard streams stay in the C runtime's text mode, which
// reads CR LF as LF and writes LF as CR LF; nothing here changes that while
// the program reads or writes.
#pragma once

#include <cstdio>
#include <string_view>

#include <sys/stat.h>

#if defined(_WIN32)
#include <algorithm>
#include <climits>

#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

namespace console::platform {

#if defined(_WIN32)

// One character, or EOF; no per-character locking, as the program has a
// single thread.
inline int Read_Character(std::FILE* stream) noexcept { return _getc_nolock(stream); }

// Whether the stream's descriptor is a regular disk file.
inline bool Is_Regular_File(std::FILE* stream) noexcept {
  struct _stat status {};
  return _fstat(_fileno(stream), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

// Whether the stream can be set back onto characters already read: never,
// as the runtime's text mode counts a pushed-back character twice when it
// seeks relative to the current position. The end of the run hands the
// position over instead (Hand_Over_Position).
inline bool Can_Step_Back(std::FILE*) noexcept { return false; }

// Sets the descriptor's offset to the byte of the file at which the stream's
// next unread character stands, less a CR held back in front of it, so that
// a program that reads the same file next begins where this one stopped.
// The runtime does not do it when the process ends: the offset stays behind
// all that it has buffered, up to a buffer's length further on. Nor can the
// stream's position be asked for: the text mode counts every LF as a CR LF.
//
// So the characters still unread in the stream's buffer are matched, from
// the last, against the bytes of the file in front of the offset: each is
// one byte, an LF read from a CR LF two. A CR that ended the last block read
// may be held back by the runtime, outside the buffer, until it knows what
// follows it. The bytes are read as they are, once every read is over.
inline void Hand_Over_Position(std::FILE* stream, bool cr_held_back) noexcept {
  constexpr int Most_Unread = 4096 + 1;  // a full buffer, and a character pushed back
  const int descriptor = _fileno(stream);
  const __int64 end = _lseeki64(descriptor, 0, SEEK_CUR);
  const int unread = stream->_cnt > 0 ? stream->_cnt : 0;
  if (end < 0 || unread > Most_Unread) return;
  char bytes[2 * Most_Unread + 1];
  const __int64 from = end - std::min<__int64>(end, 2 * unread + 1);
  const int length = static_cast<int>(end - from);
  const int mode = _setmode(descriptor, _O_BINARY);
  const bool read =
      _lseeki64(descriptor, from, SEEK_SET) == from && _read(descriptor, bytes, length) == length;
  (void)_setmode(descriptor, mode);
  int at = length;  // the bytes from here on are matched
  if (read) {
    const char* text = stream->_ptr + unread;  // behind the last character buffered
    const bool cr_buffered_last = text != stream->_base && text[-1] == '\r';
    if (at > 0 && bytes[at - 1] == '\r' && !cr_buffered_last) at -= 1;
    for (int character = 0; character < unread && at > 0; ++character) {
      const bool cr_lf = *--text == '\n' && at >= 2 && bytes[at - 2] == '\r';
      at -= cr_lf ? 2 : 1;
    }
  }
  (void)_lseeki64(descriptor, from + at - (cr_held_back ? 1 : 0), SEEK_SET);
}

// Windows sends no signal for a failed write: a write to a pipe whose reader
// has gone, or to a full disk, fails like any other write.
inline void Make_Writes_Fail_Without_Signals() noexcept {}

// Whether the whole text was written, as one request to the system. The
// runtime's unbuffered fwrite may split a block: it hands on whole multiples
// of its two-character stand-in buffer and then the odd last character by
// itself. _write, beneath it, takes the block whole and turns each LF into
// CR LF on the way, as the text mode asks. The stream is unbuffered and holds
// nothing back, so writing beneath it keeps the order of the output.
inline bool Write_Block(std::FILE* stream, std::string_view text) noexcept {
  return text.size() <= INT_MAX &&
         _write(_fileno(stream), text.data(), static_cast<unsigned>(text.size())) ==
             static_cast<int>(text.size());
}

#else

// One character, or EOF; no per-character locking, as the program has a
// single thread.
// NOLINTNEXTLINE(concurrency-mt-unsafe): no stream is ever read by two threads.
inline int Read_Character(std::FILE* stream) noexcept { return getc_unlocked(stream); }

// Whether the stream's descriptor is a regular disk file.
inline bool Is_Regular_File(std::FILE* stream) noexcept {
  struct stat status {};
  return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the stream can be set back onto characters already read: when it
// can tell its position, which a pipe or a terminal cannot.
inline bool Can_Step_Back(std::FILE* stream) noexcept { return std::ftell(stream) >= 0; }

// Nothing to do: the C library sets the descriptor's offset to the stream's
// position itself when the process ends, and a CR is held back only on a
// stream that cannot seek.
inline void Hand_Over_Position(std::FILE*, bool) noexcept {}

// A write to a pipe whose reader has gone, or beyond the process's file-size
// limit, then fails like any other write (EPIPE, EFBIG) instead of ending the
// process by SIGPIPE or SIGXFSZ. Neither call can fail: both signals exist
// and may be ignored.
inline void Make_Writes_Fail_Without_Signals() noexcept {
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
}

// Whether the whole text was written; to an unbuffered stream that is one
// write request.
inline bool Write_Block(std::FILE* stream, std::string_view text) noexcept {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

#endif

}  // namespace console::platform
