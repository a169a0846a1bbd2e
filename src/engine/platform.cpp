/*
 * Answers questions about the machine from the environment, the password database, SDL, the C
 * clock and /proc. The free functions ask the system on each call, and Platform puts an optional
 * override in front of the language and the clock. The data folder works differently: it is
 * settled by setDataFolder, or else by the first dataFolder call, and then kept. setDataFolder
 * therefore has to run before other code takes the path, or the two will use different folders.
 */
#include "engine/platform.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {

// $HOME wins over the account's entry in the password database, and an empty HOME counts as unset.
std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

}  // namespace

std::filesystem::path defaultDataFolder() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base =
      xdg && xdg[0] == '/' ? std::filesystem::path(xdg) : homeFolder() / ".local/share";
  std::filesystem::path folder = base / "silent-bells";
  // The error_code overload reports a failure without throwing, and the path is returned whether
  // or not the folder could be made.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string systemLanguageTag() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string tag;
  // SDL closes the array with an entry whose language is null, so a list with no locales shows up
  // in the first entry.
  if (locales && locales[0].language && locales[0].language[0]) {
    tag = locales[0].language;
    if (locales[0].country && locales[0].country[0]) tag += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return tag.empty() ? "en" : tag;
}

LocalTime systemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<double> processAgeMs() {
  // The 22nd field of /proc/self/stat is the start time in clock ticks since boot; the name in the second
  // may hold spaces and parentheses, so the fields are counted after its last ')'.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  // The text after the name begins with field 3, so this discards fields 3 to 21 and leaves the
  // stream just before field 22.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  timespec now{};
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
    return std::nullopt;
  // Both times count from boot. At 100 ticks per second, a start at tick 5000 and a clock of 50.25
  // s give (50.25 - 50) * 1000 = 250 ms.
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
          static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond)) *
         1000.0;
}

Platform::Platform(Engine& engine) : engine_(engine) {}

void Platform::setDataFolder(const std::filesystem::path& folder) {
  dataFolder_ = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    engine_.log().warning("platform",
                          "cannot create the data folder " + folder.string() + ": " + ec.message());
}

const std::filesystem::path& Platform::dataFolder() {
  if (dataFolder_.empty()) dataFolder_ = defaultDataFolder();
  return dataFolder_;
}

std::string Platform::deviceLanguageTag() const {
  return languageOverride_ ? *languageOverride_ : systemLanguageTag();
}

LocalTime Platform::localNow() const {
  return clockOverride_ ? *clockOverride_ : systemLocalTime();
}

}  // namespace engine
