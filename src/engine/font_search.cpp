// Finding the system's faces with fontconfig.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/fonts.h"

namespace engine {

namespace {

constexpr const char* kPixelFamily = "Unifont";
constexpr int kPixelGrid = 16;

struct Match {
  FontFace face;
  std::string family;
  bool coversLanguage = false;
};

bool covers(FcPattern* match, const char* language) {
  FcLangSet* has = nullptr;
  return FcPatternGetLangSet(match, FC_LANG, 0, &has) == FcResultMatch &&
         FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

// fontconfig's best face for a name ("sans-serif", a family) and a language. FcFontMatch always
// answers, so whether the face really covers the language is checked separately.
std::optional<Match> matchFor(const char* name, const char* language) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return std::nullopt;
  FcLangSet* wanted = FcLangSetCreate();
  FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddLangSet(pattern, FC_LANG, wanted);
  FcLangSetDestroy(wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<Match> found;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    found = Match{{reinterpret_cast<const char*>(file), index},
                  family ? reinterpret_cast<const char*>(family) : "",
                  covers(match, language)};
  }
  FcPatternDestroy(match);
  return found;
}

// Text is drawn in GNU Unifont when it is installed: one bitmap-style face for Latin and both Chinese
// scripts on a 16-pixel grid. Drawn unsmoothed at whole multiples of the grid, its letters have the same
// square pixels as the tiles and frames, where a smooth face looks blurred beside them. fontconfig answers
// a missing family with another one, so the family is checked.
std::optional<FontFace> pixelFace() {
  auto unifontFor = [](const char* language) -> std::optional<FontFace> {
    std::optional<Match> match = matchFor(kPixelFamily, language);
    if (!match || match->family != kPixelFamily || !match->coversLanguage) return std::nullopt;
    return match->face;
  };
  std::optional<FontFace> simplified = unifontFor("zh-cn");
  if (!simplified || unifontFor("zh-tw") != simplified) return std::nullopt;
  simplified->pixelGrid = kPixelGrid;
  return simplified;
}

// What the search found, and what to tell the player about it: the search may run on a worker thread,
// which must not write to the log.
struct FontSearch {
  std::vector<FontFace> faces;
  std::vector<std::pair<LogLevel, std::string>> notes;
};

FontSearch searchSystemFonts() {
  FontSearch found;
  auto error = [&](std::string text) { found.notes.emplace_back(LogLevel::Error, std::move(text)); };
  if (!FcInit()) {
    error("fontconfig cannot start: no text will show");
    return found;
  }
  std::vector<FontFace>& faces = found.faces;
  auto add = [&](const FontFace& face) {
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  };
  std::optional<FontFace> pixel = pixelFace();
  if (pixel)
    add(*pixel);
  else
    error(
        "the pixel font is not installed, so text shows in a smooth font; install the package "
        "fonts-unifont");
  bool chinese = pixel.has_value();
  for (const char* language : {"zh-cn", "zh-tw"}) {
    std::optional<Match> match = matchFor("sans-serif", language);
    if (match && match->coversLanguage) {
      add(match->face);
      chinese = true;
    }
  }
  // Any answer is better than none for Latin text.
  if (std::optional<Match> latin = matchFor("sans-serif", "en")) add(latin->face);
  if (!chinese)
    error(
        "no installed font covers Chinese, so Chinese text will not show; install the package "
        "fonts-unifont or fonts-wqy-microhei");
  if (faces.empty()) error("fontconfig found no font: no text will show");
  for (const FontFace& face : faces)
    found.notes.emplace_back(LogLevel::Info,
                             "using " + face.file.string() + " (face " + std::to_string(face.index) + ")");
  return found;
}

std::future<FontSearch>& earlySearch() {
  static std::future<FontSearch> search;
  return search;
}

}  // namespace

void startSystemFontSearch() {
  if (!earlySearch().valid()) earlySearch() = std::async(std::launch::async, searchSystemFonts);
}

std::vector<FontFace> findSystemFonts(Log& log) {
  FontSearch found = earlySearch().valid() ? earlySearch().get() : searchSystemFonts();
  for (const auto& [level, text] : found.notes) log.write(level, "fonts", text);
  return std::move(found.faces);
}

}  // namespace engine
