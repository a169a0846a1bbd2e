// The seven stats that items raise, for good (usable items) or while worn (equipment), on either record of a
// hero: the game state's HeroInfo and the battle's RoleBaseInfo name them differently.
#pragma once

#include "game/core/saturating.h"

namespace game {

// The record's maximum HP and MP, attack, defence, speed, spirit and luck.
struct StatView {
  int& maxHp;
  int& maxMp;
  int& at;
  int& df;
  int& shenFa;
  int& lingLi;
  int& xingYun;
};

enum class Bonus { Add, Remove };

// Adds (or removes) the seven bonuses of an Equipment or UseObject row, each sum saturating. Current HP and
// MP are the caller's: some rules lower them to a lowered maximum, others leave them.
template <class Row>
void applyStatBonus(StatView stats, const Row& row, Bonus bonus = Bonus::Add) {
  const auto apply = [bonus](int& stat, int amount) {
    stat = bonus == Bonus::Add ? satAdd(stat, amount) : satSub(stat, amount);
  };
  apply(stats.maxHp, row.maxHp);
  apply(stats.maxMp, row.maxMp);
  apply(stats.at, row.at);
  apply(stats.df, row.df);
  apply(stats.shenFa, row.shenFa);
  apply(stats.lingLi, row.lingLi);
  apply(stats.xingYun, row.jiYun);
}

}  // namespace game
