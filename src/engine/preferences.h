// Integer settings that outlive a run, kept as "Key=value" lines in one file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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
  int getInt(std::string_view key, int fallback) const;
  // False (logged) when the key cannot be stored ("=" or a line break in it) or the file cannot be written;
  // a valid value is still kept for this run.
  bool setInt(std::string_view key, int value);

 private:
  void read();
  bool write();

  Engine& engine_;
  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
