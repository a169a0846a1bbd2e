// Resource paths of the game's templates and sprites, relative to the asset root and without file endings.
// The tables are at "Config/<Table>" (see the table list of the config loader). The code names these paths
// only through this file, and the content checker finds each of them in the assets.
#pragma once

namespace game::PathDefine {

inline constexpr const char* PrebUrl_BagItem = "Prefabs/Item/Item_Bag";
inline constexpr const char* PrebUrl_SkillItem = "Prefabs/Item/Item_Skill";
inline constexpr const char* PrebUrl_TextPropHurt = "Prefabs/Item/Text_propHurt";
inline constexpr const char* PrebUrl_GetObjItem = "Prefabs/Item/GetObjItem";
inline constexpr const char* PrebUrl_SaveItem = "Prefabs/Item/SaveItem";

inline constexpr const char* ImgUrl_BtnSoundOn = "Img/UI/Lobby/archive_noice_01";
inline constexpr const char* ImgUrl_BtnSoundOff = "Img/UI/Lobby/archive_noice_02";
inline constexpr const char* ImgUrl_Page01_Normal = "Img/UI/Map/button_empty_02";
inline constexpr const char* ImgUrl_Page01_Select = "Img/UI/Map/button_choice_05";
inline constexpr const char* ImgUrl_Page02_Normal = "Img/UI/Map/button_empty_03";
inline constexpr const char* ImgUrl_Page02_Select = "Img/UI/Map/button_choice_03";
inline constexpr const char* ImgUrl_Page03_Normal = "Img/UI/Map/button_empty_04";
inline constexpr const char* ImgUrl_Page03_Select = "Img/UI/Map/button_choice_04";
inline constexpr const char* ImgUrl_BagItemNormal = "Img/UI/Map/box_empty_01";
inline constexpr const char* ImgUrl_BagItemSelect = "Img/UI/Map/box_choice_02";
inline constexpr const char* ImgUrl_Role01 = "Img/Anim/Role/hero_down";
inline constexpr const char* ImgUrl_Role02 = "Img/Anim/Role/npc_015_down";
inline constexpr const char* ImgUrl_Role03 = "Img/Anim/Role/npc_033_down";
// Heads 2 and 3 use files 03 and 02: the art was drawn in that order.
inline constexpr const char* ImgUrl_Head01 = "Img/UI/Map/menu_head_01";
inline constexpr const char* ImgUrl_Head02 = "Img/UI/Map/menu_head_03";
inline constexpr const char* ImgUrl_Head03 = "Img/UI/Map/menu_head_02";
inline constexpr const char* ImgUrl_BoxClose = "Img/LiveObj/bao_xiang";
inline constexpr const char* ImgUrl_BoxOpen = "Img/LiveObj/bao_xiang_open";
inline constexpr const char* ImgUrl_NpcWuQi = "Img/Anim/Role/npc_032_down";
inline constexpr const char* ImgUrl_NpcZhaHuo = "Img/Anim/Role/npc_011_down";
inline constexpr const char* ImgUrl_NpcYaoDian = "Img/Anim/Role/npc_032_down";
inline constexpr const char* ImgUrl_NpcDanPu = "Img/Anim/Role/npc_011_down";

struct NamedPath {
  const char* name;
  const char* path;
};
// clang-format off
#define RPG_NAMED_PATH(name) NamedPath{#name, name}
// clang-format on

// Every picture above, which the content checker requires as a .png.
inline constexpr NamedPath kPictures[] = {
    RPG_NAMED_PATH(ImgUrl_BtnSoundOn),    RPG_NAMED_PATH(ImgUrl_BtnSoundOff),
    RPG_NAMED_PATH(ImgUrl_Page01_Normal), RPG_NAMED_PATH(ImgUrl_Page01_Select),
    RPG_NAMED_PATH(ImgUrl_Page02_Normal), RPG_NAMED_PATH(ImgUrl_Page02_Select),
    RPG_NAMED_PATH(ImgUrl_Page03_Normal), RPG_NAMED_PATH(ImgUrl_Page03_Select),
    RPG_NAMED_PATH(ImgUrl_BagItemNormal), RPG_NAMED_PATH(ImgUrl_BagItemSelect),
    RPG_NAMED_PATH(ImgUrl_Role01),        RPG_NAMED_PATH(ImgUrl_Role02),
    RPG_NAMED_PATH(ImgUrl_Role03),        RPG_NAMED_PATH(ImgUrl_Head01),
    RPG_NAMED_PATH(ImgUrl_Head02),        RPG_NAMED_PATH(ImgUrl_Head03),
    RPG_NAMED_PATH(ImgUrl_BoxClose),      RPG_NAMED_PATH(ImgUrl_BoxOpen),
    RPG_NAMED_PATH(ImgUrl_NpcWuQi),       RPG_NAMED_PATH(ImgUrl_NpcZhaHuo),
    RPG_NAMED_PATH(ImgUrl_NpcYaoDian),    RPG_NAMED_PATH(ImgUrl_NpcDanPu),
};
// The object templates the game builds so far, which the checker requires as .xml layouts. A template joins
// the list with the code that instantiates it.
inline constexpr NamedPath kTemplates[] = {RPG_NAMED_PATH(PrebUrl_SaveItem), RPG_NAMED_PATH(PrebUrl_BagItem)};

#undef RPG_NAMED_PATH

}  // namespace game::PathDefine
