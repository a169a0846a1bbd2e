/*
 * Turns marked-up text into lines of styled runs that fit a width. parseRichText splits the text
 * into runs by weight; wrapText has tokenise cut them into atoms, groups atoms that may not be
 * parted into units, and feeds units, spaces and line breaks in order to a LineBreaker, which
 * measures them and builds the lines. Atoms hold offsets into the runs rather than text, so the
 * runs must stay alive and unchanged until wrapping is done.
 */
#include "engine/rich_text.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Text in these ranges can wrap without spaces, so tokenise gives each such character an atom of
// its own.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A line never starts with these: they belong to the character before them.
bool isClosingPunctuation(char32_t c) {
  constexpr std::u32string_view closing = U"，。、！？；：）」』》〉】〕”’…,.!?;:)]}%";
  return closing.find(c) != std::u32string_view::npos;
}

enum class Class { None, Word, Space, Cjk, Newline };

// A piece of one run that wrapping treats as a whole; `breakBefore` marks a line-break opportunity.
struct Atom {
  std::size_t run;
  // Byte offsets into the text of that run; end is not included.
  std::size_t begin, end;
  Class kind;
  bool breakBefore;
};

Class classify(char32_t c) {
  if (c == '\n') return Class::Newline;
  if (c == ' ' || c == '\t') return Class::Space;
  return isCjk(c) ? Class::Cjk : Class::Word;
}

// Cuts "Hi all" into "Hi", " " and "all". Atoms never span runs, so a word that is partly bold
// becomes two atoms; the second has no breakBefore, and wrapText joins the two again as one unit.
std::vector<Atom> tokenise(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  Class previous = Class::None;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].text;
    for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
      char32_t c = decodeUtf8(text, pos, length);
      // Leaves no atom and keeps previous, so letters on both sides of it become two atoms with no
      // break between them.
      if (c == '\r') continue;
      Class kind = classify(c);
      bool joins = (kind == Class::Word || kind == Class::Space) && kind == previous && !atoms.empty() &&
                   atoms.back().run == r && atoms.back().end == pos;
      if (joins) {
        atoms.back().end = pos + length;
        continue;
      }
      // A closing mark gets no break on account of a CJK neighbour: in "好。" the mark stays in the
      // unit of the character before it.
      bool aroundCjk = (kind == Class::Cjk || previous == Class::Cjk) && !isClosingPunctuation(c);
      bool breakBefore = kind == Class::Space || previous == Class::Space || previous == Class::Newline ||
                         kind == Class::Newline || aroundCjk;
      atoms.push_back({r, pos, pos + length, kind, breakBefore});
      previous = kind;
    }
  }
  return atoms;
}

class LineBreaker {
 public:
  LineBreaker(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure)
      : runs_(runs), maxWidth_(maxWidth), measure_(measure) {}

  // Closes the current line, even an empty one. Spaces still pending are dropped, so they do not
  // trail at the end of the line.
  void newline() {
    pending_.clear();
    pendingWidth_ = 0;
    lines_.push_back(std::move(line_));
    // The move empties the runs but leaves the old width behind, so the line is assigned afresh.
    line_ = {};
    hasContent_ = false;
  }

  // Spaces wait until a word follows, since only then is it known whether they stand inside the
  // line or at its end.
  void space(const Atom& atom) {
    pending_.push_back(atom);
    pendingWidth_ += width(atom);
  }

  // Atoms with no break opportunity between them.
  void word(const std::vector<Atom>& unit) {
    float total = 0;
    for (const Atom& atom : unit) total += width(atom);
    // With a limit of 100, a line at 60, a pending space of 5 and a word of 40 come to 105: the
    // line is closed, the space goes, and the word starts the next line.
    if (overflows(pendingWidth_ + total)) {
      if (hasContent_) {
        newline();
      } else {
        pending_.clear();  // leading spaces that push a word over the edge go
        pendingWidth_ = 0;
      }
    }
    for (const Atom& atom : pending_) place(atom, width(atom));
    pending_.clear();
    pendingWidth_ = 0;
    // Tested again because the line may be a new one by now. A unit that still does not fit is
    // wider than a whole line and has to be split.
    if (!overflows(total)) {
      for (const Atom& atom : unit) place(atom, width(atom));
    } else {
      breakBetweenCharacters(unit);
    }
    hasContent_ = true;
  }

  std::vector<TextLine> finish() {
    // The last line is added even when empty, so a text that ends in a line break yields an empty
    // line at the end.
    lines_.push_back(std::move(line_));
    return std::move(lines_);
  }

 private:
  // A maxWidth of 0 or less turns wrapping off, and a line filled exactly to the limit still fits.
  bool overflows(float extra) const { return maxWidth_ > 0 && line_.width + extra > maxWidth_; }

  std::string_view text(const Atom& atom) const {
    return std::string_view(runs_[atom.run].text).substr(atom.begin, atom.end - atom.begin);
  }
  float width(const Atom& atom) const { return measure_(text(atom), runs_[atom.run].bold); }

  void breakBetweenCharacters(const std::vector<Atom>& unit) {
    for (const Atom& atom : unit) {
      for (std::size_t pos = atom.begin, length = 0; pos < atom.end; pos += length) {
        decodeUtf8(runs_[atom.run].text, pos, length);
        Atom one{atom.run, pos, pos + length, atom.kind, true};
        float w = width(one);
        // A character wider than the limit is still placed on an empty line; without the
        // hasContent_ test it would leave a blank line before it.
        if (hasContent_ && overflows(w)) newline();
        place(one, w);
        hasContent_ = true;
      }
    }
  }

  void place(const Atom& atom, float w) {
    bool bold = runs_[atom.run].bold;
    if (!line_.runs.empty() && line_.runs.back().bold == bold) {
      line_.runs.back().text += text(atom);
      line_.runs.back().width += w;
    } else {
      // The new run records the line's width so far, so line_.width may grow only after this.
      line_.runs.push_back({std::string(text(atom)), bold, line_.width, w});
    }
    line_.width += w;
  }

  const std::vector<TextRun>& runs_;
  float maxWidth_;
  const MeasureText& measure_;
  std::vector<TextLine> lines_;
  TextLine line_;
  bool hasContent_ = false;
  std::vector<Atom> pending_;
  float pendingWidth_ = 0;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, bool rich) {
  std::vector<TextRun> runs;
  std::string current;
  bool bold = false;
  // Stores the gathered text under the weight in force, so it has to run before bold changes. Text
  // of the same weight as the last run is added to it, so "a<b></b>b" gives one run.
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().bold == bold)
      runs.back().text += current;
    else
      runs.push_back({std::move(current), bold});
    // A moved-from string has an unspecified value; clearing it makes it usable for the next run.
    current.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    std::string_view rest = text.substr(i);
    if (rich && rest.starts_with("<b>")) {
      flush();
      bold = true;
      i += 3;
    } else if (rich && rest.starts_with("</b>")) {
      flush();
      // bold is a flag and not a counter, so one closing tag ends it however many opening tags
      // came before.
      bold = false;
      i += 4;
    } else {
      current += text[i++];
    }
  }
  flush();
  return runs;
}

std::vector<TextLine> wrapText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure) {
  std::vector<Atom> atoms = tokenise(runs);
  // An empty text gives no lines, while a single line break gives two empty ones and spaces alone
  // give one.
  if (atoms.empty()) return {};
  LineBreaker breaker(runs, maxWidth, measure);
  std::vector<Atom> unit;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const Atom& atom = atoms[i];
    if (atom.kind == Class::Newline) {
      breaker.newline();
    } else if (atom.kind == Class::Space) {
      breaker.space(atom);
    } else {
      unit.push_back(atom);
      // A unit ends where the next atom allows a break. Spaces and line breaks always carry
      // breakBefore, so no unit is left open when one of them is handled.
      if (i + 1 == atoms.size() || atoms[i + 1].breakBefore) {
        breaker.word(unit);
        unit.clear();
      }
    }
  }
  return breaker.finish();
}

// pos must lie inside the text. Malformed input returns with length still 1, so a caller always
// moves on and tries again at the next byte. The bytes E5 A5 BD give 0x05, then 0x165, then
// 0x597D, with length 3.
char32_t decodeUtf8(std::string_view text, std::size_t pos, std::size_t& length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  length = 1;
  unsigned char lead = byte(pos);
  if (lead < 0x80) return lead;
  int extra = 0;
  // smallest is the lowest value that needs this many bytes: C0 AF would decode to 0x2F, which is
  // below 0x80 and so overlong.
  char32_t c = 0, smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, smallest = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    if (pos + k >= text.size() || (byte(pos + k) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(pos + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are malformed too.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace engine
