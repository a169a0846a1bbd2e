/*
 * Draws the hero sheet from the saved game state, over and over while the window updates. The
 * window keeps no copy of the hero and no selected index: a click on a head passes the index to
 * MapUISys, and the next update asks MapUISys which hero to draw. Because the redraw runs every
 * frame, texts and the portrait are written only when they differ from what is shown. The
 * language, table and save services must exist before the first draw, as they are used without a
 * check.
 */
#include "game/map/hero_info_wnd.h"

#include <cstdint>
#include <utility>

#include "game/config/language_svc.h"
#include "game/core/path_define.h"
#include "game/core/res_svc.h"
#include "game/frontend/sound_sys.h"
#include "game/map/map_ui_sys.h"
#include "game/save/save_sys.h"

namespace game {

namespace {

// The array fields of the three heads, one element per hero.
constexpr const char* kHeadFrames = "roleHeadFrame";
// The same icons serve as the buttons to click and as the images that are dimmed.
constexpr const char* kHeadIcons = "headIconArray";
// Language text ids of the heroes' names, indexed by hero like the portraits below.
constexpr int kNameTexts[] = {1, 2, 3};
constexpr const char* kPortraits[] = {PathDefine::ImgUrl_Role01, PathDefine::ImgUrl_Role02,
                                      PathDefine::ImgUrl_Role03};
// The dimmed heads' opacity, 100 of 255.
constexpr std::uint8_t kDimmedAlpha = 100;
// From this level on no table row is looked up and the experience reads "--/--".
constexpr int kMaxLevel = 59;
// This code has its own text, 1840. Its last four digits are all 0, so mianYiChars would return an
// empty string for it.
constexpr int kNoImmunity = 10000;

std::string fraction(int value, int of) {
  return std::to_string(value) + "/" + std::to_string(of);
}

}  // namespace

// Reads one decimal digit per status; only the digit 1 counts, and the ten-thousands digit is
// ignored. For 11010 the digits tested are 1, 0, 1, 0, which gives the first and the third
// character.
std::string mianYiChars(int mianYiNum) {
  static const std::pair<int, const char*> kStatuses[] = {{1000, "毒"}, {100, "乱"}, {10, "封"}, {1, "眠"}};
  std::string chars;
  for (const auto& [place, status] : kStatuses)
    if (mianYiNum / place % 10 == 1) chars += status;
  return chars;
}

// Writes the fixed captions once; the changing values are left to update. A caption the layout
// lacks is skipped.
void HeroInfoWnd::start() {
  static const std::pair<const char*, int> kLabels[] = {
      {"text_Lv", 10},    {"text_Exp", 11},    {"text_Hp", 12},     {"text_Mp", 13},
      {"text_At", 14},    {"text_Df", 15},     {"text_ShenFa", 16}, {"text_LingLi", 17},
      {"text_Lucky", 18}, {"text_MianYi", 19}, {"text_Money", 20}};
  const LanguageSvc& texts = *LanguageSvc::Instance;
  for (const auto& [name, textId] : kLabels)
    if (auto* label = widget<engine::Text>(name)) texts.setLanguageText(*label, textId);
  WIRE_BUTTON(part(kHeadIcons, 0), onHead01Clicked);
  WIRE_BUTTON(part(kHeadIcons, 1), onHead02Clicked);
  WIRE_BUTTON(part(kHeadIcons, 2), onHead03Clicked);
}

void HeroInfoWnd::update(float /*dt*/) {
  // Many writers change what the sheet shows (a heal, a battle, a purchase); redrawing from the state while
  // the sheet is up keeps it current whichever one did.
  if (MapUISys* ui = MapUISys::Instance) reflushHeroInfo(ui->getCurHeadIndex());
}

// White leaves the picture's own colours alone, so only the opacity marks the choice. An index
// outside 0 to 2 dims all three heads.
void HeroInfoWnd::setSelectHeadIndex(int heroIndex) {
  for (int i = 0; i < kHeroCount; ++i)
    if (auto* icon = widget<engine::Image>(kHeadIcons, std::size_t(i)))
      icon->color = {255, 255, 255, i == heroIndex ? std::uint8_t{255} : kDimmedAlpha};
}

// An index outside the three heroes leaves the sheet as it was, which also guards the array
// accesses below.
void HeroInfoWnd::reflushHeroInfo(int heroIndex) {
  if (heroIndex < 0 || heroIndex >= kHeroCount) return;
  const SaveSys& save = *SaveSys::Instance;
  const HeroInfo& hero = save.m_heroInfoArray[heroIndex];
  const LanguageSvc& texts = *LanguageSvc::Instance;

  // The second and third heads appear once their m_fri value is nonzero; the first head is not
  // touched here.
  if (engine::Object* frame = part(kHeadFrames, 1)) frame->setActive(save.m_fri01 != 0);
  if (engine::Object* frame = part(kHeadFrames, 2)) frame->setActive(save.m_fri02 != 0);

  setValue("text_Name", texts.getLanguageString(kNameTexts[heroIndex]));
  auto* portrait = widget<engine::Image>("img_Role");
  if (portrait && portrait->spritePath() != kPortraits[heroIndex]) portrait->setSprite(kPortraits[heroIndex]);

  setValue("text_LvNum", std::to_string(hero.m_Lv));
  // The level table keeps a run of rows per hero: 6400 + level, 6500 + level, 6600 + level. A hero at the
  // cap, or at a level without a row, has no next level to count towards.
  const Cfg_Level* level =
      hero.m_Lv < kMaxLevel ? ResSvc::Instance->GetCfg_Level(6400 + 100 * heroIndex + hero.m_Lv) : nullptr;
  // Hero 1 at level 12 uses row 6400 + 100 + 12 = 6512; with 30 points and a row asking for 80 the
  // sheet shows "30/80".
  setValue("text_ExpNum", level ? fraction(hero.m_Exp, level->exp) : "--/--");
  setValue("text_HpNum", fraction(hero.m_curHp, hero.m_maxHp));
  setValue("text_MpNum", fraction(hero.m_curMp, hero.m_maxMp));
  setValue("text_AtNum", std::to_string(hero.m_at));
  setValue("text_DfNum", std::to_string(hero.m_df));
  setValue("text_ShenFaNum", std::to_string(hero.m_shenFa));
  setValue("text_LingLiNum", std::to_string(hero.m_lingLi));
  setValue("text_LuckyNum", std::to_string(hero.m_xingYun));

  const int mianYi = save.getMianYiNum(heroIndex);
  setValue("text_MianYiNum", mianYi == kNoImmunity ? texts.getLanguageString(1840) : mianYiChars(mianYi));
  setValue("text_MoneyNum", std::to_string(save.m_moneyNum));
}

void HeroInfoWnd::onHead01Clicked() {
  selectHead(0);
}
void HeroInfoWnd::onHead02Clicked() {
  selectHead(1);
}
void HeroInfoWnd::onHead03Clicked() {
  selectHead(2);
}

// Nothing is redrawn here: the sheet follows at its next update, through the index MapUISys
// returns. The sound may be missing, but MapUISys may not.
void HeroInfoWnd::selectHead(int heroIndex) {
  if (SoundSys* sound = SoundSys::Instance) sound->playSoundEffect(130);
  MapUISys::Instance->setSelectHeadIndex(heroIndex);
}

// Comparing first avoids assigning an unchanged text every frame; a name the layout lacks is
// ignored.
void HeroInfoWnd::setValue(const char* name, const std::string& value) const {
  if (auto* text = widget<engine::Text>(name); text && text->text != value) text->text = value;
}

}  // namespace game
