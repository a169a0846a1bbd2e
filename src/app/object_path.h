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

}  // namespace app
