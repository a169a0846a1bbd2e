/*
 * Turns messages into lines, keeps them in memory and copies them to a file once one is open. The
 * level-based calls build the text while raw passes it unchanged, but both end in emit, which
 * stores, writes and echoes.
 */
#include "engine/log.h"

#include <system_error>

namespace engine {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::openFile(const std::filesystem::path& file) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Errors land in ec instead of being thrown, so a failed rename does not stop the new file from
  // being opened.
  if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, file.string() + ".1", ec);
  file_ = std::fopen(file.c_str(), "w");
  path_ = file;
  if (!file_) return false;
  // Lines logged before the file opened are replayed, so it holds the whole history.
  for (const auto& line : lines_) std::fprintf(file_, "%s\n", line.c_str());
  std::fflush(file_);
  return true;
}

void Log::emit(const std::string& line, bool toStderr) {
  lines_.push_back(line);
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  if (toStderr && echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::raw(std::string_view line, LogLevel level) {
  emit(std::string(line), level != LogLevel::Info);
}

void Log::write(LogLevel level, std::string_view area, std::string_view message) {
  // Indexed by the value of LogLevel, so the order must match the enum.
  static constexpr const char* names[] = {"info", "warning", "error"};
  std::string line = names[static_cast<int>(level)];
  line += ' ';
  line += area;
  line += ": ";
  line += message;
  emit(line, level != LogLevel::Info);
}

void Log::warnOnce(std::string_view key, std::string_view area, std::string_view message) {
  if (onceKeys_.find(key) != onceKeys_.end()) return;
  onceKeys_.emplace(key);
  warning(area, message);
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
