// Console paths: "SaveWnd/SaveItem[3]" names objects by '/'-separated names, each segment a descendant of the
// previous one, first match in depth-first order; "[k]" picks the k-th match.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace app {

// Finds the object; `shownOnly` searches only objects active in the hierarchy. Null with `error` set when
// the path is malformed or nothing matches.
engine::Object* findByPath(const engine::Engine& engine, std::string_view path, bool shownOnly,
                           std::string& error);

// The path of a shown object below a shown ancestor: "Ancestor/Name", with "[k]" when an earlier shown
// object below the ancestor has the same name ("SaveWnd/SaveItem[3]").
std::string pathBelow(const engine::Object& ancestor, const engine::Object& target);

}  // namespace app
