/*
 * Keeps whole numbers and texts under string keys in memory and mirrors them to a text file with
 * one key=value line each. Choosing a file replaces what is in memory with that file's content;
 * lookups then use memory alone. Every successful change rewrites the whole file at once. Until a
 * file is chosen, values live in memory only and changes still count as stored.
 */
#include "engine/preferences.h"

#include <fstream>
#include <iterator>

#include "engine/atomic_file.h"
#include "engine/parse_number.h"

namespace engine {

namespace {

// Lines are split at their first '=', so a key holding one, or a line break, could not be read
// back.
bool validKey(std::string_view key) {
  return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos;
}

// Text editors write "Key = value" as readily as "Key=value".
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A whole number, or a text between double quotes.
template <class Value>
bool parseValue(std::string_view text, Value& value) {
  // The size check stops a lone quote from serving as both ends. Only the outer pair is removed
  // and nothing is unescaped, so quotes inside the text survive as they are.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    value = std::string(text.substr(1, text.size() - 2));
    return true;
  }
  int number = 0;
  if (!parseNumber(text, number)) return false;
  value = number;
  return true;
}

}  // namespace

Preferences::Preferences(Engine& engine) : engine_(engine) {}

void Preferences::setFile(const std::filesystem::path& file) {
  file_ = file;
  values_.clear();
  read();
}

void Preferences::read() {
  std::error_code ec;
  // A file that does not exist yet is no error: the preferences just start empty.
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file_, ec)) {
    engine_.log().warning("preferences", "cannot read " + file_.string());
    return;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int damaged = 0;
  int firstDamaged = 0;
  int lineNumber = 0;
  // A byte-order mark, as some editors write it.
  std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // On a last line without a newline this lands one past the text's size, which ends the loop.
    start = end + 1;
    ++lineNumber;
    // The file is read in binary, so Windows line endings leave a '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimBlanks(line).empty()) continue;
    std::size_t equals = line.find('=');
    const std::string_view key = trimBlanks(line.substr(0, equals));
    Value value;
    // The test for a missing '=' must come first, since equals + 1 would wrap to 0 and parse the
    // whole line as the value.
    if (equals == std::string_view::npos || !validKey(key) ||
        !parseValue(trimBlanks(line.substr(equals + 1)), value)) {
      if (damaged++ == 0) firstDamaged = lineNumber;
      continue;
    }
    // When a key appears twice, the later line wins.
    values_.insert_or_assign(std::string(key), value);
  }
  if (damaged > 0)
    engine_.log().warning("preferences", file_.string() + ": ignored " + std::to_string(damaged) +
                                             " damaged line(s), the first at line " +
                                             std::to_string(firstDamaged));
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int Preferences::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  // A value of the other type counts as absent, so asking for a stored text as a number gives the
  // fallback.
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string Preferences::getString(std::string_view key, const std::string& fallback) const {
  auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

bool Preferences::setInt(std::string_view key, int value) {
  return store(key, value);
}

bool Preferences::setString(std::string_view key, std::string_view value) {
  // A line break would cut the value in two when the file is read line by line.
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    engine_.log().error("preferences", "cannot store a line break in \"" + std::string(key) + "\"");
    return false;
  }
  return store(key, std::string(value));
}

bool Preferences::store(std::string_view key, Value value) {
  if (!validKey(key)) {
    engine_.log().error("preferences", "cannot store the key \"" + std::string(key) + "\"");
    return false;
  }
  // Memory changes before the file does: after a failed write the caller gets false, yet lookups
  // return the new value.
  values_.insert_or_assign(std::string(key), std::move(value));
  return write();
}

bool Preferences::write() {
  if (file_.empty()) return true;
  std::string text;
  for (const auto& [key, value] : values_) {
    const int* number = std::get_if<int>(&value);
    // The quotes carry the type: the number 5 is written as 5 and the text 5 as "5", so each reads
    // back as what it was.
    text += key + "=" + (number ? std::to_string(*number) : '"' + std::get<std::string>(value) + '"') + "\n";
  }
  std::string error;
  if (writeFileAtomically(file_, text, error)) return true;
  engine_.log().error("preferences", error);
  return false;
}

}  // namespace engine
