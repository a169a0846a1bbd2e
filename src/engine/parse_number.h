// Numbers typed by people: in the console, command-line options, preferences, layouts and map files.
#pragma once

#include <charconv>
#include <string_view>

namespace engine {

// The whole text as one number of type T, in range: no blanks, no '+', nothing after it. A float may come
// out infinite or NaN ("inf", "nan"); callers that cannot take those check for them.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace engine
