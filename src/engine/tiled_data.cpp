/*
 * Decoding ends with exactly the expected number of 32-bit ids, or with an Error naming the
 * problem. CSV text is parsed straight into the ids, while base64 text becomes bytes, goes through
 * zlib when compressed, and is joined into ids four bytes at a time. The helpers that can fail
 * return nullopt on success, and decode passes their errors on unchanged. An error's offset points
 * at the offending character or token where there is one and is 0 for faults of the data as a
 * whole.
 */
#include "engine/tiled_data.h"

#include <zlib.h>

#include <charconv>
#include <climits>

namespace engine::tiled::data {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string countMismatch(std::size_t found, std::size_t count) {
  return "data has " + std::to_string(found) + " tiles, expected " + std::to_string(count);
}

std::optional<Error> decodeCsv(std::string_view text, std::size_t count, std::vector<std::uint32_t>& gids) {
  gids.clear();
  gids.reserve(count);
  std::size_t found = 0;
  std::size_t pos = 0;
  auto skipSpace = [&] {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
  };
  skipSpace();
  while (pos < text.size()) {
    const std::size_t start = pos;
    std::uint32_t gid = 0;
    // from_chars skips no whitespace, which is why skipSpace runs before each number.
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), gid);
    pos = static_cast<std::size_t>(end - text.data());
    // Parsing stops at the first non-digit, so "12a" yields 12 without an error code; the check of
    // the next character rejects it.
    if (ec != std::errc() || (pos < text.size() && !isSpace(text[pos]) && text[pos] != ',')) {
      std::size_t tokenEnd = start;
      while (tokenEnd < text.size() && tokenEnd - start < 20 && text[tokenEnd] != ',' &&
             !isSpace(text[tokenEnd]))
        ++tokenEnd;
      const char* why = ec == std::errc::result_out_of_range ? "' is out of range" : "' is not a tile id";
      return Error{"'" + std::string(text.substr(start, tokenEnd - start)) + why, start};
    }
    // Surplus ids are counted but not stored, so the message can give the real total while the
    // vector stays within its reservation.
    if (++found <= count) gids.push_back(gid);
    skipSpace();
    if (pos < text.size()) {
      if (text[pos] != ',') return Error{"expected ',' between tile ids", pos};
      ++pos;  // a trailing comma at the very end is accepted
      // In "1,,2" the next pass starts at the second comma, finds no digit there and reports an
      // error.
      skipSpace();
    }
  }
  if (found != count) return Error{countMismatch(found, count), 0};
  return std::nullopt;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::optional<Error> decodeBase64(std::string_view text, std::string& bytes) {
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t digits = 0;
  bool padded = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isSpace(c)) continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const int value = base64Value(c);
    if (value < 0) return Error{"bad base64 character '" + std::string(1, c) + "'", i};
    if (padded) return Error{"base64 data continues after its padding", i};
    // Old bits are left to fall off the top of the unsigned value. At most 12 are pending: "TW"
    // gives 19 and 22, so bits is 1238, and shifting out the 4 spare bits leaves 77, the byte 'M'.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    ++digits;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  // One digit left over holds 6 bits, too few for a byte. Two or three left over are accepted even
  // without padding.
  if (digits % 4 == 1) return Error{"truncated base64 data", 0};
  return std::nullopt;
}

// Inflates into at most `limit` bytes; one spare byte tells "too much data" from "exactly enough".
std::optional<Error> inflateBytes(std::string_view in, bool gzip, std::size_t limit, std::string& out) {
  const char* name = gzip ? "gzip" : "zlib";
  // zlib counts its buffers in uInt, and the output needs limit + 1 to fit as well.
  if (in.size() > UINT_MAX || limit >= UINT_MAX) return Error{std::string(name) + " data is too large", 0};
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip wrapper instead of its own.
  if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
    return Error{std::string("cannot start ") + name + " decompression", 0};
  out.resize(limit + 1);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&stream, Z_FINISH);
  const std::string message = stream.msg ? stream.msg : "";
  const std::size_t produced = stream.total_out;
  inflateEnd(&stream);
  // Must come before the Z_BUF_ERROR test: a full output buffer gives that code too, and only once
  // this case is out does it mean that the input ended early.
  if (produced > limit) return Error{"data has more tiles than the expected " + std::to_string(limit / 4), 0};
  if (rc == Z_STREAM_END) {
    out.resize(produced);
    return std::nullopt;
  }
  if (rc == Z_BUF_ERROR) return Error{std::string("truncated ") + name + " data", 0};
  return Error{std::string("bad ") + name + " data" + (message.empty() ? "" : " (" + message + ")"), 0};
}

}  // namespace

// On the base64 path gids is touched only after every check has passed; a failing CSV parse can
// leave it partly filled.
std::optional<Error> decode(std::string_view text, std::string_view encoding, std::string_view compression,
                            std::size_t count, std::vector<std::uint32_t>& gids) {
  if (encoding == "csv") {
    if (!compression.empty()) return Error{"compression '" + std::string(compression) + "' needs base64", 0};
    return decodeCsv(text, count, gids);
  }
  if (encoding != "base64") return Error{"unknown encoding '" + std::string(encoding) + "'", 0};

  std::string bytes;
  if (auto error = decodeBase64(text, bytes)) return error;
  if (compression == "zlib" || compression == "gzip") {
    std::string inflated;
    if (auto error = inflateBytes(bytes, compression == "gzip", count * 4, inflated)) return error;
    bytes = std::move(inflated);
  } else if (compression == "zstd") {
    return Error{"zstd compression is not supported (save the map with zlib, gzip or no compression)", 0};
  } else if (!compression.empty()) {
    return Error{"unknown compression '" + std::string(compression) + "'", 0};
  }
  if (bytes.size() != count * 4) {
    // With a count of 4, 10 bytes are no whole number of tiles, while 12 bytes are reported as 3
    // tiles.
    if (bytes.size() % 4 != 0) return Error{"data is not a whole number of tiles", 0};
    return Error{countMismatch(bytes.size() / 4, count), 0};
  }

  gids.resize(count);
  // Read as unsigned, because a signed char of 0xFF would widen to all ones and spoil the higher
  // bytes. Ids are stored low byte first, so 01 02 00 00 is 513 on any host.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i, p += 4)
    gids[i] = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
              std::uint32_t(p[3]) << 24;
  return std::nullopt;
}

}  // namespace engine::tiled::data
