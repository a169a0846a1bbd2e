#include "game/save/save_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/xml.h"

namespace game {

namespace {

using engine::xml::Node;

struct IntField {
  const char* name;
  int SaveDate::*field;
};
struct FloatField {
  const char* name;
  float SaveDate::*field;
};
struct HeroField {
  const char* name;
  int HeroInfo::*field;
};

constexpr IntField kPartyFields[] = {{"m_fri01", &SaveDate::m_fri01},
                                     {"m_fri02", &SaveDate::m_fri02},
                                     {"m_moneyNum", &SaveDate::m_moneyNum},
                                     {"m_adNum", &SaveDate::m_adNum},
                                     {"m_curMapId", &SaveDate::m_curMapId}};
constexpr FloatField kPositionFields[] = {{"m_heroPosX", &SaveDate::m_heroPosX},
                                          {"m_heroPosY", &SaveDate::m_heroPosY}};
constexpr IntField kTimeFields[] = {{"m_year", &SaveDate::m_year},     {"m_month", &SaveDate::m_month},
                                    {"m_day", &SaveDate::m_day},       {"m_hour", &SaveDate::m_hour},
                                    {"m_minute", &SaveDate::m_minute}, {"m_second", &SaveDate::m_second}};
// A hero element's children 0 to 10; 11 and 12 hold the immunity and equipment arrays.
constexpr HeroField kHeroFields[] = {
    {"m_Lv", &HeroInfo::m_Lv},         {"m_Exp", &HeroInfo::m_Exp},        {"m_curHp", &HeroInfo::m_curHp},
    {"m_maxHp", &HeroInfo::m_maxHp},   {"m_curMp", &HeroInfo::m_curMp},    {"m_maxMp", &HeroInfo::m_maxMp},
    {"m_at", &HeroInfo::m_at},         {"m_df", &HeroInfo::m_df},          {"m_shenFa", &HeroInfo::m_shenFa},
    {"m_lingLi", &HeroInfo::m_lingLi}, {"m_xingYun", &HeroInfo::m_xingYun}};
constexpr std::size_t kHeroChildCount = std::size(kHeroFields) + 2;

struct SkillList {
  const char* element;
  const char* child;
  std::vector<int> SaveDate::*list;
};
constexpr SkillList kSkillLists[] = {{"_hero01SkillVec", "Hero01SkillId", &SaveDate::_hero01SkillVec},
                                     {"_hero02SkillVec", "Hero02SkillId", &SaveDate::_hero02SkillVec},
                                     {"_hero03SkillVec", "Hero03SkillId", &SaveDate::_hero03SkillVec}};

// Builds the indented document one line at a time.
class DocumentWriter {
 public:
  void open(int depth, std::string_view name) { line(depth, "<" + std::string(name) + ">"); }
  void close(int depth, std::string_view name) { line(depth, "</" + std::string(name) + ">"); }
  void value(int depth, std::string_view name, const std::string& text) {
    line(depth, "<" + std::string(name) + ">" + text + "</" + std::string(name) + ">");
  }
  void value(int depth, std::string_view name, int number) { value(depth, name, std::to_string(number)); }
  void line(int depth, const std::string& text) {
    out_.append(depth, '\t');
    out_ += text;
    out_ += '\n';
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

void writeHero(DocumentWriter& out, const HeroInfo& hero) {
  out.open(1, "m_heroInfoArray");
  for (const HeroField& f : kHeroFields) out.value(2, f.name, hero.*f.field);
  out.open(2, "m_mianYiArr");
  for (int v : hero.m_mianYi) out.value(3, "m_mianYi", v);
  out.close(2, "m_mianYiArr");
  out.open(2, "m_equipIdArr");
  for (int v : hero.m_equipId) out.value(3, "m_equipId", v);
  out.close(2, "m_equipIdArr");
  out.close(1, "m_heroInfoArray");
}

void writePairs(DocumentWriter& out, const IntDic& dic, const char* element, const char* key,
                const char* value) {
  for (const auto& [k, v] : dic) {
    out.open(1, element);
    out.value(2, key, k);
    out.value(2, value, v);
    out.close(1, element);
  }
}

void writeList(DocumentWriter& out, const std::vector<int>& list, const char* element, const char* child) {
  for (int v : list) {
    out.open(1, element);
    out.value(2, child, v);
    out.close(1, element);
  }
}

std::vector<Node> elementChildren(Node node) {
  std::vector<Node> children;
  for (Node child : node.children())
    if (child.kind() == engine::xml::NodeKind::Element) children.push_back(child);
  return children;
}

// Every element below the document element by name, each list in document order: a scalar is read from the
// first of its name, wherever it stands.
using ElementsByName = std::unordered_map<std::string_view, std::vector<Node>>;

// Walks the tree in document order with a stack of its own, so no depth of nesting can exhaust the call
// stack.
ElementsByName collectElements(Node root) {
  ElementsByName byName;
  std::vector<Node> nextAtLevel{root.firstChild()};
  while (!nextAtLevel.empty()) {
    const Node node = nextAtLevel.back();
    if (!node) {
      nextAtLevel.pop_back();
      continue;
    }
    nextAtLevel.back() = node.next();
    if (node.kind() != engine::xml::NodeKind::Element) continue;
    byName[node.name()].push_back(node);
    nextAtLevel.push_back(node.firstChild());
  }
  return byName;
}

// Reads numbers from elements, keeping the first fault.
class NumberReader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void fail(Node at, const std::string& message) {
    if (!failed()) error_ = "line " + std::to_string(at.line()) + ": " + message;
  }
  int readInt(Node element) {
    engine::xml::NumberError why{};
    const std::optional<int> number = engine::xml::parseInt32(element.innerText(scratch_), &why);
    if (!number) fail(element, std::string(element.name()) + " " + std::string(engine::xml::describe(why)));
    return number.value_or(0);
  }
  float readFloat(Node element) {
    engine::xml::NumberError why{};
    const std::optional<float> number = engine::xml::parseFloat(element.innerText(scratch_), &why);
    if (!number) fail(element, std::string(element.name()) + " " + std::string(engine::xml::describe(why)));
    return number.value_or(0);
  }
  void read(Node element, int& number) { number = readInt(element); }
  void read(Node element, float& number) { number = readFloat(element); }
  // The first element of the name, or null (a fault) when the document has none.
  Node first(const ElementsByName& byName, Node root, const char* name) {
    const auto found = byName.find(name);
    if (found != byName.end()) return found->second.front();
    fail(root, std::string(name) + " is missing");
    return {};
  }
  template <class Field>
  void readScalars(const ElementsByName& byName, Node root, const Field& fields, SaveDate& date) {
    for (const auto& f : fields) {
      if (Node element = first(byName, root, f.name)) read(element, date.*f.field);
    }
  }
  // The element's children as numbers; more than `atMost` is a fault.
  std::vector<int> readArray(Node element, std::size_t atMost) {
    const std::vector<Node> children = elementChildren(element);
    if (children.size() > atMost) {
      fail(element, std::string(element.name()) + " has " + std::to_string(children.size()) + " children");
      return {};
    }
    std::vector<int> numbers;
    for (Node child : children) numbers.push_back(readInt(child));
    return numbers;
  }
  // The first `count` children of a list entry as numbers; fewer is a fault, later ones are not read.
  std::vector<int> readEntry(Node element, std::size_t count) {
    std::vector<int> numbers;
    for (Node child = element.firstChild(); child && numbers.size() < count; child = child.next())
      if (child.kind() == engine::xml::NodeKind::Element) numbers.push_back(readInt(child));
    if (numbers.size() < count) {
      fail(element, std::string(element.name()) + " has " + std::to_string(numbers.size()) + " of its " +
                        std::to_string(count) + " values");
      return {};
    }
    return numbers;
  }

 private:
  std::string error_;
  std::string scratch_;
};

const std::vector<Node>& elementsNamed(const ElementsByName& byName, const char* name) {
  static const std::vector<Node> kNone;
  const auto found = byName.find(name);
  return found == byName.end() ? kNone : found->second;
}

HeroInfo readHero(NumberReader& reader, Node element) {
  HeroInfo hero;
  const std::vector<Node> children = elementChildren(element);
  if (children.size() < kHeroChildCount) {
    reader.fail(element, "a hero has " + std::to_string(children.size()) + " children, not 13");
    return hero;
  }
  for (std::size_t i = 0; i < std::size(kHeroFields); ++i)
    hero.*kHeroFields[i].field = reader.readInt(children[i]);
  const std::vector<int> mianYi = reader.readArray(children[11], kMianYiCount);
  std::copy(mianYi.begin(), mianYi.end(), hero.m_mianYi.begin());
  const std::vector<int> equip = reader.readArray(children[12], kEquipSlotCount);
  std::copy(equip.begin(), equip.end(), hero.m_equipId.begin());
  // The game holds 0 <= current <= maximum everywhere; a file does not get to break that.
  hero.m_curHp = std::max(0, std::min(hero.m_curHp, hero.m_maxHp));
  hero.m_curMp = std::max(0, std::min(hero.m_curMp, hero.m_maxMp));
  return hero;
}

// Key and value pairs, a repeated key being a fault.
void readPairs(NumberReader& reader, const std::vector<Node>& elements, IntDic& dic) {
  for (Node element : elements) {
    const std::vector<int> pair = reader.readEntry(element, 2);
    if (reader.failed()) return;
    if (dic.contains(pair[0])) {
      reader.fail(element, std::string(element.name()) + " repeats " + std::to_string(pair[0]));
      return;
    }
    dic.set(pair[0], pair[1]);
  }
}

// A list without repeats: a repeated id keeps its first place.
void readList(NumberReader& reader, const std::vector<Node>& elements, std::vector<int>& list) {
  std::unordered_set<int> seen;
  for (Node element : elements) {
    const std::vector<int> id = reader.readEntry(element, 1);
    if (reader.failed()) return;
    if (seen.insert(id[0]).second) list.push_back(id[0]);
  }
}

std::optional<Node> parseRoot(engine::xml::Document& document, std::string text, std::string& error) {
  if (document.parse(std::move(text))) return document.root();
  error = "line " + std::to_string(document.error().line) + ": " + document.error().message;
  return std::nullopt;
}

}  // namespace

std::string saveFileName(int saveIndex) {
  return "byXML" + std::to_string(saveIndex) + ".txt";
}

std::string formatSaveFloat(float value) {
  if (!std::isfinite(value) || value == 0) return "0";
  // Seven significant digits and the decimal exponent after rounding to them.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(value));
  const std::string_view text(scientific);
  const int exponent = std::stoi(std::string(text.substr(text.find('e') + 1)));
  std::string out;
  if (exponent < 0) {
    // Below 1, seven decimals hold at most seven significant digits.
    char fixed[32];
    std::snprintf(fixed, sizeof fixed, "%.7f", static_cast<double>(value));
    out = fixed;
  } else {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9') digits += c;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    out = (value < 0 ? "-" : "") + digits.substr(0, whole) + "." + digits.substr(whole);
  }
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

std::string writeSaveDocument(const SaveDate& date) {
  DocumentWriter out;
  out.line(0, "<save name=\"saveFile1\">");
  for (const IntField& f : kPartyFields) out.value(1, f.name, date.*f.field);
  for (const FloatField& f : kPositionFields) out.value(1, f.name, formatSaveFloat(date.*f.field));
  for (const IntField& f : kTimeFields) out.value(1, f.name, date.*f.field);
  for (const HeroInfo& hero : date.m_heroInfoArray) writeHero(out, hero);
  writePairs(out, date.m_BagDic, "bagDate", "objId", "objNum");
  writeList(out, date.m_GetHideObjList, "getHideObjList", "hideObjId");
  for (const SkillList& s : kSkillLists) writeList(out, date.*s.list, s.element, s.child);
  writePairs(out, date._heroStoryDate, "storyDate", "storyId", "storyValue");
  out.close(0, "save");
  return out.take();
}

std::optional<SaveDate> parseSaveDocument(std::string text, std::string& error) {
  engine::xml::Document document;
  const std::optional<Node> root = parseRoot(document, std::move(text), error);
  if (!root) return std::nullopt;
  const ElementsByName byName = collectElements(*root);
  SaveDate date;
  NumberReader reader;
  reader.readScalars(byName, *root, kPartyFields, date);
  reader.readScalars(byName, *root, kPositionFields, date);
  reader.readScalars(byName, *root, kTimeFields, date);
  const std::vector<Node>& heroes = elementsNamed(byName, "m_heroInfoArray");
  if (heroes.size() != kHeroCount)
    reader.fail(*root, std::to_string(heroes.size()) + " heroes, not " + std::to_string(kHeroCount));
  for (std::size_t k = 0; k < heroes.size() && k < kHeroCount; ++k)
    date.m_heroInfoArray[k] = readHero(reader, heroes[k]);
  readPairs(reader, elementsNamed(byName, "bagDate"), date.m_BagDic);
  readList(reader, elementsNamed(byName, "getHideObjList"), date.m_GetHideObjList);
  for (const SkillList& s : kSkillLists) readList(reader, elementsNamed(byName, s.element), date.*s.list);
  readPairs(reader, elementsNamed(byName, "storyDate"), date._heroStoryDate);
  if (reader.failed()) {
    error = reader.error();
    return std::nullopt;
  }
  return date;
}

SaveDate summaryOf(const SaveDate& date) {
  SaveDate summary;
  summary.m_fri01 = date.m_fri01;
  summary.m_fri02 = date.m_fri02;
  summary.m_curMapId = date.m_curMapId;
  for (const IntField& f : kTimeFields) summary.*f.field = date.*f.field;
  return summary;
}

}  // namespace game
