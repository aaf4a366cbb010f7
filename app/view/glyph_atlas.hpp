#pragma once

// The glyphs the window writes with: one alpha texture holding a monospaced font
// (DejaVu Sans Mono from the system's font package, or Dear ImGui's own embedded font
// where that is not installed) and a white texel, so that rectangles and letters are
// drawn by the same shader in one call.

#include <memory>
#include <vector>

namespace gw::view {

class GlyphAtlas {
 public:
  // Texture coordinates and the glyph's box relative to its pen position at the top
  // of its line, in the font's pixels.
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool visible = false;
  };

  // Builds the atlas (once, at window start).
  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of a code point; the font's fallback for one it lacks.
  [[nodiscard]] const Glyph& Find(char32_t codePoint) const noexcept;
  // The font's size and its one advance, in its pixels.
  [[nodiscard]] float fontSize() const noexcept { return fontSize_; }
  [[nodiscard]] float advance() const noexcept { return advance_; }
  // Texture coordinates of a fully opaque texel (for plain rectangles).
  [[nodiscard]] float whiteU() const noexcept { return whiteU_; }
  [[nodiscard]] float whiteV() const noexcept { return whiteV_; }

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] const unsigned char* pixels() const noexcept { return pixels_.data(); }

 private:
  std::vector<Glyph> glyphs_;  // by code point, up to the highest one baked
  Glyph fallback_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
  float fontSize_ = 13, advance_ = 7, whiteU_ = 0, whiteV_ = 0;
};

// Decodes one UTF-8 code point at text[at], moving at past it (a stray byte reads as
// itself).
[[nodiscard]] char32_t NextCodePoint(const char* text, std::size_t size, std::size_t& at) noexcept;

}  // namespace gw::view
