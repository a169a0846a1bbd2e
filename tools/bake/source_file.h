// A text source read as numbered lines of words, with the "file:line: message" errors every format reports.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

// A fault in a source; what() is "file:line: message" (or "file: message" for the file as a whole).
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message);
};

struct SourceLine {
  int number = 0;
  std::vector<std::string> words;
};

class SourceFile {
 public:
  // Blank lines and comments (a line starting with '#', or from a lone "#" word on) are dropped.
  SourceFile(std::string name, std::string_view text);
  static SourceFile read(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::vector<SourceLine>& lines() const { return lines_; }

  [[noreturn]] void fail(const SourceLine& line, const std::string& message) const;
  // Fails unless the line has between `least` and `most` words after its first.
  void expectArguments(const SourceLine& line, std::size_t least, std::size_t most) const;
  double number(const SourceLine& line, std::size_t word) const;
  int integer(const SourceLine& line, std::size_t word) const;

 private:
  std::string name_;
  std::vector<SourceLine> lines_;
};

}  // namespace bake
