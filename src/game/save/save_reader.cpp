// Reading a save file back: every fault it may hold is found before a snapshot is returned.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/xml.h"
#include "game/save/save_fields.h"
#include "game/save/save_file.h"

namespace game {

namespace {

using engine::xml::Node;
using namespace save_fields;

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
