// SPDX-License-Identifier: MIT
// A text that a test expects, with the place that holds each of its parts,
// so that a failure can name the file, and the line, where the expectation
// is written: the C++ that writes a part, or a file of tests/example/ read
// whole, whose lines the part's text follows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A file, and a line of it; 0 when the file is named as a whole.
struct Held_At {
  std::string file;
  int line;
};

inline std::string To_String(const Held_At& at) {
  return at.line > 0 ? at.file + ":" + std::to_string(at.line) : at.file;
}

class Expected_Text {
 public:
  // A text written in C++: the file and line are the caller's, so that a
  // literal or a constant is held where it is written. (A defaulted
  // std::source_location would not do: g++ 12 gives it the end of a whole
  // table, and clang++ 14 has none with libstdc++.)
  Expected_Text(const char* text, const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : Expected_Text(std::string(text), file, line) {}
  Expected_Text(std::string text, const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : text_(std::move(text)), parts_{{0, {file, line}, false}} {}

  // The whole text of a file, its first character at line 1.
  static Expected_Text Of_File(std::string text, const char* path) {
    Expected_Text whole(std::move(text), path, 1);
    whole.parts_.front().follows_lines = true;
    return whole;
  }

  operator const std::string&() const { return text_; }
  const std::string& Text() const { return text_; }

  friend Expected_Text operator+(Expected_Text left, const Expected_Text& right) {
    for (const auto& part : right.parts_) {
      left.parts_.push_back({left.text_.size() + part.start, part.held_at, part.follows_lines});
    }
    left.text_ += right.text_;
    return left;
  }

  // The `length` characters from `start`, each still held where it was.
  Expected_Text Cut(std::size_t start, std::size_t length = std::string::npos) const {
    const std::size_t end = start + std::min(length, text_.size() - start);
    Expected_Text cut(text_.substr(start, end - start));
    cut.parts_.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      const std::size_t part_end = i + 1 < parts_.size() ? parts_[i + 1].start : text_.size();
      if (part_end <= start || parts_[i].start >= end) continue;
      const std::size_t from = std::max(parts_[i].start, start);
      cut.parts_.push_back({from - start, Held(i, from), parts_[i].follows_lines});
    }
    if (cut.parts_.empty()) cut.parts_.push_back({0, Where(start), false});
    return cut;
  }

  // Where the character at `at` is held; the end of the text, and beyond,
  // is held with the last part.
  Held_At Where(std::size_t at) const {
    at = std::min(at, text_.size());
    std::size_t i = parts_.size() - 1;
    while (i > 0 && parts_[i].start > at) --i;
    return Held(i, at);
  }

 private:
  struct Part {
    std::size_t start;  // in text_
    Held_At held_at;    // of the part's first character
    bool follows_lines;
  };

  // Where part i holds the character at `at`: its line, for a part of a
  // file, counted on from the part's first line.
  Held_At Held(std::size_t i, std::size_t at) const {
    Held_At held = parts_[i].held_at;
    if (parts_[i].follows_lines) {
      held.line +=
          static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(parts_[i].start),
                                      text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    return held;
  }

  std::string text_;
  std::vector<Part> parts_;
};

}  // namespace testing_support
