/*
 * Appends JSON text to one string as the calls arrive and puts in the commas itself. Keys, values
 * and opening brackets pass through separate(), which looks at the innermost entry of first_ and
 * at afterKey_ to decide whether a comma is due. The caller must match each begin with its end and
 * give a key before each value in an object.
 */
#include "engine/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

// A value straight after its key takes no comma, since the key has already dealt with it. For
// {"a":1,"b":2} only the key "b" finds its container's flag cleared and writes one.
void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  // Pushed after separate(), so that call marks the parent container as no longer empty, not this
  // new one.
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ += quote(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ += quote(text);
  return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
  separate();
  out_ += std::to_string(number);
  return *this;
}

namespace {

// Shortest text that reads back to the same value; non-finite numbers have no JSON form.
template <class T>
void appendNumber(std::string& out, T number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  // If the conversion fails the range is empty and nothing is appended; 32 characters hold the
  // shortest form of any double.
  out.append(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

JsonWriter& JsonWriter::value(double number) {
  separate();
  appendNumber(out_, number);
  return *this;
}

JsonWriter& JsonWriter::value(float number) {
  separate();
  appendNumber(out_, number);
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

std::string JsonWriter::quote(std::string_view text) {
  std::string result = "\"";
  // Unsigned, so the bytes of UTF-8 text count as 0x80 and above and are copied as they are, not
  // taken for control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        result += "\\\"";
        break;
      case '\\':
        result += "\\\\";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      case '\t':
        result += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          result += escaped;
        } else {
          result += static_cast<char>(c);
        }
    }
  }
  result += '"';
  return result;
}

}  // namespace engine
