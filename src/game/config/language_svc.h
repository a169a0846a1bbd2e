// LanguageSvc: every text the player sees, in the language the player chose or, by default, the one the
// device's language gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object.h"
#include "engine/widgets.h"
#include "game/core/registry.h"

namespace game {

enum class LanguageType { zh_cn = 0, zh_tw = 1, en = 2, de = 3, es = 4 };
// The player's choice of language; none follows the device.
using LanguageChoice = std::optional<LanguageType>;

// The language for a device language tag ("zh-Hant", "zh_TW", "en-US", ...): traditional Chinese for the
// Hant script or the regions that write it, simplified for any other Chinese, English for everything else.
LanguageType languageForDeviceTag(std::string_view tag);
const char* languageName(LanguageType type);
// "zh_cn", "zh_tw", "en", "de", "es", or "device" (also the empty text) for the device's language; none for
// any other tag.
std::optional<LanguageChoice> languageChoiceFromTag(std::string_view tag);

class LanguageSvc : public engine::Component, public Registered<LanguageSvc> {
 public:
  // The preference that keeps the choice: empty for the device's language, else the language's name.
  static constexpr const char* kPreference = "Language";

  // `commandLineChoice`, when given, replaces the stored choice for this run.
  explicit LanguageSvc(std::optional<LanguageChoice> commandLineChoice = std::nullopt)
      : commandLineChoice_(commandLineChoice) {}

  void InitSvc();

  // The text of a text id in the chosen language; empty (and logged once) when the row or its column is
  // missing.
  std::string getLanguageString(int textId) const;
  // Writes the text of a text id; the widget follows a later change of language.
  void setLanguageText(engine::Text& widget, int textId) const;
  // Writes a text composed by the caller, unchanged.
  void setLanguageText(engine::Text& widget, const std::string& strText) const;

  // Stores the choice and shows it at once: every text written from a text id that still shows it is
  // written again in the new language.
  void setLanguageChoice(LanguageChoice choice);
  LanguageChoice languageChoice() const { return m_languageChoice; }

  LanguageType languageType = LanguageType::en;

 private:
  struct Caption {
    engine::Weak<engine::Text> widget;
    int textId = 0;
    std::string shown;
  };
  LanguageType deviceLanguage() const;
  void rewriteCaptions();

  std::optional<LanguageChoice> commandLineChoice_;
  LanguageChoice m_languageChoice;
  // Captions are remembered by the const lookups every window uses; dead widgets are swept as it grows.
  mutable std::unordered_map<const engine::Text*, Caption> captions_;
  mutable std::size_t sweepAt_ = 64;
};

}  // namespace game
