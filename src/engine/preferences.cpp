#include "engine/preferences.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "engine/atomic_file.h"

namespace engine {

namespace {

bool validKey(std::string_view key) {
  return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos;
}

// Text editors write "Key = value" as readily as "Key=value".
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool parseInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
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
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimBlanks(line).empty()) continue;
    std::size_t equals = line.find('=');
    const std::string_view key = trimBlanks(line.substr(0, equals));
    int value = 0;
    if (equals == std::string_view::npos || !validKey(key) ||
        !parseInt(trimBlanks(line.substr(equals + 1)), value)) {
      if (damaged++ == 0) firstDamaged = lineNumber;
      continue;
    }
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
  return it == values_.end() ? fallback : it->second;
}

bool Preferences::setInt(std::string_view key, int value) {
  if (!validKey(key)) {
    engine_.log().error("preferences", "cannot store the key \"" + std::string(key) + "\"");
    return false;
  }
  values_.insert_or_assign(std::string(key), value);
  return write();
}

bool Preferences::write() {
  if (file_.empty()) return true;
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  std::string error;
  if (writeFileAtomically(file_, text, error)) return true;
  engine_.log().error("preferences", error);
  return false;
}

}  // namespace engine
