// The error log: one line per message, "<level> <area>: <message>", to a file and (warnings and
// errors) to standard error.
#pragma once

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Starts writing to the file, keeping the previous run's file as "<file>.1".
  bool openFile(const std::filesystem::path& file);
  const std::filesystem::path& filePath() const { return path_; }
  // Whether warnings and errors are echoed to standard error (on by default).
  void setEcho(bool echo) { echo_ = echo; }

  void info(std::string_view area, std::string_view message) { write(LogLevel::Info, area, message); }
  void warning(std::string_view area, std::string_view message) { write(LogLevel::Warning, area, message); }
  void error(std::string_view area, std::string_view message) { write(LogLevel::Error, area, message); }
  // Writes a line verbatim (lines whose wording is fixed by the game); as a warning or an error it goes to
  // standard error too.
  void raw(std::string_view line, LogLevel level = LogLevel::Info);
  // Logs a warning only the first time its key is seen.
  void warnOnce(std::string_view key, std::string_view area, std::string_view message);

  void write(LogLevel level, std::string_view area, std::string_view message);

  // Every line written so far (for tests and the console).
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;

 private:
  void emit(const std::string& line, bool toStderr);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  bool echo_ = true;
  std::vector<std::string> lines_;
  std::set<std::string, std::less<>> onceKeys_;
};

}  // namespace engine
