/*
 * Settles the language of the game and keeps the captions on screen in step with it. InitSvc sets
 * languageType, which picks the column getLanguageString reads; until it runs, texts come out in
 * English. Writing a caption by text id records the widget in captions_, and setLanguageChoice
 * later rewrites those that still show it, while a text composed by the caller takes its widget
 * off the record.
 */
#include "game/config/language_svc.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/preferences.h"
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
  // The script outranks the region: "zh-Hans-HK" stays simplified despite its hk, while
  // "zh_TW.UTF-8" splits into zh and tw and gives traditional.
  if (!has("hans") && (has("tw") || has("hk") || has("mo"))) return LanguageType::zh_tw;
  return LanguageType::zh_cn;
}

const char* languageName(LanguageType type) {
  static constexpr const char* names[] = {"zh_cn", "zh_tw", "en", "de", "es"};
  return names[static_cast<int>(type)];
}

std::optional<LanguageChoice> languageChoiceFromTag(std::string_view tag) {
  // std::in_place builds a present result that holds an empty choice, meaning the device's
  // language; std::nullopt would instead say that the tag is unknown.
  if (tag.empty() || tag == "device") return std::optional<LanguageChoice>(std::in_place);
  for (LanguageType type :
       {LanguageType::zh_cn, LanguageType::zh_tw, LanguageType::en, LanguageType::de, LanguageType::es})
    if (tag == languageName(type)) return std::optional<LanguageChoice>(std::in_place, type);
  return std::nullopt;
}

void LanguageSvc::InitSvc() {
  publishInstance();
  const std::string stored = engine()->service<engine::Preferences>().getString(kPreference);
  std::optional<LanguageChoice> choice = languageChoiceFromTag(stored);
  if (!choice)
    engine()->log().warning("preferences", std::string(kPreference) + " \"" + stored +
                                               "\" is no language of the game; the device's is used");
  // Only the presence of the command-line choice counts: a given "device" is present but empty
  // inside, and still overrides a stored "de".
  m_languageChoice = commandLineChoice_.value_or(choice.value_or(LanguageChoice{}));
  languageType = m_languageChoice.value_or(deviceLanguage());
}

LanguageType LanguageSvc::deviceLanguage() const {
  return languageForDeviceTag(engine()->service<engine::Platform>().deviceLanguageTag());
}

void LanguageSvc::setLanguageChoice(LanguageChoice choice) {
  m_languageChoice = choice;
  engine()->service<engine::Preferences>().setString(kPreference, choice ? languageName(*choice) : "");
  languageType = choice.value_or(deviceLanguage());
  rewriteCaptions();
}

void LanguageSvc::setLanguageText(engine::Text& widget, int textId) const {
  widget.text = getLanguageString(textId);
  if (captions_.size() >= sweepAt_) {
    std::erase_if(captions_, [](const auto& entry) { return !entry.second.widget; });
    // Doubling keeps sweeps rare: with 100 widgets still alive the next one waits for 200 entries,
    // and it never comes below 64.
    sweepAt_ = std::max<std::size_t>(64, 2 * captions_.size());
  }
  // The key is the address, so a new widget placed where a dead one stood replaces the old entry.
  captions_.insert_or_assign(&widget, Caption{&widget, textId, widget.text});
}

void LanguageSvc::setLanguageText(engine::Text& widget, const std::string& strText) const {
  widget.text = strText;
  captions_.erase(&widget);
}

void LanguageSvc::rewriteCaptions() {
  // A widget whose text was since written otherwise no longer shows its caption and is let go.
  std::erase_if(captions_, [](const auto& entry) {
    const engine::Text* widget = entry.second.widget.get();
    return !widget || widget->text != entry.second.shown;
  });
  // Only live widgets are left after the sweep above, so they need no test. Renewing `shown` lets
  // the next change of language recognise the caption again.
  for (auto& [key, caption] : captions_) {
    caption.shown = getLanguageString(caption.textId);
    caption.widget->text = caption.shown;
  }
}

std::string LanguageSvc::getLanguageString(int textId) const {
  engine::Log& log = engine()->log();
  const Cfg_LanguageText* row = ResSvc::Instance ? ResSvc::Instance->GetCfg_LanguageText(textId) : nullptr;
  if (!row) {
    std::string message = "LanguageText has no row " + std::to_string(textId);
    log.warnOnce("content: " + message, "content", message);
    return {};
  }
  // languageType indexes this array, so its order must match the values of LanguageType, as must
  // the names in languageName.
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
