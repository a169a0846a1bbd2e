/*
 * Turns source text into numbered lines of words and gives format parsers checked access to them.
 * The constructor does all the splitting, so a SourceFile holds only lines with at least one word.
 * Parsers then walk those lines, check the word count and convert words to numbers. Any failure on
 * the way throws a SourceError carrying the file name and, where there is one, the line number.
 */
#include "source_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bake {

namespace {

std::string located(const std::string& file, int line, const std::string& message) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

}  // namespace

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(located(file, line, message)) {}

SourceFile::SourceFile(std::string name, std::string_view text) : name_(std::move(name)) {
  std::istringstream in{std::string(text)};
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    SourceLine line{number, {}};
    std::istringstream words(raw);
    for (std::string word; words >> word;) {
      // A '#' that begins a later word is kept, so "C#5" and even "#5" survive as values; only a
      // lone "#" cuts the line there.
      if (word == "#" || (line.words.empty() && word.front() == '#')) break;
      line.words.push_back(std::move(word));
    }
    // Dropped lines have still been counted, so the numbers in messages match the file.
    if (!line.words.empty()) lines_.push_back(std::move(line));
  }
}

SourceFile SourceFile::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file.string(), 0, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return SourceFile(file.string(), text.str());
}

void SourceFile::fail(const SourceLine& line, const std::string& message) const {
  throw SourceError(name_, line.number, message);
}

void SourceFile::expectArguments(const SourceLine& line, std::size_t least, std::size_t most) const {
  // Relies on the line having a first word, which the constructor ensures; an empty line would
  // wrap the count round.
  std::size_t count = line.words.size() - 1;
  if (count >= least && count <= most) return;
  std::string wanted =
      least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
  fail(line, "'" + line.words[0] + "' takes " + wanted + " values, got " + std::to_string(count));
}

double SourceFile::number(const SourceLine& line, std::size_t word) const {
  const std::string& text = line.words.at(word);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check rejects "12px". It also
  // accepts "inf" and "nan", hence the finite check.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    fail(line, "bad number '" + text + "'");
  return value;
}

int SourceFile::integer(const SourceLine& line, std::size_t word) const {
  const std::string& text = line.words.at(word);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.5" stops at the point and fails here, as does a value too large for int.
  if (error != std::errc() || end != text.data() + text.size()) fail(line, "bad whole number '" + text + "'");
  return value;
}

}  // namespace bake
