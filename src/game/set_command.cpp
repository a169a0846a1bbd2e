#include "game/set_command.h"

#include "engine/parse_number.h"
#include "game/core/res_svc.h"
#include "game/save/save_sys.h"
#include "game/story/story_sys.h"

namespace game {

namespace {

constexpr const char* kUsage = "usage: set switch K V | set money N | set bag ID N | set ad N";

// Parses the numbers after the subject; the message names the first that is not a 32-bit integer.
std::string parseNumbers(const std::vector<std::string>& words, std::vector<int>& numbers) {
  for (std::size_t i = 2; i < words.size(); ++i) {
    int value = 0;
    if (!engine::parseNumber(words[i], value))
      return "set " + words[1] + ": \"" + words[i] +
             "\" is not a whole number from -2147483648 to 2147483647";
    numbers.push_back(value);
  }
  return {};
}

}  // namespace

std::string setCommand(const std::vector<std::string>& words) {
  if (words.size() < 2) return kUsage;
  const std::string& subject = words[1];
  const std::size_t wanted = subject == "switch" || subject == "bag" ? 4
                             : subject == "money" || subject == "ad" ? 3
                                                                     : 0;
  if (wanted == 0 || words.size() != wanted) return kUsage;
  std::vector<int> numbers;
  if (std::string fault = parseNumbers(words, numbers); !fault.empty()) return fault;
  if (!SaveSys::Instance || !StorySys::Instance || !ResSvc::Instance) return "set: the game has not booted";
  SaveSys& save = *SaveSys::Instance;
  if (subject == "switch") {
    StorySys::Instance->setStoryDate(numbers[0], numbers[1]);
  } else if (subject == "money") {
    save.setMoneyNum(numbers[0]);
  } else if (subject == "ad") {
    save.setAdNum(numbers[0]);
  } else {
    // Item 0 means no item; a bag entry for an item without a row would show as a blank cell.
    if (numbers[0] == 0) return "set bag: item 0 is no item";
    if (!ResSvc::Instance->GetCfg_BagObj(numbers[0])) return "set bag: BagObj has no row " + words[2];
    save.setBagObjNum(numbers[0], numbers[1]);
  }
  return {};
}

}  // namespace game
