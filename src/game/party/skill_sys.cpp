#include "game/party/skill_sys.h"

#include <algorithm>
#include <cassert>

#include "engine/engine.h"
#include "game/core/res_svc.h"

namespace game {

namespace {

// The skills of rows 1 .. rowCount of a hero's table. A missing row reads as skill 0, which is never learned.
template <class Record>
std::vector<int> startingSkills(const ConfigTables& tables, engine::Log& log, int rowCount) {
  std::vector<int> skills;
  for (int row = 1; row <= rowCount; ++row) {
    const int skillId = tables.rowOrDefault<Record>(row, log).skillId;
    if (skillId != 0 && std::find(skills.begin(), skills.end(), skillId) == skills.end())
      skills.push_back(skillId);
  }
  return skills;
}

}  // namespace

void SkillSys::InitSys() {
  publishInstance();
  assert(ResSvc::Instance && "the tables load before SkillSys starts");
  const ConfigTables& tables = *ResSvc::Instance;
  engine::Log& log = engine()->log();
  _hero01SkillVec = startingSkills<Cfg_Hero01Skills>(tables, log, 1);
  _hero02SkillVec = startingSkills<Cfg_Hero02Skills>(tables, log, 4);
  _hero03SkillVec = startingSkills<Cfg_Hero03Skills>(tables, log, 5);
}

}  // namespace game
