/*
 * Replaces a file by writing a temporary one in the same folder, syncing it, and renaming it over
 * the target. The data is synced before the rename, so the final name never points at contents
 * still waiting to reach the disk. The temporary name is fixed, so two writers of one file must
 * not overlap.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take fewer bytes than asked, so the loop goes on with the rest.
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes and closes the temporary file; the failed step (errno kept) or null.
const char* writeTemporary(const std::filesystem::path& tmp, std::string_view bytes) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "create";
  const char* step = nullptr;
  if (!writeAll(fd, bytes))
    step = "write";
  else if (::fsync(fd) != 0)
    step = "sync";
  // close() may overwrite errno, and the earlier step's reason is the one to report.
  int savedErrno = errno;
  if (::close(fd) != 0 && !step) return "close";
  errno = savedErrno;
  return step;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const char* step = writeTemporary(tmp, bytes);
  if (!step && ::rename(tmp.c_str(), file.c_str()) != 0) step = "rename";
  if (step) {
    std::string target = tmp.string();
    if (std::string_view(step) == "rename") target += " over " + file.string();
    // Composed before the unlink, which can change errno.
    error = std::string("cannot ") + step + " " + target + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

}  // namespace engine
