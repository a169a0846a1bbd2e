/*
 * Interprets picture sources line by line: a line of one word is a row of pixels, a longer one a
 * command. Commands build named frames by drawing, deriving or importing them, and collect the
 * pictures to output. Between lines the parser remembers which frames are being drawn on, where
 * the next pixel row goes and which sheet is open. A command first closes the pixel rows before
 * it, and each one but 'row' also closes the sheet, so unfinished blocks are caught there or at
 * the end of the file.
 */
#include "picture.h"

#include <algorithm>
#include <map>
#include <optional>

#include "output_files.h"

namespace bake {

namespace {

constexpr int kMaxSide = 1024;
// Applies only to the 'scale' step: a 1024-pixel side can be scaled by 4 at most.
constexpr int kMaxScaledSide = 4096;

// Handles one source file. Each 'use' line runs a second parser with its own size and drawing
// state and takes over just its frames; the outputs of the used file are dropped.
class PictureParser {
 public:
  // The palette and loader are kept by reference and must outlive the parser. usedBy must already
  // end with the file about to be parsed.
  PictureParser(const Palette& palette, const SourceLoader& load, std::vector<std::string> usedBy)
      : palette_(palette), load_(load), usedBy_(std::move(usedBy)) {}

  void parse(const SourceFile& file);

  // A std::map, so references and pointers to frames stay valid while others are added.
  std::map<std::string, Grid> frames;
  std::vector<PictureOutput> outputs;

 private:
  // Where the pixel rows that follow a command go.
  struct Rows {
    // Frame fills a new frame from its top row, Patch overwrites pixels even with '.', and Over
    // skips '.' so that what lies below stays.
    enum class Kind { Frame, Patch, Over } kind;
    SourceLine start;
    int x = 0;
    int y = 0;
    // The width of the last row read, compared with the next one; meaningful once count is above
    // 0.
    int width = 0;
    int count = 0;
  };
  // A sheet collects its 'row' lines until the next command.
  struct Sheet {
    SourceLine start;
    // Each cell keeps its own 'row' line, so a bad name is reported there and not at the 'sheet'
    // line.
    std::vector<std::vector<std::pair<std::string, const SourceLine*>>> rows;
  };

  void command(const SourceLine& line);
  void row(const SourceLine& line);
  void endRows();
  void endSheet();
  void use(const SourceLine& line);
  void frame(const SourceLine& line);
  Grid derive(const SourceLine& line, Grid grid) const;
  void define(const SourceLine& line, const std::string& name, Grid grid);
  void write(const SourceLine& line);
  std::vector<Grid*> drawing(const SourceLine& line);
  const Grid& find(const SourceLine& line, const std::string& name) const;
  void checkKey(const SourceLine& line, char key) const;

  const Palette& palette_;
  const SourceLoader& load_;
  std::vector<std::string> usedBy_;  // the chain of "use" lines that led here, to refuse cycles
  const SourceFile* file_ = nullptr;
  // Frames brought in by 'use' are left out, so "write" with a '*' and no names doesn't output
  // them again.
  std::vector<std::string> order_;  // this file's own frames, in the order they were defined
  // Zero until a 'size' line is read, which a newly drawn frame requires.
  int width_ = 0;
  int height_ = 0;
  // Holds several names after a 'frame' line with '*'. The size, use, write and sheet commands
  // empty it, so a drawing command after them needs a new 'frame' line.
  std::vector<std::string> current_;  // the frames that patch, over and layer draw on
  std::optional<Rows> rows_;
  std::optional<Sheet> sheet_;
};

// Sending one-word lines to row() also means that command() always gets at least two words, which
// is why the commands read words[1] unchecked. The two calls at the end close what no later
// command will.
void PictureParser::parse(const SourceFile& file) {
  file_ = &file;
  for (const SourceLine& line : file.lines()) {
    if (line.words.size() == 1)
      row(line);
    else
      command(line);
  }
  endRows();
  endSheet();
}

void PictureParser::command(const SourceLine& line) {
  // Must come before the command changes height_ or current_, since the check of the finished rows
  // reads both.
  endRows();
  const std::string& name = line.words[0];
  if (name == "row") {
    if (!sheet_) file_->fail(line, "'row' belongs to a sheet");
    auto& names = sheet_->rows.emplace_back();
    for (std::size_t i = 1; i < line.words.size(); ++i) names.emplace_back(line.words[i], &line);
    // Returning before endSheet() keeps the sheet open for its next 'row' line.
    return;
  }
  endSheet();
  if (name == "use") {
    use(line);
  } else if (name == "size") {
    file_->expectArguments(line, 2, 2);
    width_ = file_->integer(line, 1);
    height_ = file_->integer(line, 2);
    if (width_ < 1 || height_ < 1 || width_ > kMaxSide || height_ > kMaxSide)
      file_->fail(line, "size must be 1 to " + std::to_string(kMaxSide) + " pixels a side");
    current_.clear();
  } else if (name == "frame") {
    frame(line);
  } else if (name == "patch" || name == "over") {
    file_->expectArguments(line, 2, 2);
    // Called only for its check that there is a frame to draw on; the pixel rows look the frames
    // up again.
    drawing(line);
    rows_ = Rows{name == "patch" ? Rows::Kind::Patch : Rows::Kind::Over, line, file_->integer(line, 1),
                 file_->integer(line, 2)};
  } else if (name == "layer") {
    file_->expectArguments(line, 1, 3);
    if (line.words.size() == 3) file_->fail(line, "'layer' takes a frame and optionally both X and Y");
    // A copy, because the frame may be layered onto itself and would otherwise change while being
    // read.
    Grid top = find(line, line.words[1]);
    int x = line.words.size() > 2 ? file_->integer(line, 2) : 0;
    int y = line.words.size() > 2 ? file_->integer(line, 3) : 0;
    for (Grid* grid : drawing(line)) grid->layer(top, x, y);
  } else if (name == "write") {
    write(line);
  } else if (name == "sheet") {
    file_->expectArguments(line, 1, 1);
    sheet_ = Sheet{line, {}};
    current_.clear();
  } else {
    file_->fail(line, "unknown command '" + name + "'");
  }
}

// Puts one line of pixels into every current frame. Frames derived together may differ in size, so
// the bounds are checked against each of them.
void PictureParser::row(const SourceLine& line) {
  if (!rows_) file_->fail(line, "pixel row outside a frame, patch or over");
  const std::string& pixels = line.words[0];
  for (char key : pixels) checkKey(line, key);
  int width = static_cast<int>(pixels.size());
  int y = rows_->y + rows_->count;
  for (const std::string& name : current_) {
    Grid& target = frames.at(name);
    if (rows_->kind == Rows::Kind::Frame) {
      if (width != target.width)
        file_->fail(line, "ragged row: " + std::to_string(width) + " pixels in a frame " +
                              std::to_string(target.width) + " wide");
      // Tested before the pixels are set, because set() checks no bounds. Too few rows only show
      // up in endRows().
      if (rows_->count == target.height)
        file_->fail(line, "more rows than the frame's height of " + std::to_string(target.height));
    } else {
      if (rows_->count > 0 && width != rows_->width)
        file_->fail(line, "ragged row: " + std::to_string(width) + " pixels after rows of " +
                              std::to_string(rows_->width));
      // The first test covers the left edge and the current y, the second the right edge. In a
      // frame 16 wide, 5 pixels at x 12 would reach x 16 and are refused.
      if (!target.contains(rows_->x, y) || !target.contains(rows_->x + width - 1, rows_->y))
        file_->fail(line, "row runs off the " + std::to_string(target.width) + "x" +
                              std::to_string(target.height) + " frame");
    }
    for (int i = 0; i < width; ++i) {
      if (rows_->kind != Rows::Kind::Over || pixels[i] != kTransparent)
        target.set(rows_->x + i, y, pixels[i]);
    }
  }
  rows_->width = width;
  ++rows_->count;
}

// Checks the finished block of pixel rows, if there is one. A drawn frame needs exactly height_
// rows, while a patch or over needs at least one.
void PictureParser::endRows() {
  if (rows_ && rows_->kind == Rows::Kind::Frame && rows_->count != height_)
    file_->fail(rows_->start, "frame '" + current_.front() + "' has " + std::to_string(rows_->count) +
                                  " of its " + std::to_string(height_) + " rows");
  if (rows_ && rows_->count == 0) file_->fail(rows_->start, "no pixel rows follow");
  rows_.reset();
}

// Lays the named frames out on a grid of equal cells. The first real frame sets the cell size and
// the longest row the number of columns: rows of 3 and 2 frames of 16x16 give a 48x32 picture.
// Shorter rows and '-' cells stay transparent, since a new Grid starts that way.
void PictureParser::endSheet() {
  if (!sheet_) return;
  // Refers into sheet_, so the reset has to stay the last step.
  const SourceLine& line = sheet_->start;
  if (sheet_->rows.empty()) file_->fail(line, "a sheet needs 'row' lines naming its frames");
  const Grid* first = nullptr;
  std::size_t columns = 0;
  for (const auto& names : sheet_->rows) {
    columns = std::max(columns, names.size());
    for (const auto& [name, rowLine] : names) {
      if (name == "-") continue;
      const Grid& cell = find(*rowLine, name);
      if (!first) first = &cell;
      if (cell.width != first->width || cell.height != first->height)
        file_->fail(*rowLine, "frame '" + name + "' is not the size of the sheet's first frame");
    }
  }
  if (!first) file_->fail(line, "a sheet needs at least one frame");
  Grid out(first->width * static_cast<int>(columns), first->height * static_cast<int>(sheet_->rows.size()));
  for (std::size_t y = 0; y < sheet_->rows.size(); ++y)
    for (std::size_t x = 0; x < sheet_->rows[y].size(); ++x) {
      const std::string& name = sheet_->rows[y][x].first;
      if (name != "-")
        out.layer(frames.at(name), static_cast<int>(x) * first->width, static_cast<int>(y) * first->height);
    }
  outputs.push_back({checkedResourcePath(*file_, line, line.words[1], "Img/"), std::move(out), line.number});
  sheet_.reset();
}

// Imports every frame of another source, under "NAME/" when 'as NAME' is given. A name that is
// already taken is an error, never an overwrite.
void PictureParser::use(const SourceLine& line) {
  if (line.words.size() != 2 && (line.words.size() != 4 || line.words[2] != "as"))
    file_->fail(line, "expected 'use FILE' or 'use FILE as NAME'");
  // The path is relative to the folder of the file that holds the 'use' line.
  std::filesystem::path path = std::filesystem::path(file_->name()).parent_path() / line.words[1];
  // Normalised so that "a/../b" and "b" count as the same file in the cycle check.
  std::string key = path.lexically_normal().string();
  if (std::find(usedBy_.begin(), usedBy_.end(), key) != usedBy_.end())
    file_->fail(line, "'" + line.words[1] + "' uses this file in turn");
  // Each 'use' extends its own copy of the chain, so two files may both use a third; only a file
  // that leads back to itself is refused.
  std::vector<std::string> chain = usedBy_;
  chain.push_back(key);
  PictureParser used(palette_, load_, std::move(chain));
  used.parse(load_(path));
  std::string prefix = line.words.size() == 4 ? line.words[3] + "/" : "";
  for (auto& [name, grid] : used.frames) {
    if (!frames.emplace(prefix + name, std::move(grid)).second)
      file_->fail(line, "frame '" + prefix + name + "' from '" + line.words[1] + "' is already defined");
  }
  current_.clear();
}

// "frame NAME" draws a new frame from the rows that follow; "frame NAME = SOURCE STEPS..." derives one.
// With a '*' in both names, one frame is derived from each source frame that matches, and the commands
// that follow draw on all of them.
void PictureParser::frame(const SourceLine& line) {
  const std::string& name = line.words[1];
  // '-' marks an empty cell in a sheet, and '/' joins the prefix that 'use ... as' adds, so
  // neither may be written in a name here.
  if (name.empty() || name == "-" || name.find('/') != std::string::npos ||
      std::count(name.begin(), name.end(), '*') > 1)
    file_->fail(line, "bad frame name '" + name + "'");
  // define() appends to this list, so it must be empty before the new frames are added.
  current_.clear();
  if (line.words.size() == 2) {
    if (name.find('*') != std::string::npos) file_->fail(line, "a drawn frame needs a plain name");
    if (width_ == 0) file_->fail(line, "a new frame needs a 'size' line first");
    define(line, name, Grid(width_, height_));
    rows_ = Rows{Rows::Kind::Frame, line};
    return;
  }
  if (line.words[2] != "=" || line.words.size() < 4)
    file_->fail(line, "expected 'frame NAME' or 'frame NAME = FRAME ...'");
  const std::string& source = line.words[3];
  auto star = name.find('*');
  if (star == std::string::npos) {
    define(line, name, derive(line, find(line, source)));
    return;
  }
  auto sourceStar = source.find('*');
  if (sourceStar == std::string::npos || std::count(source.begin(), source.end(), '*') > 1)
    file_->fail(line, "a frame name with '*' needs a source with one '*'");
  // The '*' stands for whatever lies between these two pieces: for "frame left_* = walk_*", the
  // frame "walk_1" has the part "1" and yields "left_1".
  std::string before = source.substr(0, sourceStar), after = source.substr(sourceStar + 1);
  // Copies are gathered first because define() adds to frames: a new frame that matched the
  // pattern could otherwise be met by the same loop and derived again.
  std::vector<std::pair<std::string, Grid>> matches;
  for (const auto& [candidate, grid] : frames) {
    // The size test keeps the two pieces from sharing chars: "aba" starts with "ab" and ends with
    // "ba" but doesn't match "ab*ba".
    if (candidate.size() >= before.size() + after.size() && candidate.starts_with(before) &&
        candidate.ends_with(after)) {
      std::string part = candidate.substr(before.size(), candidate.size() - before.size() - after.size());
      matches.emplace_back(name.substr(0, star) + part + name.substr(star + 1), grid);
    }
  }
  if (matches.empty()) file_->fail(line, "no frames match '" + source + "'");
  for (auto& [derived, grid] : matches) define(line, derived, derive(line, std::move(grid)));
}

// Applies the steps from left to right, each to the result of the one before, so "crop 0 0 8 8
// scale 2" gives 16x16. The grid is passed by value, which leaves the source frame untouched.
Grid PictureParser::derive(const SourceLine& line, Grid grid) const {
  // Words 0 to 3 are "frame NAME = SOURCE", so the steps start at 4.
  for (std::size_t i = 4; i < line.words.size(); ++i) {
    const std::string& step = line.words[i];
    if (step == "mirror") {
      grid = grid.mirrored();
    } else if (step == "flip") {
      grid = grid.flipped();
    } else if (step == "crop") {
      if (i + 4 >= line.words.size()) file_->fail(line, "'crop' needs X Y W H");
      int x = file_->integer(line, i + 1), y = file_->integer(line, i + 2);
      int w = file_->integer(line, i + 3), h = file_->integer(line, i + 4);
      // With w and h at least 1, two opposite corners inside the frame mean the whole rectangle
      // is, as cropped() requires.
      if (w < 1 || h < 1 || !grid.contains(x, y) || !grid.contains(x + w - 1, y + h - 1))
        file_->fail(line, "crop " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) +
                              "," + std::to_string(y) + " leaves the " + std::to_string(grid.width) + "x" +
                              std::to_string(grid.height) + " frame");
      grid = grid.cropped(x, y, w, h);
      // Skips the four numbers; the loop's ++i moves on to the next step.
      i += 4;
    } else if (step == "scale") {
      // Big-pixel art such as a backdrop is drawn small and written at the size the screen shows it.
      if (i + 1 >= line.words.size()) file_->fail(line, "'scale' needs a factor");
      const int factor = file_->integer(line, ++i);
      if (factor < 1 || grid.width * static_cast<long>(factor) > kMaxScaledSide ||
          grid.height * static_cast<long>(factor) > kMaxScaledSide)
        file_->fail(line, "scale " + std::to_string(factor) + " of the " + std::to_string(grid.width) + "x" +
                              std::to_string(grid.height) + " frame must give 1 to " +
                              std::to_string(kMaxScaledSide) + " pixels a side");
      grid = grid.scaled(factor);
    } else if (step == "swap") {
      std::string from, to;
      // Pairs are the two-char words that follow. Each step name is longer than that, so the next
      // step ends the list.
      while (i + 1 < line.words.size() && line.words[i + 1].size() == 2) {
        const std::string& pair = line.words[++i];
        checkKey(line, pair[0]);
        checkKey(line, pair[1]);
        from += pair[0];
        to += pair[1];
      }
      if (from.empty()) file_->fail(line, "'swap' needs pairs of keys such as 'ab' (a becomes b)");
      // Each pixel is looked up once, by its key before the swap, so "swap ab ba" exchanges a and
      // b instead of turning both into one. If a key is listed twice, its first pair counts.
      for (char& key : grid.keys) {
        auto at = from.find(key);
        if (at != std::string::npos) key = to[at];
      }
    } else {
      file_->fail(line, "unknown step '" + step + "' (expected mirror, flip, crop, scale or swap)");
    }
  }
  return grid;
}

// Registers a frame of this file and makes it one of those the following commands draw on. Frames
// from 'use' bypass this and so can't be drawn on directly, only derived from.
void PictureParser::define(const SourceLine& line, const std::string& name, Grid grid) {
  if (!frames.emplace(name, std::move(grid)).second)
    file_->fail(line, "frame '" + name + "' is already defined");
  order_.push_back(name);
  current_.push_back(name);
}

// "write PATH FRAME" writes one frame; with a '*' in the path, each frame named (by default every frame of
// this file not starting with '_') is written with its name in place of the '*'.
void PictureParser::write(const SourceLine& line) {
  const std::string& pattern = line.words[1];
  auto star = pattern.find('*');
  std::vector<std::string> names(line.words.begin() + 2, line.words.end());
  if (star == std::string::npos) {
    if (names.size() != 1) file_->fail(line, "writing '" + pattern + "' needs exactly one frame");
    outputs.push_back(
        {checkedResourcePath(*file_, line, pattern, "Img/"), find(line, names[0]), line.number});
  } else {
    if (pattern.find('*', star + 1) != std::string::npos) file_->fail(line, "only one '*' is allowed");
    if (names.empty())
      std::copy_if(order_.begin(), order_.end(), std::back_inserter(names),
                   [](const std::string& n) { return n[0] != '_'; });
    if (names.empty()) file_->fail(line, "there are no frames to write");
    for (const std::string& name : names) {
      std::string path = pattern.substr(0, star) + name + pattern.substr(star + 1);
      outputs.push_back({checkedResourcePath(*file_, line, path, "Img/"), find(line, name), line.number});
    }
  }
  current_.clear();
}

// Looks up the frames being drawn on, failing when there are none. The pointers lead into the
// frames map, so drawing through them changes the stored frames.
std::vector<Grid*> PictureParser::drawing(const SourceLine& line) {
  if (current_.empty()) file_->fail(line, "'" + line.words[0] + "' needs a frame to draw on");
  std::vector<Grid*> grids;
  for (const std::string& name : current_) grids.push_back(&frames.at(name));
  return grids;
}

const Grid& PictureParser::find(const SourceLine& line, const std::string& name) const {
  auto it = frames.find(name);
  if (it == frames.end()) file_->fail(line, "no frame named '" + name + "'");
  return it->second;
}

// Runs on pixel rows and swap pairs, so a mistyped key is reported on its source line instead of
// showing up as a wrong colour in the picture.
void PictureParser::checkKey(const SourceLine& line, char key) const {
  if (!palette_.has(key)) file_->fail(line, std::string("unknown palette key '") + key + "'");
}

}  // namespace

std::vector<PictureOutput> bakePictures(const SourceFile& file, const Palette& palette,
                                        const SourceLoader& load) {
  // The chain starts with this file's own normalised name, so a file that uses itself is refused
  // at once.
  PictureParser parser(palette, load, {std::filesystem::path(file.name()).lexically_normal().string()});
  parser.parse(file);
  return std::move(parser.outputs);
}

}  // namespace bake
