// Decoding of a tile layer's <data> text: CSV, or base64 with optional zlib or gzip compression.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tiled::data {

struct Error {
  std::string what;
  std::size_t at = 0;  // byte offset into the text, so the caller can report a line
};

// Fills gids with exactly `count` raw gids, or says why it cannot.
std::optional<Error> decode(std::string_view text, std::string_view encoding, std::string_view compression,
                            std::size_t count, std::vector<std::uint32_t>& gids);

}  // namespace engine::tiled::data
