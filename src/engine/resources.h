// Resources by path: "Img/UI/panel" names assets/Img/UI/panel.png. Paths never leave the asset root.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/sprite.h"

namespace engine {

class Resources : public Service {
 public:
  explicit Resources(Engine& engine);

  void setRoot(const std::filesystem::path& root) { root_ = root; }
  const std::filesystem::path& root() const { return root_; }

  // Why a resource path is refused (absolute, drive letter, backslash, NUL, a ".." segment), or empty.
  // A path that passes is still refused when a symbolic link on the way leads out of the root.
  static std::string refusal(std::string_view resourcePath);

  // The file for a resource path with one of the endings ("png", or "ogg|wav"), or none. A refused path is
  // logged as "refused resource path: <path> (<why>)" and never opened; a missing one as
  // "missing resource: <path>", each once.
  std::optional<std::filesystem::path> locate(std::string_view resourcePath, std::string_view endings,
                                              bool logMissing = true);
  // Same test without logging.
  bool exists(std::string_view resourcePath, std::string_view endings);
  // Reads a text resource (layouts: "xml"); none when missing or refused. `unreadable`, when given, says
  // what is wrong with something that stands at the path but cannot be read (a directory), else is empty.
  std::optional<std::string> readText(std::string_view resourcePath, std::string_view ending,
                                      bool logMissing = true, std::string* unreadable = nullptr);
  // A PNG picture, cached by path; null (logged once) when missing or unreadable.
  std::shared_ptr<const Sprite> sprite(std::string_view resourcePath);

 private:
  void logRefused(std::string_view resourcePath, const std::string& why);

  Engine& engine_;
  std::filesystem::path root_ = "assets";
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

// A whole file's bytes. None when nothing is there (`why` empty) or when what is there cannot be read (`why`
// says so: a directory, no permission).
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& why);

}  // namespace engine
