/*
 * Bakes one monospaced font into an alpha texture with Dear ImGui's atlas builder and decodes the
 * UTF-8 text that is written with it. The constructor copies everything it needs out of a local
 * ImFontAtlas, so Find is afterwards a plain index into a table by code point.
 */
#include "view/glyph_atlas.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>

namespace gw::view {
namespace {

// The system's monospaced font: its letters fill the interface's fixed text cells.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr float kBakedSize = 32.f;
// Latin with its extensions (the European languages), general punctuation and Cyrillic.
constexpr ImWchar kRanges[] = {0x0020, 0x024F, 0x0400, 0x052F, 0x2000, 0x206F, 0};

}  // namespace

GlyphAtlas::GlyphAtlas() {
  ImFontAtlas atlas;
  ImFont* font = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(kFontFile, ec)) {
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    font = atlas.AddFontFromFileTTF(kFontFile, kBakedSize, &config, kRanges);
  }
  if (!font) font = atlas.AddFontDefault();
  unsigned char* pixels = nullptr;
  atlas.GetTexDataAsAlpha8(&pixels, &width_, &height_);
  // The local atlas frees its pixels when the constructor returns, so they are copied here.
  pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
  whiteU_ = atlas.TexUvWhitePixel.x;
  whiteV_ = atlas.TexUvWhitePixel.y;
  fontSize_ = font->FontSize;
  const auto copy = [](const ImFontGlyph& g) {
    return Glyph{g.U0, g.V0, g.U1, g.V1, g.X0, g.Y0, g.X1, g.Y1, g.Visible != 0};
  };
  if (const ImFontGlyph* m = font->FindGlyphNoFallback('M')) advance_ = m->AdvanceX;
  if (font->FallbackGlyph) fallback_ = copy(*font->FallbackGlyph);
  for (const ImFontGlyph& g : font->Glyphs) {
    // Filling gaps needs fallback_ set beforehand: a first glyph 0x41 makes 66 entries, 65 of them
    // the fallback.
    if (g.Codepoint >= glyphs_.size()) glyphs_.resize(g.Codepoint + 1, fallback_);
    glyphs_[g.Codepoint] = copy(g);
  }
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codePoint) const noexcept {
  return codePoint < glyphs_.size() ? glyphs_[codePoint] : fallback_;
}

// Needs at below size, since the lead byte is read before any check.
char32_t NextCodePoint(const char* text, std::size_t size, std::size_t& at) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(at);
  std::size_t length = 1;
  char32_t value = c;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    value = c & 0x07;
  }
  // A sequence cut off by the end of the text yields its lead byte alone, so nothing past size is
  // read.
  if (at + length > size) length = 1;
  if (length == 1) {
    ++at;
    return c;
  }
  // Each further byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (byte(at + k) & 0x3F);
  at += length;
  return value;
}

}  // namespace gw::view
