/*
 * Turns a snapshot into the text of a save file and names the file for a slot. writeSaveDocument
 * walks the shared field tables, then the heroes and the collections, and passes each line to one
 * DocumentWriter, whose string grows into the document. Text goes in without XML escaping, which
 * holds because the values are numbers and the names fixed strings.
 */
#include "game/save/save_file.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "game/save/save_fields.h"

namespace game {

namespace {

using namespace save_fields;

// Builds the indented document one line at a time.
class DocumentWriter {
 public:
  // The writer keeps no record of open elements: the caller gives the depth and must pair each
  // open with a close of the same name.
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
  // Moves the text out, so it comes last.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// The order of the children is part of the format, since the reader takes them by position: the
// fields, then the immunity array, then the equipment.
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

// An empty dictionary writes nothing at all, and the reader takes the absence of such elements as
// empty.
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

}  // namespace

std::string saveFileName(int saveIndex) {
  return "byXML" + std::to_string(saveIndex) + ".txt";
}

std::string formatSaveFloat(float value) {
  // Also keeps "inf" and "nan" from the exponent parsing below, where they have no exponent to
  // find.
  if (!std::isfinite(value) || value == 0) return "0";
  // Seven significant digits and the decimal exponent after rounding to them.
  char scientific[32];
  // 1234.5 becomes "1.234500e+03", exponent 3.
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
    // For 1234.5, four of the digits "1234500" are whole, giving "1234.500". With exponent 8, nine
    // are needed, so two zeros are added to the seven digits.
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    out = (value < 0 ? "-" : "") + digits.substr(0, whole) + "." + digits.substr(whole);
  }
  while (out.back() == '0') out.pop_back();
  // The point has kept the zero trimming out of the whole part: "100.0000" stops at "100." and
  // ends as "100".
  if (out.back() == '.') out.pop_back();
  // A tiny negative such as -0.00000001 is rounded to "-0.0000000" and trimmed to "-0".
  return out == "-0" ? "0" : out;
}

std::string writeSaveDocument(const SaveDate& date) {
  DocumentWriter out;
  // Written as a raw line because the closing tag must not repeat the attribute.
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

}  // namespace game
