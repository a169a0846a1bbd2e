// The automation console: scripted playthroughs, one command per line ('#' starts a comment).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

// What the console drives: the running game.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  virtual engine::Engine& engine() = 0;
  // Advances one frame of 1/60 s.
  virtual void advanceFrame() = 0;
  // Draws the current frame and writes it as a PNG.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  // The state as one line of JSON.
  virtual std::string dump() = 0;
  // Commands that set up a situation (set, story, battle, warp). Returns an error, empty on success.
  virtual std::string debugCommand(const std::vector<std::string>& words) = 0;
};

class Console {
 public:
  explicit Console(ConsoleHost& host) : host_(host) {}

  // Runs every line; 0 when the script ends, 1 at the first failing command ("line N: reason" on err).
  int run(std::istream& script, std::ostream& out, std::ostream& err);
  // Runs one command line; returns the error, empty on success.
  std::string execute(const std::string& line, std::ostream& out);
  // At most this many frames run from now on; later frame commands advance nothing (a bounded run).
  void limitFrames(long frames) { framesLeft_ = frames; }
  bool framesLeft() const { return framesLeft_ != 0; }

 private:
  void advance(long frames);
  std::string tapObject(const std::string& path);
  std::string pressHandler(const std::string& path, const std::string& handler);

  ConsoleHost& host_;
  std::vector<int> keysToRelease_;  // keys pressed by `key`, released after the next frame
  long framesLeft_ = -1;            // -1: no limit
};

}  // namespace app
