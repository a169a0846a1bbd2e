/*
 * Turns a surface into a PNG on disk in two stages: SDL_image encodes into a string through a
 * small hand-made stream, then the string goes to the file in one write. The target is opened only
 * after encoding has succeeded, so a failed encode leaves an existing file as it was.
 */
#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// SDL_image does not check its writes: encoding into memory keeps every failure on our side of the file.
SDL_RWops* memoryWriter(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  // The stream only appends: a seek moves nothing and reports the current end, whatever offset was
  // asked for.
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 { return SDL_RWsize(self); };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  std::string bytes;
  SDL_RWops* rw = memoryWriter(bytes);
  // The 1 hands rw over to SDL_image, which closes it and so runs the close callback that frees
  // it.
  const bool encoded = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
  if (!encoded) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only here; the stream is
  // tested afterwards.
  out.close();
  if (out) return true;
  error = "cannot write " + file.string() + ": " + (errno ? std::strerror(errno) : "write failed");
  return false;
}

}  // namespace engine
