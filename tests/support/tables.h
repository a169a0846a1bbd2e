// Data tables from inline text, for tests that need a few rows and no boot.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "game/core/res_svc.h"

namespace testing_support {

// Table texts by table name ("Story" → its XML).
using TableTexts = std::map<std::string, std::string, std::less<>>;

// A table's text from its rows.
inline std::string table(const std::string& rows) {
  return "<root>\n" + rows + "</root>\n";
}

// ResSvc on the root, loaded from the given tables ("<root/>" for the others), as the boot leaves it.
inline void addTables(engine::Object& root, const TableTexts& texts) {
  ASSERT_TRUE(root.addComponent<game::ResSvc>().InitSvc(
      [&texts](std::string_view path) -> std::optional<std::string> {
        const auto found = texts.find(path.substr(std::string_view("Config/").size()));
        return found == texts.end() ? "<root/>" : found->second;
      }));
}

}  // namespace testing_support
