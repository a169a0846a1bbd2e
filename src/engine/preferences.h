// Settings that outlive a run, kept as "Key=value" lines in one file: whole numbers, or texts in double
// quotes (`Language="de"`).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/engine.h"

namespace engine {

class Preferences : public Service {
 public:
  explicit Preferences(Engine& engine);

  // Reads the file (a missing one holds no keys) and writes it back on every change. Without a file the
  // values live in memory only. Damaged lines are logged and skipped.
  void setFile(const std::filesystem::path& file);
  const std::filesystem::path& file() const { return file_; }

  bool hasKey(std::string_view key) const;
  // A key holding the other kind of value reads as the fallback.
  int getInt(std::string_view key, int fallback) const;
  // False (logged) when the key cannot be stored ("=" or a line break in it) or the file cannot be written;
  // a valid value is still kept for this run.
  bool setInt(std::string_view key, int value);
  std::string getString(std::string_view key, const std::string& fallback = {}) const;
  // As setInt; a text with a line break cannot be stored.
  bool setString(std::string_view key, std::string_view value);

 private:
  using Value = std::variant<int, std::string>;
  void read();
  bool store(std::string_view key, Value value);
  bool write();

  Engine& engine_;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
