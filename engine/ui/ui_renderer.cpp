/*
 * Turns a scene's laid-out rectangles and joysticks into one list of textured quads and draws that
 * list over the frame with a single indexed draw call. prepare() computes the layout, then
 * image(), text() and joystick() append to the shared vertex list through quad(), in paint order.
 * draw() runs prepare() first, creates the GL objects through ensure() once there is something to
 * show, and lets flush() upload and empty the list. Text is measured in pixels and converted back
 * to rectangle units before quad() maps it to the screen.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/render/shader_program.h"
#include "engine/render/vertex_arrays.h"
#include "engine/render/vertex_attribute.h"
#include "engine/ui/button.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/picture_library.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Positions arrive in pixels with y down and leave as clip coordinates with y up: on a screen 720
// pixels wide, x = 360 becomes 0, and y = 0 becomes 1, the top edge.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// params: x picture (0) or glyph (1); y fill method; z fill amount; w reversed.
const char* kFragment = R"(
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vParams;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 picture = texture(uPictures, vUv);
    float glyph = texture(uGlyphs, vUv).r;
    vec4 t = vParams.x < 0.5 ? picture : vec4(glyph);
    float method = vParams.y;
    float amount = vParams.z;
    bool reversed = vParams.w > 0.5;
    if (method > 0.5 && method < 1.5) {
        float x = reversed ? 1.0 - vLocal.x : vLocal.x;
        if (x > amount) discard;
    } else if (method > 1.5 && method < 2.5) {
        float y = reversed ? 1.0 - vLocal.y : vLocal.y;
        if (y > amount) discard;
    } else if (method > 2.5) {
        vec2 d = vLocal - vec2(0.5);
        float a = atan(d.x, d.y) / 6.2831853;
        a = a < 0.0 ? a + 1.0 : a;
        if (reversed) a = 1.0 - a;
        if (a > amount) discard;
    }
    fragColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// quad() fills this by position, and ensure() gives the offset of each group's first float, so the
// field order matters to both. The last four floats reach the shader together as vParams.
struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float lx, ly;
    float kind, method, amount, reversed;
};

// Decodes UTF-8 into `out`, replacing what it held; bad bytes come out as '?'.
void decodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow, with -1 for a byte
        // that cannot start a character. For the bytes C3 A9, C3 >> 5 is 6, so one more is
        // expected.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string is caught here, before its continuation
        // bytes are read.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Strips the length bits: the mask is 1f, 0f or 07 (hex) for one, two or three extra
        // bytes. C3 leaves 3, and A9 then adds its low six bits, 41, giving 3 * 64 + 41 = 233.
        std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : '?');
        // After a broken sequence only one byte is skipped, so a valid character that starts
        // inside it is still found.
        i += ok ? extra + 1 : 1;
    }
}

}  // namespace

// Owns the GL objects, the glyph atlas and the buffers reused from frame to frame. The vertex list
// holds four entries per quad, and flush() relies on that to count quads and number the indices.
struct UiRenderer::Impl {
    std::unique_ptr<ShaderProgram> program;
    std::unique_ptr<VertexArrays> arrays;
    GLuint pictures = 0;
    // How many quads the index buffer covers so far; flush() only grows it.
    std::size_t iboQuads = 0;
    GlyphAtlas glyphs;
    UiLayout layout;
    std::vector<Vertex> vertices;
    int quads = 0;
    int drawCalls = 0;
    // Set when the shader fails to build and not cleared again, so later frames stop early instead
    // of compiling and logging the same error each time.
    bool broken = false;

    // Deletes a GL texture, so the GL context has to be current here if anything was ever drawn.
    ~Impl() {
        if (pictures) glDeleteTextures(1, &pictures);
    }

    bool ensure() {
        if (broken) return false;
        // The program doubles as the mark that setup has already run.
        if (program) return true;
        try {
            program = std::make_unique<ShaderProgram>(kVertex, kFragment);
        } catch (const std::exception& e) {
            log::error(std::string("ui: ") + e.what());
            broken = true;
            return false;
        }
        arrays = std::make_unique<VertexArrays>();
        // Attribute numbers and component counts have to match the layout locations declared in
        // kVertex.
        floatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, x));
        floatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, u));
        floatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, r));
        floatAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, lx));
        floatAttribute(4, 4, sizeof(Vertex), offsetof(Vertex, kind));
        glBindVertexArray(0);

        const PictureLibrary& lib = PictureLibrary::shared();
        glGenTextures(1, &pictures);
        glBindTexture(GL_TEXTURE_2D, pictures);
        // Set explicitly because this is global GL state; RGBA rows are a multiple of four bytes
        // at any width.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, lib.width(), lib.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     lib.pixels().data());
        // Few mip levels: the cells' transparent margins keep neighbours from bleeding in.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glyphs.available();
        return true;
    }

    // A quad of `node`'s local rectangle [a, b] with texture [uvA (at a's x and b's y, top-left), uvB].
    void quad(const UiNode& node, glm::vec2 a, glm::vec2 b, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
              glm::vec4 color, float kind, glm::vec2 fillMin, glm::vec2 fillMax, float method, float amount,
              float reversed) {
        const glm::vec2 corners[4] = {{a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};  // TL TR BR BL
        const glm::vec2 uvs[4] = {uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight,
                                  {uvTopLeft.x, uvBottomRight.y}};
        // The shader cuts partial fills by position inside the fill rectangle, scaled to 0..1. The
        // floor on the span keeps an empty rectangle from dividing by zero.
        const glm::vec2 span = glm::max(fillMax - fillMin, glm::vec2(1e-6f));
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 p = node.pixel(corners[i]);
            const glm::vec2 l = (corners[i] - fillMin) / span;
            vertices.push_back({p.x, p.y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a, l.x, l.y, kind, method,
                                amount, reversed});
        }
        ++quads;
    }

    void image(const UiNode& node) {
        const IconImage& img = *node.image;
        const Picture* pic = PictureLibrary::shared().find(img.picture);
        // An unknown picture name is drawn as "white", which the library has to hold because pic
        // is used unconditionally from here on.
        if (!pic) pic = PictureLibrary::shared().find("white");
        glm::vec4 color = img.color;
        if (node.button) {
            // The disabled tint wins over the pressed one, so a button disabled while held looks
            // disabled.
            if (!node.button->interactable) color *= node.button->disabledTint;
            else if (node.button->held) color *= node.button->pressedTint;
        }
        if (color.a <= 0.0f) return;
        // The shader picks its branch from this number, so the numeric values of FillMethod have
        // to agree with the ranges tested in kFragment.
        const float method = static_cast<float>(static_cast<int>(img.fillMethod));
        const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
        // The shader discards only what lies beyond the amount, so a fill of 0 could leave pixels
        // lying exactly at 0; it is dropped here instead.
        if (img.fillMethod != FillMethod::None && amount <= 0.0f) return;
        const float reversed = img.fillReversed ? 1.0f : 0.0f;
        glm::vec2 a = node.localMin, b = node.localMax;
        // Shrinks the rectangle about its centre to the picture's proportions. A square picture in
        // a 200 by 100 rectangle compares 2 with 1, takes the height as the limit and becomes 100
        // by 100, with 50 units free on either side.
        if (img.preserveAspect && pic->sizePx.x > 0.0f && pic->sizePx.y > 0.0f) {
            const glm::vec2 size = b - a;
            const float aspect = pic->sizePx.x / pic->sizePx.y;
            glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
            const glm::vec2 c = (a + b) * 0.5f;
            a = c - fit * 0.5f;
            b = c + fit * 0.5f;
        }
        // A picture without a border is one stretched quad. The fill is measured over the fitted a
        // and b, not over the node's whole rectangle.
        if (pic->borderPx <= 0.0f) {
            quad(node, a, b, pic->uvMin, pic->uvMax, color, 0.0f, a, b, method, amount, reversed);
            return;
        }
        // Nine slices; corners shrink to fit a small rectangle and stay round.
        const glm::vec2 size = glm::abs(b - a);
        // With borderPx 40 and cornerScale 1 the border is 20 units, but a rectangle 30 wide and
        // 100 high limits it to 15. The texture border below is not reduced with it, so a corner
        // is scaled down rather than cropped.
        const float border = std::min({pic->borderPx * 0.5f * img.cornerScale, size.x * 0.5f, size.y * 0.5f});
        const glm::vec2 uvBorder = (pic->uvMax - pic->uvMin) * (pic->borderPx / pic->sizePx.x);
        const float xs[4] = {a.x, a.x + border, b.x - border, b.x};
        const float ys[4] = {b.y, b.y - border, a.y + border, a.y};  // top to bottom
        const float us[4] = {pic->uvMin.x, pic->uvMin.x + uvBorder.x, pic->uvMax.x - uvBorder.x, pic->uvMax.x};
        const float vs[4] = {pic->uvMin.y, pic->uvMin.y + uvBorder.y, pic->uvMax.y - uvBorder.y, pic->uvMax.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // When the corners take up the whole width or height, the middle column or row has
                // no extent and needs no quad.
                if (xs[col + 1] - xs[col] <= 1e-4f || ys[row] - ys[row + 1] <= 1e-4f) continue;
                // Each slice passes the full a and b as its fill rectangle, so a partial fill cuts
                // across the nine pieces as if they were one picture.
                quad(node, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
                     color, 0.0f, a, b, method, amount, reversed);
            }
    }

    // A line of the decoded text: the characters [begin, end) of `codepoints`.
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0.0f;
    };
    // Scratch of text(), kept between labels and frames so that drawing text allocates nothing.
    std::vector<std::uint32_t> codepoints;
    std::vector<Line> lines;
    // Labels of the last draw whose text did not fit their rectangle.
    std::vector<const SceneObject*> overflowing;

    // Width of codepoints [from, end) set after a line start `begin`, going on from `width`, the
    // width of [begin, from): the same sums in the same order as measuring the whole line.
    float extend(float width, std::size_t begin, std::size_t from, std::size_t end, int px, bool bold) {
        for (std::size_t i = from; i < end; ++i) {
            width += glyphs.advance(codepoints[i], px, bold);
            // Comparing with begin rather than from counts the kerning between the last character
            // already measured and the first new one. A line's first character has no neighbour to
            // kern with.
            if (i > begin) width += glyphs.kerning(codepoints[i - 1], codepoints[i], px, bold);
        }
        return width;
    }

    // Breaks `codepoints` into `lines` at newlines, and at spaces when a word would pass maxWidth;
    // wrapped text is then balanced: the narrowest width that needs no more lines, so that a last
    // word is not left alone on its line.
    void breakLines(int px, bool bold, float maxWidth, bool wrap) {
        breakGreedily(px, bold, maxWidth, wrap);
        // Without wrapping, or with a single line, there is nothing to balance.
        if (!wrap || lines.size() < 2) return;
        const std::size_t count = lines.size();
        float lo = 0.0f, hi = maxWidth;
        // Bisects the width: hi is always a width that needs no more than count lines. From 400
        // pixels it tries 200, then 100 or 300, and so on until the gap is at most one pixel or
        // ten steps are done.
        for (int step = 0; step < 10 && hi - lo > 1.0f; ++step) {
            const float mid = 0.5f * (lo + hi);
            breakGreedily(px, bold, mid, true);
            (lines.size() <= count ? hi : lo) = mid;
        }
        // The last width tried may have been one that needed too many lines, so the breaks are
        // made once more at the width that is known to work.
        breakGreedily(px, bold, hi, true);
    }

    void breakGreedily(int px, bool bold, float maxWidth, bool wrap) {
        // Starts with one empty line, so there is always a current line for lines.back() and at
        // least one for the block height.
        lines.assign(1, Line{});
        std::size_t wordStart = 0;
        // The word [wordStart, wordEnd) always follows the current line's last character.
        auto flushWord = [&](std::size_t wordEnd) {
            // A word carries the space before it: "aa bb" is flushed as "aa" and " bb". If the
            // second does not fit, its leading space is skipped and the new line starts at the
            // first b.
            if (wordStart == wordEnd) return;
            Line& cur = lines.back();
            const float w = extend(cur.width, cur.begin, wordStart, wordEnd, px, bold);
            // A word too wide for an empty line stays there whole, since breaking before it would
            // gain nothing.
            if (wrap && w > maxWidth && cur.begin != cur.end) {
                while (cur.end > cur.begin && codepoints[cur.end - 1] == ' ') --cur.end;
                // Measured again because the trimmed spaces were part of the old width.
                cur.width = extend(0.0f, cur.begin, cur.begin, cur.end, px, bold);
                std::size_t rest = wordStart;
                while (rest < wordEnd && codepoints[rest] == ' ') ++rest;
                // The new line is measured from zero, as w includes the text before the word.
                // Growing the vector may invalidate cur, so it must not be used after this.
                lines.push_back(Line{rest, wordEnd, extend(0.0f, rest, rest, wordEnd, px, bold)});
            } else {
                cur.end = wordEnd;
                cur.width = w;
            }
            wordStart = wordEnd;
        };
        for (std::size_t i = 0; i < codepoints.size(); ++i) {
            if (codepoints[i] == '\n') {
                flushWord(i);
                // The newline itself belongs to neither line. Two in a row give an empty line, and
                // one at the end of the text leaves an empty last line.
                lines.push_back(Line{i + 1, i + 1, 0.0f});
                wordStart = i + 1;
                continue;
            }
            if (codepoints[i] == ' ') flushWord(i);
        }
        // The last word has no space or newline after it to trigger its flush.
        flushWord(codepoints.size());
    }

    void text(const UiNode& node) {
        const TextLabel& label = *node.label;
        if (label.text.empty() || label.color.a <= 0.0f || !glyphs.available()) return;
        const float ppu = node.pixelsPerUnit();
        // Font sizes are whole pixels: a fontSize of 32 at 1.5 pixels per unit is laid out at 48.
        int px = std::clamp(static_cast<int>(std::lround(label.fontSize * ppu)), 4, 256);
        // Without a minimum size this equals px, so the loop below runs once. The upper limit
        // keeps a minimum above the label's own size from enlarging the text.
        const int smallestPx =
            label.minFontSize > 0.0f ? std::clamp(static_cast<int>(std::lround(label.minFontSize * ppu)), 4, px) : px;
        const float unitsPerPx = 1.0f / (ppu > 0.0f ? ppu : 1.0f);
        // A thin outline is kept at one pixel or more instead of rounding away to nothing.
        const int outlinePx = label.outlineWidth > 0.0f
                                  ? std::max(1, static_cast<int>(std::lround(label.outlineWidth * ppu)))
                                  : 0;
        const glm::vec2 a = node.localMin, b = node.localMax;
        const float widthPx = (b.x - a.x) * ppu;
        const float heightPx = (b.y - a.y) * ppu;
        decodeUtf8(label.text, codepoints);
        // The largest size from the label's own down to its smallest at which the text fits.
        GlyphAtlas::Metrics m;
        float blockPx = 0.0f;
        for (;;) {
            breakLines(px, label.bold, widthPx, label.wrap);
            m = glyphs.metrics(px, label.bold);
            // One line skip between neighbouring lines, plus 1.17 font sizes for a line's own
            // height. Two lines at 48 pixels with a skip of 58 make 58 + 56.16 = 114.16.
            blockPx = m.lineSkipPx * static_cast<float>(lines.size() - 1) + static_cast<float>(px) * 1.17f;
            float widest = 0.0f;
            for (const Line& line : lines) widest = std::max(widest, line.width);
            // Half a pixel of tolerance keeps rounding from shrinking text that fits exactly.
            const bool fits = blockPx <= heightPx + 0.5f && widest <= widthPx + 0.5f;
            if (fits || px <= smallestPx) {
                // Text that still does not fit at the smallest size is reported, but drawn all the
                // same.
                if (!fits) overflowing.push_back(node.object);
                break;
            }
            --px;
        }
        const int align = static_cast<int>(label.alignment);
        // Alignment counts through a grid of three by three, row by row from the top left: 5 gives
        // row 1 and column 2, middle right.
        const int row = std::clamp(align / 3, 0, 2), col = std::clamp(align % 3, 0, 2);
        // Measured downwards from the top edge. It goes negative when centred text is too tall,
        // which then spills equally above and below.
        const float topPx = row == 0 ? 0.0f : row == 1 ? (heightPx - blockPx) * 0.5f : heightPx - blockPx;
        // Rims first, then the letters over them.
        for (int pass = outlinePx > 0 ? 0 : 1; pass < 2; ++pass) {
            const int outline = pass == 0 ? outlinePx : 0;
            // The rim takes on the label's own alpha, so fading the label fades both together.
            const glm::vec4 color = pass == 0 ? label.outlineColor * glm::vec4(1, 1, 1, label.color.a) : label.color;
            for (std::size_t li = 0; li < lines.size(); ++li) {
                const Line& line = lines[li];
                float x = col == 0 ? 0.0f : col == 1 ? (widthPx - line.width) * 0.5f : widthPx - line.width;
                const float y = topPx + m.lineSkipPx * static_cast<float>(li);
                for (std::size_t i = line.begin; i < line.end; ++i) {
                    if (i > line.begin) x += glyphs.kerning(codepoints[i - 1], codepoints[i], px, label.bold);
                    // The plain glyph is fetched in the rim pass too, because its advance moves
                    // the pen in both passes; otherwise rims and letters would drift apart.
                    const GlyphAtlas::Glyph* plain = glyphs.glyph(codepoints[i], px, label.bold, 0);
                    const GlyphAtlas::Glyph* g = outline ? glyphs.glyph(codepoints[i], px, label.bold, outline) : plain;
                    // A glyph without any width, such as a blank, makes no quad but still moves
                    // the pen.
                    if (g && g->sizePx.x > 0.0f) {
                        // The outlined glyph starts further left and up by the outline's width, so
                        // that its rim surrounds the plain letter.
                        const float gx = x - static_cast<float>(outline), gy = y - static_cast<float>(outline);
                        // Pixels run down from the top edge while the rectangle's y runs up, hence
                        // the subtraction from b.y. qa is the lower left corner and qb the upper
                        // right.
                        const glm::vec2 qa(a.x + gx * unitsPerPx, b.y - (gy + g->sizePx.y) * unitsPerPx);
                        const glm::vec2 qb(a.x + (gx + g->sizePx.x) * unitsPerPx, b.y - gy * unitsPerPx);
                        quad(node, qa, qb, g->uvMin, g->uvMax, color, 1.0f, a, b, 0.0f, 1.0f, 0.0f);
                    }
                    if (plain) x += plain->advancePx;
                }
            }
        }
    }

    void joystick(const Joystick& j) {
        const glm::vec2 c = j.baseCenter();
        const float r = j.radiusPixels();
        if (r <= 0.0f) return;
        const PictureLibrary& lib = PictureLibrary::shared();
        UiNode px;  // identity: pixels in, pixels out, y down
        px.toPixels = glm::mat3(1.0f);
        auto disc = [&](const char* pic, glm::vec2 centre, float radius, glm::vec4 color) {
            const Picture* p = lib.find(pic);
            // y is down here, so the quad's "top" is the smaller y.
            const glm::vec2 a = centre - glm::vec2(radius), b = centre + glm::vec2(radius);
            quad(px, {a.x, b.y}, {b.x, a.y}, p->uvMin, p->uvMax, color, 0.0f, a, b, 0.0f, 1.0f, 0.0f);
        };
        const float alpha = j.pressed() ? 1.0f : 0.7f;
        // The discs are added from back to front: the covered area, the ring, the knob's shadow,
        // the knob.
        disc("soft_circle", c, j.coveredRadiusPixels(), glm::vec4(0.05f, 0.05f, 0.08f, 0.35f * alpha));
        disc("ring", c, r, glm::vec4(1.0f, 1.0f, 1.0f, 0.55f * alpha));
        const glm::vec2 k = c + j.knobOffset();
        // The shadow is wider than the knob and sits lower, as y is down: at a radius of 100 it is
        // 50 pixels in radius and 6 below, against the knob's 42.
        disc("soft_circle", k + glm::vec2(0.0f, r * 0.06f), r * 0.5f, glm::vec4(0.0f, 0.0f, 0.0f, 0.3f * alpha));
        disc("circle", k, r * 0.42f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f * alpha));
    }

    void flush(const Screen& screen) {
        if (vertices.empty()) return;
        const std::size_t nQuads = vertices.size() / 4;
        // The index buffer binding is stored in the vertex array, so this has to be bound before
        // the indices are replaced.
        glBindVertexArray(arrays->vao);
        if (nQuads > iboQuads) {
            // Growing at least twofold keeps rebuilds rare: from 100 quads a need of 120 gives
            // 200, and a need of 1000 gives 1000. The indices follow a fixed pattern, so they stay
            // valid whatever the quads show.
            iboQuads = std::max(nQuads, iboQuads * 2);
            std::vector<std::uint32_t> idx(iboQuads * 6);
            for (std::size_t q = 0; q < iboQuads; ++q) {
                const auto v = static_cast<std::uint32_t>(q * 4);
                // Two triangles sharing the diagonal from top left to bottom right; the second
                // quad uses 4, 5, 6 and 4, 6, 7.
                const std::uint32_t six[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
                std::copy(six, six + 6, &idx[q * 6]);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, arrays->indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, arrays->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        program->use();
        program->set("uScreen", glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
        program->set("uPictures", 0);
        program->set("uGlyphs", 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, pictures);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphs.texture());
        glActiveTexture(GL_TEXTURE0);
        // Both textures stay bound and each vertex says which one it uses, so pictures and text go
        // out in one call without losing their paint order.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(nQuads * 6), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
        glBindVertexArray(0);
        vertices.clear();
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

// Running the same build as draw() requests the same glyphs in the same order. The quads left
// behind are cleared by the next prepare().
void UiRenderer::track(Scene& scene, const Screen& screen) { prepare(scene, screen); }

bool UiRenderer::prepare(Scene& scene, const Screen& screen) {
    Impl& r = *impl_;
    r.quads = 0;
    r.drawCalls = 0;
    if (screen.width <= 0 || screen.height <= 0 || r.broken) return false;
    r.layout.compute(scene, screen);
    r.vertices.clear();
    r.overflowing.clear();
    // Remembered so that a restart of the atlas during build() can be noticed afterwards.
    const int generation = r.glyphs.generation();
    auto build = [&] {
        for (const UiNode& node : r.layout.nodes()) {
            // A node's text goes over its own image, and the joysticks, added last, go over all
            // nodes.
            if (node.image) r.image(node);
            if (node.label) r.text(node);
        }
        if (const auto* sticks = SceneList<Joystick>::find(scene))
            for (Joystick* j : sticks->items()) r.joystick(*j);
    };
    build();
    if (r.glyphs.generation() != generation) {
        // The glyph atlas started over mid-frame: earlier quads point at cleared cells.
        r.vertices.clear();
        r.overflowing.clear();
        r.quads = 0;
        build();
    }
    return !r.vertices.empty();
}

void UiRenderer::draw(Scene& scene, const Screen& screen) {
    Impl& r = *impl_;
    if (!prepare(scene, screen)) return;
    // Nothing to draw touches no GL state, and a scene without UI never makes the UI's GL objects.
    if (!r.ensure()) return;

    // These four switches are restored at the end; the blend function and the viewport stay as set
    // below.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Quads all lie at the same depth and rely on their order alone, so a depth test could reject
    // later ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The fragment shader already multiplies colour by alpha, so the source is added as it is;
    // multiplying again would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screen.width, screen.height);
    r.flush(screen);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The list is cleared and refilled by the next draw() or track(), so copy it to keep it. Its
// pointers do not own the objects.
const std::vector<const SceneObject*>& UiRenderer::overflowingLabels() const { return impl_->overflowing; }

int UiRenderer::lastQuadCount() const { return impl_->quads; }
int UiRenderer::lastDrawCalls() const { return impl_->drawCalls; }
int UiRenderer::glyphsRasterised() const { return impl_->glyphs.rasterisedCount(); }

}  // namespace engine
