// Facts about the device the game runs on: its data folder, language and clock, each overridable so the
// command line and tests can pin them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace engine {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalTime&) const = default;
};

// $XDG_DATA_HOME/silent-bells, else ~/.local/share/silent-bells; created when missing.
std::filesystem::path defaultDataFolder();
// A regular file (or a link to one) exists at the path.
bool fileExists(const std::filesystem::path& path);
// The first preferred locale as "language-COUNTRY" ("zh-CN", "en-US", "de"); "en" when unknown.
std::string systemLanguageTag();
LocalTime systemLocalTime();
// Milliseconds since the process was started, to the kernel's 10 ms clock ticks (rounded up, never less
// than the real age); none when the kernel does not say.
std::optional<double> processAgeMs();

class Platform : public Service {
 public:
  explicit Platform(Engine& engine);

  // The folder for saves and preferences: the one set (created when missing), else the default one.
  void setDataFolder(const std::filesystem::path& folder);
  const std::filesystem::path& dataFolder();

  // The tag is kept as given; the game maps tags to its languages.
  void setDeviceLanguageOverride(std::optional<std::string> tag) { languageOverride_ = std::move(tag); }
  std::string deviceLanguageTag() const;

  void setClockOverride(std::optional<LocalTime> time) { clockOverride_ = time; }
  LocalTime localNow() const;

 private:
  Engine& engine_;
  std::filesystem::path dataFolder_;
  std::optional<std::string> languageOverride_;
  std::optional<LocalTime> clockOverride_;
};

}  // namespace engine
