/*
 * Keeps a picture as RGBA bytes without gaps between rows, and moves it from and to PNG files
 * through SDL surfaces. loadPng converts the decoded image to that layout, and savePng wraps the
 * bytes in a surface without copying them.
 */
#include "engine/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/png_file.h"

namespace engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {}

float Sprite::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // In a picture 10 wide, pixel (2, 1) has its alpha at byte (1 * 10 + 2) * 4 + 3 = 51.
  return rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] / 255.0f;
}

std::shared_ptr<Sprite> Sprite::loadPng(const std::string& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    error = file + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = file + ": " + SDL_GetError();
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row, because a surface's pitch may be larger than width * 4 and the padding must
  // not end up in the pixels.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto sprite = std::make_shared<Sprite>(rgba->w, rgba->h, std::move(pixels), file);
  SDL_FreeSurface(rgba);
  return sprite;
}

bool Sprite::savePng(const std::string& file, std::string& error) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba_.data()), width_,
                                                            height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = file + ": " + SDL_GetError();
    return false;
  }
  bool ok = writePng(surface, file, error);
  // Frees the surface alone; the pixels still belong to rgba_.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
