#include "game/config/language_svc.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

std::vector<std::string> tagParts(std::string_view tag) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : tag) {
    if (c == '-' || c == '_' || c == '.' || c == '@') {
      parts.push_back(part);
      part.clear();
      if (c == '.' || c == '@') break;  // "zh_TW.UTF-8", "de@euro": the rest is no part of the language
      continue;
    }
    part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

LanguageType languageForDeviceTag(std::string_view tag) {
  std::vector<std::string> parts = tagParts(tag);
  if (parts.empty() || parts[0] != "zh") return LanguageType::en;
  auto has = [&parts](const char* p) { return std::find(parts.begin() + 1, parts.end(), p) != parts.end(); };
  if (has("hant")) return LanguageType::zh_tw;
  if (!has("hans") && (has("tw") || has("hk") || has("mo"))) return LanguageType::zh_tw;
  return LanguageType::zh_cn;
}

const char* languageName(LanguageType type) {
  static constexpr const char* names[] = {"zh_cn", "zh_tw", "en", "de", "es"};
  return names[static_cast<int>(type)];
}

void LanguageSvc::InitSvc() {
  publishInstance();
  languageType = languageForDeviceTag(engine()->service<engine::Platform>().deviceLanguageTag());
}

std::string LanguageSvc::getLanguageString(int textId) const {
  engine::Log& log = engine()->log();
  const Cfg_LanguageText* row = ResSvc::Instance ? ResSvc::Instance->GetCfg_LanguageText(textId) : nullptr;
  if (!row) {
    std::string message = "LanguageText has no row " + std::to_string(textId);
    log.warnOnce("content: " + message, "content", message);
    return {};
  }
  const std::optional<std::string>* columns[] = {&row->zh_cn, &row->zh_tw, &row->en, &row->de, &row->es};
  const std::optional<std::string>& text = *columns[static_cast<int>(languageType)];
  if (!text) {
    std::string message =
        std::string("LanguageText row ") + std::to_string(textId) + " has no " + languageName(languageType);
    log.warnOnce("content: " + message, "content", message);
    return {};
  }
  return *text;
}

}  // namespace game
