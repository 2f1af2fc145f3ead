/*
 * Turns label markup into sized code points and measures the lines they fill. Parse walks the text
 * once, drops the tags it knows and gives each code point the size in effect. Strip writes those
 * glyphs back as plain UTF-8, and Layout groups them into lines with a width and a height. Bad
 * bytes become the replacement character, so the walk still reaches the end of the text.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

// Names must be in lower case, as Parse lowers a tag's name before it looks here. Apart from size,
// br and noparse, a listed tag is dropped with no effect on the glyphs.
constexpr std::string_view kKnownTags[] = {
    "align",       "alpha",         "b",      "br",       "color",       "cspace",      "font",
    "font-weight", "gradient",      "i",      "indent",   "line-height", "line-indent", "link",
    "lowercase",   "margin",        "mark",   "material", "mspace",      "nobr",        "noparse",
    "page",        "pos",           "rotate", "s",        "size",        "smallcaps",   "space",
    "sprite",      "strikethrough", "style",  "sub",      "sup",         "u",           "underline",
    "uppercase",   "voffset",       "width",  "allcaps",  "margin-left"};

bool IsKnownTag(std::string_view name) {
  return std::find(std::begin(kKnownTags), std::end(kKnownTags), name) != std::end(kKnownTags);
}

// Changes ASCII letters only and keeps the byte count, so an offset found in the lowered text
// holds in the original; Parse needs this for the end of noparse.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

constexpr char32_t kReplacement = 0xFFFD;

// One code point; a byte that does not start a valid sequence reads as the
// replacement character, so bad input still advances.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80             ? 0
              : (c & 0xE0) == 0xC0 ? 1
              : (c & 0xF0) == 0xE0 ? 2
              : (c & 0xF8) == 0xF0 ? 3
                                   : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // A sequence cut off by the end of the text costs one byte per replacement: E2 82 at the end
  // gives two of them.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1: C3 & 1F is 3, and 3
  // << 6 | 29 (hex) gives E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// from_chars takes no leading plus, so it is cut off first. The whole text must be a number, and
// the inf and nan that from_chars reads are refused.
bool ParseNumber(std::string_view s, float& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The new size for a size tag's value, or false when it does not parse.
bool ParseSize(std::string_view value, float base, float& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  float n = 0;
  // The percent sign is tested before a leading sign, so with a base of 40, +50% gives 20 while
  // +10 gives 50.
  if (!value.empty() && value.back() == '%') {
    if (!ParseNumber(value.substr(0, value.size() - 1), n)) return false;
    out = base * n / 100;
  } else if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "em") {
    if (!ParseNumber(value.substr(0, value.size() - 2), n)) return false;
    out = base * n;
  } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    if (!ParseNumber(value, n)) return false;
    out = base + n;
  } else {
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px")
      value = value.substr(0, value.size() - 2);
    if (!ParseNumber(value, n)) return false;
    out = n;
  }
  out = std::max(0.0f, out);
  return true;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float Advance(const RichText::Glyph& g) { return RichText::kAdvance * g.size; }

RichText::Line MakeLine(const std::vector<RichText::Glyph>& glyphs, size_t count, float emptySize) {
  // Trailing spaces lose their width but still count for the height: "Hi " at size 20 is 20 wide
  // and 24 high.
  size_t end = count;
  while (end > 0 && IsSpace(glyphs[end - 1].codepoint)) --end;
  RichText::Line line;
  float tallest = 0;
  for (size_t k = 0; k < count; ++k) tallest = std::max(tallest, glyphs[k].size);
  for (size_t k = 0; k < end; ++k) line.width += Advance(glyphs[k]);
  line.height = RichText::kLineHeight * (count == 0 ? emptySize : tallest);
  return line;
}

float Width(const std::vector<RichText::Glyph>& glyphs) {
  float w = 0;
  for (const auto& g : glyphs) w += Advance(g);
  return w;
}

}  // namespace

std::vector<RichText::Glyph> RichText::Parse(std::string_view text, float fontSize, bool richText) {
  std::vector<Glyph> out;
  const float base = std::isfinite(fontSize) ? std::max(0.0f, fontSize) : 0.0f;
  float size = base;
  // Sizes to return to, one for each open size tag. With a base of 20, a size tag of 200% stores
  // 20 and sets 40, and its closing tag brings 20 back.
  std::vector<float> sizes;
  size_t i = 0;
  // Cannot run past end: end is the text's end or a '<', and no multi-byte sequence takes in a
  // '<'.
  auto literal = [&](size_t end) {
    while (i < end) out.push_back({DecodeUtf8(text, i), size});
  };
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view body = text.substr(i + 1, close - i - 1);
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        size_t cut = body.find_first_of("= ");
        std::string name = Lower(body.substr(0, cut));
        std::string_view value = cut != std::string_view::npos && body[cut] == '='
                                     ? body.substr(cut + 1)
                                     : std::string_view{};
        bool tag = false;
        if (!closing && !name.empty() && name[0] == '#') {
          size_t digits = name.size() - 1;
          tag = IsHex(std::string_view(name).substr(1)) &&
                (digits == 3 || digits == 4 || digits == 6 || digits == 8);
        } else if (IsKnownTag(name)) {
          tag = true;
          if (name == "size") {
            if (closing) {
              // A closing tag with nothing open falls back to the base size and is still removed.
              size = sizes.empty() ? base : sizes.back();
              if (!sizes.empty()) sizes.pop_back();
            } else {
              float next = 0;
              tag = ParseSize(value, base, next);
              if (tag) {
                sizes.push_back(size);
                size = next;
              }
            }
          } else if (name == "br" && !closing) {
            out.push_back({U'\n', size});
          } else if (name == "noparse" && !closing) {
            // Everything up to the closing tag is shown as written.
            std::string rest = Lower(text.substr(close + 1));
            size_t endTag = rest.find("</noparse>");
            size_t end = endTag == std::string::npos ? text.size() : close + 1 + endTag;
            i = close + 1;
            literal(end);
            i = endTag == std::string::npos ? text.size()
                                            : end + std::string_view("</noparse>").size();
            continue;
          }
        }
        if (tag) {
          i = close + 1;
          continue;
        }
      }
    }
    // Takes one code point only, even after a '<' that opened no tag, so a tag further on is still
    // found: in "1 < 2" followed by a bold tag, the '<' is shown and the bold tag is dropped.
    out.push_back({DecodeUtf8(text, i), size});
  }
  return out;
}

std::string RichText::Strip(std::string_view text, bool richText) {
  std::string out;
  for (const Glyph& g : Parse(text, 1, richText)) AppendUtf8(out, g.codepoint);
  return out;
}

std::vector<RichText::Line> RichText::Layout(const std::vector<Glyph>& glyphs, float maxWidth) {
  constexpr float kSlack = 1e-4f;
  const bool wrap = maxWidth > 0 && std::isfinite(maxWidth);
  std::vector<Line> lines;
  std::vector<Glyph> cur;
  float emptySize = 0;
  bool endedWithBreak = false;
  for (const Glyph& g : glyphs) {
    endedWithBreak = false;
    if (g.codepoint == U'\n') {
      lines.push_back(MakeLine(cur, cur.size(), g.size));
      cur.clear();
      // Kept for the empty line that a break at the very end leaves: one glyph and a break at size
      // 20 give two lines, both 24 high.
      emptySize = g.size;
      endedWithBreak = true;
      continue;
    }
    // Spaces never start a new line; they may run past the width, and MakeLine leaves them out if
    // they end up last.
    if (wrap && !IsSpace(g.codepoint)) {
      // Each pass takes at least one glyph out of cur, so the loop ends, and a glyph wider than
      // the whole width still gets a line. At size 10 and width 30, "abcd efg" reaches 35 at the
      // f: "abcd" goes out 20 wide and "e" stays to be joined by "fg".
      while (!cur.empty() && Width(cur) + Advance(g) > maxWidth + kSlack) {
        size_t space = cur.size();
        for (size_t k = cur.size(); k-- > 0;)
          if (IsSpace(cur[k].codepoint)) {
            space = k;
            break;
          }
        if (space < cur.size()) {
          lines.push_back(MakeLine(cur, space, g.size));
          cur.erase(cur.begin(), cur.begin() + static_cast<std::ptrdiff_t>(space) + 1);
        } else {
          lines.push_back(MakeLine(cur, cur.size(), g.size));
          cur.clear();
        }
      }
    }
    cur.push_back(g);
  }
  if (!cur.empty() || endedWithBreak) lines.push_back(MakeLine(cur, cur.size(), emptySize));
  return lines;
}

}  // namespace engine
