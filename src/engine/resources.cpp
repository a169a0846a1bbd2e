/*
 * Maps resource names to files under root_ and loads them. locate is the gate that exists,
 * readText and sprite go through: it checks the name as text, tries the endings in order, then
 * checks where the file it found really lies. sprite remembers its results in sprites_, while
 * readText reads the file again on each call.
 */
#include "engine/resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/resource_paths.h"

namespace engine {

namespace {

// What stands at a path where a file should be, when it is something else; empty otherwise.
std::string notAFile(const std::filesystem::file_status& status) {
  return std::filesystem::is_directory(status) ? "is a directory, not a file" : "";
}

}  // namespace

Resources::Resources(Engine& engine) : engine_(engine) {}

std::string Resources::refusal(std::string_view path) {
  return paths::resourceRefusal(path);
}

void Resources::logRefused(std::string_view resourcePath, const std::string& why) {
  // A NUL is one of the reasons for a refusal, and it could cut the message short wherever that is
  // handled as a C string.
  std::string shown(resourcePath);
  for (char& c : shown)
    if (c == '\0') c = '?';
  engine_.log().warnOnce("refused:" + shown, "resources",
                         "refused resource path: " + shown + " (" + why + ")");
}

std::optional<std::filesystem::path> Resources::locate(std::string_view resourcePath,
                                                       std::string_view endings, bool logMissing) {
  std::string why = refusal(resourcePath);
  if (!why.empty()) {
    logRefused(resourcePath, why);
    return std::nullopt;
  }
  std::size_t start = 0;
  // Endings are tried from left to right and the first regular file wins: "a/b" with "ogg|wav"
  // tries a/b.ogg, then a/b.wav. The ending is appended as text, so a dot in the name stays:
  // "v1.2" becomes "v1.2.png".
  while (start <= endings.size()) {
    std::size_t end = endings.find('|', start);
    if (end == std::string_view::npos) end = endings.size();
    std::filesystem::path file =
        root_ / (std::string(resourcePath) + "." + std::string(endings.substr(start, end - start)));
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      // The path stays inside the root as written; a symbolic link on the way may still lead out.
      why = paths::outsideRoot(file, root_);
      if (why.empty()) return file;
      // A file that leads outside ends the search; the endings after it are not tried.
      logRefused(resourcePath, why);
      return std::nullopt;
    }
    start = end + 1;
  }
  if (logMissing)
    engine_.log().warnOnce("missing:" + std::string(resourcePath), "resources",
                           "missing resource: " + std::string(resourcePath));
  return std::nullopt;
}

bool Resources::exists(std::string_view resourcePath, std::string_view endings) {
  // locate logs a refusal even with logMissing off, so a name refused as written is turned away
  // before it gets there.
  if (!refusal(resourcePath).empty()) return false;
  return locate(resourcePath, endings, false).has_value();
}

std::optional<std::string> Resources::readText(std::string_view resourcePath, std::string_view ending,
                                               bool logMissing, std::string* unreadable) {
  std::string why;
  std::optional<std::string> text;
  std::error_code ec;
  // When nothing was located, the path is probed once more to tell a directory from plain absence.
  // A name refused as written is not probed.
  if (auto file = locate(resourcePath, ending, logMissing))
    text = readWholeFile(*file, why);
  else if (refusal(resourcePath).empty())
    why = notAFile(
        std::filesystem::status(root_ / (std::string(resourcePath) + "." + std::string(ending)), ec));
  if (unreadable) *unreadable = why;
  return text;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& why) {
  why.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return std::nullopt;
  why = notAFile(status);
  if (!why.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  // An empty file sets the fail bit on buffer, not on in, so it passes the test below and comes
  // back as an empty text.
  if (in) buffer << in.rdbuf();
  if (!in || in.bad()) {
    why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return std::nullopt;
  }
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
  // A null result is stored too, so a missing or broken picture is not looked for again. setRoot
  // leaves this cache alone, so the root has to be set before the first sprite call.
  sprites_.emplace(std::string(resourcePath), loaded);
  return loaded;
}

}  // namespace engine
