// LanguageSvc: every text the player sees, in the language chosen once from the device.
#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/widgets.h"
#include "game/core/registry.h"

namespace game {

enum class LanguageType { zh_cn = 0, zh_tw = 1, en = 2, de = 3, es = 4 };

// The language for a device language tag ("zh-Hant", "zh_TW", "en-US", ...): traditional Chinese for the
// Hant script or the regions that write it, simplified for any other Chinese, English for everything else.
LanguageType languageForDeviceTag(std::string_view tag);
const char* languageName(LanguageType type);

class LanguageSvc : public engine::Component, public Registered<LanguageSvc> {
 public:
  void InitSvc();

  // The text of a text id in the chosen language; empty (and logged once) when the row or its column is
  // missing.
  std::string getLanguageString(int textId) const;
  void setLanguageText(engine::Text& widget, int textId) const { widget.text = getLanguageString(textId); }
  void setLanguageText(engine::Text& widget, const std::string& strText) const { widget.text = strText; }

  LanguageType languageType = LanguageType::en;
};

}  // namespace game
