// Engine-private: the drawing both renderers share, over an SDL_Renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/widgets.h"

namespace engine {

bool savePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error);

class SdlDrawer {
 public:
  static constexpr std::size_t kTextCacheSize = 256;
  // Text typed out a letter a frame makes a new large picture every frame: the cache also keeps to a budget.
  static constexpr std::size_t kTextCacheBytes = std::size_t{32} << 20;
  // A text not drawn in this many drawn frames (a line typed out, a scene left) gives its picture back.
  static constexpr std::uint64_t kTextKeepFrames = 120;

  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Problems go to the log of the engine drawn last (standard error before the first frame).
  bool drawFrame(Engine& engine);
  bool drawMessageScreen(const std::vector<std::string>& lines);
  // Draws the last presented frame again into the current render target (window screenshots).
  void redraw() { execute(last_); }
  void invalidate() { dirty_ = true; }
  std::size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel's alpha is 255
  };
  struct TextTexture {
    std::string key;
    SDL_Texture* texture = nullptr;  // null when the text draws nothing
    int w = 0, h = 0;
    int top = 0;  // a label drawn smaller than asked sits this far down, in the middle of its line
    std::uint64_t lastDrawn = 0;
  };

  bool present(std::vector<DrawCommand> commands);
  void execute(const std::vector<DrawCommand>& commands);
  void drawPicture(const DrawCommand& command);
  void copy(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to, bool flipX);
  void drawText(const DrawCommand& command);
  SDL_Texture* makeTexture(const std::uint8_t* rgba, int w, int h, SDL_ScaleMode scaling);
  const SpriteTexture* spriteTexture(const std::shared_ptr<const Sprite>& sprite);
  const TextTexture& textTexture(const DrawCommand& command);
  void dropDeadSprites();
  void dropText(std::list<TextTexture>::iterator entry);
  // Found on first use, so that the search reports to the game's log.
  Fonts& fonts();

  SDL_Renderer* renderer_;
  TileScaling tileScaling_;
  Log ownLog_;
  Log* log_ = &ownLog_;
  std::unique_ptr<Fonts> fonts_;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::list<TextTexture> texts_;  // most recently used first
  std::size_t textBytes_ = 0;     // the pixels of the cached text textures
  std::uint64_t framesDrawn_ = 0;
  std::unordered_map<std::string, std::list<TextTexture>::iterator> textIndex_;
  // Kept until the next frame is compared with it: its sprites stay alive, so no new sprite can reuse
  // one of their addresses and hash like it.
  std::vector<DrawCommand> last_;
  std::uint64_t lastHash_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
