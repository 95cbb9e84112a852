/*
 * Rasterises glyphs with SDL_ttf on demand, keeps their alpha in one GL texture and hands out cell
 * coordinates and text measurements. glyph() and advance() try their caches first, then call
 * available(), which starts the font library and creates the texture, and font(), which opens and
 * keeps one face per size, weight and outline. When place() finds no room for a new glyph, clear()
 * empties the atlas and raises the generation, so callers must fetch their glyphs again. A failure
 * to start the library or open a font sets failed_, which nothing resets.
 */
#include "engine/ui/glyph_atlas.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPad = 2;
}  // namespace

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit. A null
    // entry is a face that failed to open.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (texture_) glDeleteTextures(1, &texture_);
    if (initialisedTtf_) TTF_Quit();
}

bool GlyphAtlas::available() {
    if (failed_) return false;
    if (!initialisedTtf_) {
        if (TTF_Init() != 0) {
            log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
            failed_ = true;
            return false;
        }
        initialisedTtf_ = true;
    }
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    }
    return true;
}

TTF_Font* GlyphAtlas::font(int pixelSize, bool bold, int outlinePx) {
    const FontKey key{pixelSize, bold, outlinePx};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    // The regular face then stays under the bold key, so the bold file is not tried again for this
    // size and outline.
    if (!f && bold) f = TTF_OpenFont(kRegularFont, pixelSize);
    if (!f) {
        log::error(std::string("text: cannot open the font: ") + TTF_GetError());
        failed_ = true;
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    }
    fonts_[key] = f;
    return f;
}

GlyphAtlas::Metrics GlyphAtlas::metrics(int pixelSize, bool bold) {
    TTF_Font* f = available() ? font(pixelSize, bold, 0) : nullptr;
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontLineSkip(f))};
}

float GlyphAtlas::kerning(std::uint32_t a, std::uint32_t b, int pixelSize, bool bold) {
    TTF_Font* f = available() ? font(pixelSize, bold, 0) : nullptr;
    return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, a, b)) : 0.0f;
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    ++generation_;
}

// Shelf packing: cells go left to right, and a full row starts a new one below its tallest cell.
// With kSize 2048 and kPad 2, a cell 30 wide at shelfX_ 2016 ends exactly at 2048 and fits; at
// 2020 it would need 2052, so it moves to x 0 of the next shelf. The padding lies to the right and
// below, and keeps linear filtering at a cell's edge from reaching its neighbour.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + kPad > kSize || h + kPad > kSize) return false;
    if (shelfX_ + w + kPad > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

float GlyphAtlas::advance(std::uint32_t cp, int pixelSize, bool bold) {
    const GlyphKey key{cp, pixelSize, bold, 0};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advancePx;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = available() ? font(pixelSize, bold, 0) : nullptr;
    if (!f) return 0.0f;
    // The key was built before this, so the advance of '?' is stored under the codepoint asked
    // for.
    if (!TTF_GlyphIsProvided32(f, cp)) cp = '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance);
    return advances_[key] = static_cast<float>(advance);
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(std::uint32_t cp, int pixelSize, bool bold, int outlinePx) {
    const GlyphKey key{cp, pixelSize, bold, outlinePx};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (!available()) return nullptr;
    TTF_Font* f = font(pixelSize, bold, outlinePx);
    if (!f) return nullptr;
    if (!TTF_GlyphIsProvided32(f, cp)) cp = '?';

    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Measured on the face without an outline, so an outline does not widen the spacing.
    TTF_GlyphMetrics32(font(pixelSize, bold, 0), cp, &minx, &maxx, &miny, &maxy, &advance);
    g.advancePx = static_cast<float>(advance);
    // A space takes no room in the atlas: its sizePx stays zero and only the advance counts.
    if (cp != ' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                int x = 0, y = 0;
                if (!place(rgba->w, rgba->h, x, y)) {
                    log::info("text: glyph atlas full, starting over");
                    // The new glyph is still a local here and enters glyphs_ only at the end, so
                    // clearing does not lose it.
                    clear();
                    place(rgba->w, rgba->h, x, y);
                }
                std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rgba->w) * rgba->h);
                SDL_LockSurface(rgba);
                for (int row = 0; row < rgba->h; ++row) {
                    // The pitch is in bytes and may exceed the visible row, so rows are stepped by
                    // pitch / 4 pixels. In ARGB8888 the top byte is alpha, so 0x80FFFFFF gives
                    // 0x80.
                    const auto* src = static_cast<const std::uint32_t*>(rgba->pixels) + row * (rgba->pitch / 4);
                    for (int col = 0; col < rgba->w; ++col)
                        alpha[static_cast<std::size_t>(row) * rgba->w + col] = static_cast<std::uint8_t>(src[col] >> 24);
                }
                SDL_UnlockSurface(rgba);
                glBindTexture(GL_TEXTURE_2D, texture_);
                // Rows are packed at one byte per pixel; with GL's default alignment of 4, a glyph
                // 30 wide would be read at 32 bytes a row and come out slanted.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
                g.sizePx = glm::vec2(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
                g.uvMin = glm::vec2(x, y) / static_cast<float>(kSize);
                g.uvMax = glm::vec2(x + rgba->w, y + rgba->h) / static_cast<float>(kSize);
                SDL_FreeSurface(rgba);
                ++rasterised_;
            }
        }
    }
    // Map nodes do not move, so this pointer survives later insertions until clear() runs.
    return &(glyphs_[key] = g);
}

}  // namespace engine
