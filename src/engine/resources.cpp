#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(Engine& engine) : engine_(engine) {}

std::string Resources::refusal(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string_view::npos) return "contains NUL";
  if (path.find('\\') != std::string_view::npos) return "contains a backslash";
  if (path.front() == '/') return "absolute path";
  if (path.size() >= 2 && path[1] == ':') return "drive letter";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return "leaves the asset root";
    start = end + 1;
  }
  return {};
}

std::optional<std::filesystem::path> Resources::locate(std::string_view resourcePath,
                                                       std::string_view endings, bool logMissing) {
  std::string why = refusal(resourcePath);
  if (!why.empty()) {
    std::string shown(resourcePath);
    for (char& c : shown)
      if (c == '\0') c = '?';
    engine_.log().warnOnce("refused:" + shown, "resources",
                           "refused resource path: " + shown + " (" + why + ")");
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start <= endings.size()) {
    std::size_t end = endings.find('|', start);
    if (end == std::string_view::npos) end = endings.size();
    std::filesystem::path file =
        root_ / (std::string(resourcePath) + "." + std::string(endings.substr(start, end - start)));
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    start = end + 1;
  }
  if (logMissing)
    engine_.log().warnOnce("missing:" + std::string(resourcePath), "resources",
                           "missing resource: " + std::string(resourcePath));
  return std::nullopt;
}

bool Resources::exists(std::string_view resourcePath, std::string_view endings) {
  if (!refusal(resourcePath).empty()) return false;
  return locate(resourcePath, endings, false).has_value();
}

std::optional<std::string> Resources::readText(std::string_view resourcePath, std::string_view ending,
                                               bool logMissing) {
  auto file = locate(resourcePath, ending, logMissing);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view resourcePath) {
  auto cached = sprites_.find(resourcePath);
  if (cached != sprites_.end()) return cached->second;
  std::shared_ptr<const Sprite> loaded;
  if (auto file = locate(resourcePath, "png")) {
    std::string error;
    loaded = Sprite::loadPng(file->string(), error);
    if (!loaded) engine_.log().warnOnce("badpng:" + std::string(resourcePath), "resources", error);
  }
  sprites_.emplace(std::string(resourcePath), loaded);
  return loaded;
}

}  // namespace engine
