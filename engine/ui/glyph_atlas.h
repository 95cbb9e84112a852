#pragma once

#include "engine/render/gl_api.h"
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Glyphs rasterised once per (face, pixel size, outline, character) into one single-channel
// GL texture. Use with the GL context current.
class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 sizePx{0.0f};  // the rasterised cell; its top sits on the line's top
        float advancePx = 0.0f;
    };
    struct Metrics {
        float ascentPx = 0.0f;
        float lineSkipPx = 0.0f;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False when no font could be opened (no text is drawn then).
    bool available();
    const Glyph* glyph(std::uint32_t codepoint, int pixelSize, bool bold, int outlinePx);
    // The glyph's advance without rasterising it (for measuring text at sizes not drawn).
    float advance(std::uint32_t codepoint, int pixelSize, bool bold);
    Metrics metrics(int pixelSize, bool bold);
    float kerning(std::uint32_t a, std::uint32_t b, int pixelSize, bool bold);

    GLuint texture() const { return texture_; }
    // Bumped when the atlas was cleared to make room; glyph pointers from before are stale.
    int generation() const { return generation_; }
    int rasterisedCount() const { return rasterised_; }

    static constexpr int kSize = 2048;

private:
    TTF_Font* font(int pixelSize, bool bold, int outlinePx);
    bool place(int w, int h, int& x, int& y);
    void clear();

    using FontKey = std::tuple<int, bool, int>;
    using GlyphKey = std::tuple<std::uint32_t, int, bool, int>;
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<GlyphKey, Glyph> glyphs_;
    std::map<GlyphKey, float> advances_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int generation_ = 0;
    int rasterised_ = 0;
    bool initialisedTtf_ = false;
    bool failed_ = false;
};

}  // namespace engine
