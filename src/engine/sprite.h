// A picture loaded from a PNG: its pixels stay in memory for hit tests; renderers make textures from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
 public:
  // Pixels as RGBA bytes, row by row.
  Sprite(int width, int height, std::vector<std::uint8_t> rgba, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // Alpha at a pixel in 0..1; 0 outside the picture.
  float alphaAt(int x, int y) const;

  // Decodes a PNG file; null with `error` set on failure.
  static std::shared_ptr<Sprite> loadPng(const std::string& file, std::string& error);
  // Writes the pixels as a PNG file.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::string name_;
};

}  // namespace engine
