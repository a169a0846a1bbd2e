// Loading the 27 tables from memory against a plain pugixml parse of the same bytes. The table set is
// generated from the field lists: every field of every row filled, sized like a finished game (a few MiB in
// all, most of it texts in five languages).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "engine/log.h"
#include "engine/xml.h"
#include "game/config/config_tables.h"

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Rows per table; the rest get kDefaultRows.
const std::map<std::string_view, int> kRows = {{"Story", 4000}, {"StoryGroup", 600}, {"LanguageText", 7000},
                                               {"BagObj", 400}, {"Monster", 200},    {"Level", 180},
                                               {"MapNpc", 600}, {"HideObj", 400},    {"Skill", 150},
                                               {"Battle", 300}, {"MapStory", 300}};
constexpr int kDefaultRows = 100;

class TextMaker {
 public:
  std::string number(int low, int high) {
    return std::to_string(std::uniform_int_distribution(low, high)(random_));
  }
  std::string words(std::string_view field) {
    if (field == "zh_cn" || field == "zh_tw") return chinese(12, 40);
    if (field == "res" || field == "headIcon") return "Img/Item/item_" + number(1, 400);
    if (field.size() == 2) return latin(30, 120);  // en, de, es
    return chinese(4, 12);                         // authoring notes
  }

 private:
  std::string chinese(int low, int high) {
    static constexpr std::string_view kChars[] = {"的", "一", "是", "不", "了", "人", "我", "在", "有", "他",
                                                  "这", "中", "大", "来", "上", "国", "个", "到", "说", "们"};
    std::string text;
    for (int n = std::uniform_int_distribution(low, high)(random_); n > 0; --n)
      text += kChars[std::uniform_int_distribution<std::size_t>(0, std::size(kChars) - 1)(random_)];
    return text + "。";
  }
  std::string latin(int low, int high) {
    static constexpr std::string_view kWords[] = {"the", "bell",  "tower", "silent", "road", "north",
                                                  "you", "found", "a",     "key",    "and",  "gold"};
    std::string text;
    const int length = std::uniform_int_distribution(low, high)(random_);
    while (int(text.size()) < length)
      text +=
          std::string(kWords[std::uniform_int_distribution<std::size_t>(0, std::size(kWords) - 1)(random_)]) +
          ' ';
    text.back() = '.';
    return text;
  }

  std::mt19937 random_{20240611};
};

Texts makeTables() {
  Texts texts;
  TextMaker maker;
  game::ConfigTables schema;
  schema.forEachTable([&]<class Record>(const game::Table<Record>&) {
    using Info = game::TableInfo<Record>;
    const auto rows = kRows.find(Info::name);
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    if (game::kSkipsFirstNode<Record>) text += "  <!-- text id, five languages -->\n";
    for (int id = 1; id <= (rows == kRows.end() ? kDefaultRows : rows->second); ++id) {
      text += "  <item id=\"" + std::to_string(id) + "\">\n";
      for (const game::Field<Record>& field : Info::fields) {
        if (field.element.empty()) continue;
        const std::string element(field.element);
        std::string value = field.type() == game::FieldType::Int     ? maker.number(0, 9999)
                            : field.type() == game::FieldType::Float ? maker.number(-50, 50) + ".25"
                                                                     : maker.words(field.name);
        text += "    <" + element + ">" + value + "</" + element + ">\n";
      }
      text += "  </item>\n";
    }
    texts.emplace(Info::name, text + "</root>\n");
    return true;
  });
  return texts;
}

const Texts& tables() {
  static const Texts texts = makeTables();
  return texts;
}

std::int64_t totalBytes() {
  std::int64_t bytes = 0;
  for (const auto& [name, text] : tables()) bytes += std::int64_t(text.size());
  return bytes;
}

// A plain parse of every table as the loader's parser runs it: the same options, in place in a copy of the
// bytes (the loader is handed its own), each document dropped once parsed (as the loader drops it once read).
void rawParse() {
  for (const auto& [name, text] : tables()) {
    std::string bytes = text;
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer_inplace(bytes.data(), bytes.size(),
                                                          engine::xml::parserOptions(), pugi::encoding_utf8));
  }
}

// The tables a boot loads and keeps; freeing them is no part of loading, so the benchmarks do it untimed.
std::unique_ptr<game::ConfigTables> load() {
  auto config = std::make_unique<game::ConfigTables>();
  engine::Log log;
  const auto fault = config->load(
      [](std::string_view path) -> std::optional<std::string> {
        return tables().find(path.substr(std::string_view("Config/").size()))->second;
      },
      log);
  if (fault) std::abort();
  return config;
}

void BM_RawParse(benchmark::State& state) {
  for (auto _ : state) rawParse();
  state.SetBytesProcessed(state.iterations() * totalBytes());
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);

void BM_LoadTables(benchmark::State& state) {
  for (auto _ : state) {
    auto config = load();
    state.PauseTiming();
    config.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * totalBytes());
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs under the same conditions.
void BM_LoadOverRawParse(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration raw{}, loaded{};
  for (auto _ : state) {
    const auto start = Clock::now();
    rawParse();
    const auto middle = Clock::now();
    auto config = load();
    const auto end = Clock::now();
    raw += middle - start;
    loaded += end - middle;
    state.PauseTiming();
    config.reset();
    state.ResumeTiming();
  }
  state.counters["MiB"] = double(totalBytes()) / (1 << 20);
  state.counters["ratio"] = std::chrono::duration<double>(loaded) / std::chrono::duration<double>(raw);
}
BENCHMARK(BM_LoadOverRawParse)->Unit(benchmark::kMillisecond);

}  // namespace
