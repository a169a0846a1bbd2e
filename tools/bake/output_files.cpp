/*
 * Checks the resource paths that sources name, and puts baked bytes on disk. Unchanged files are
 * left alone, and a changed one is replaced by renaming a finished temporary over it, so a failed
 * write leaves the old file as it was.
 */
#include "output_files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace bake {

namespace fs = std::filesystem;

std::string checkedResourcePath(const SourceFile& file, const SourceLine& line, const std::string& path,
                                std::string_view root) {
  auto fail = [&](const std::string& why) { file.fail(line, "bad output path '" + path + "': " + why); };
  if (!path.starts_with(root) || path.size() == root.size()) fail("it must lie under " + std::string(root));
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == "." || part == "..") fail("empty, '.' or '..' part");
  }
  // getline yields no empty part after a final '/', so "Img/a/" passes the loop and needs this
  // check.
  if (path.back() == '/') fail("it names a folder");
  if (fs::path(path).has_extension()) fail("resource paths have no file ending");
  return path;
}

bool writeIfChanged(const fs::path& file, std::string_view bytes) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream current;
      current << in.rdbuf();
      if (current.str() == bytes) return false;
    }
  }
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) throw SourceError(file.parent_path().string(), 0, "cannot create folder: " + error.message());
  // The process id keeps two bakers running at once from sharing a temporary file.
  fs::path temporary = file;
  temporary += "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that the destructor would swallow, before the rename
    // can put a short file in place.
    if (!out.flush()) {
      fs::remove(temporary, error);
      throw SourceError(file.string(), 0, "cannot be written");
    }
  }
  fs::rename(temporary, file, error);
  if (error) {
    // The remove below overwrites error, so its message is saved first.
    std::string why = error.message();
    fs::remove(temporary, error);
    throw SourceError(file.string(), 0, "cannot replace the file: " + why);
  }
  return true;
}

}  // namespace bake
