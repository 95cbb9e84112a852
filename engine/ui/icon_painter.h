#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Signed distance in icon units (0..1 across the icon, y down): negative inside.
using IconShape = std::function<float(glm::vec2)>;

namespace shapes {
IconShape circle(glm::vec2 c, float r);
IconShape ellipse(glm::vec2 c, glm::vec2 r, float angle = 0.0f);
// A box of half size `half` with corner radius `round`, turned by `angle` radians.
IconShape box(glm::vec2 c, glm::vec2 half, float round = 0.0f, float angle = 0.0f);
// A stroke from a to b of radius r (rounded ends).
IconShape capsule(glm::vec2 a, glm::vec2 b, float r);
// Any simple polygon.
IconShape polygon(std::vector<glm::vec2> points);
// A circular stroke of radius `radius`, thickness 2*r, from angle a0 to a1 (radians, y down).
IconShape arc(glm::vec2 c, float radius, float a0, float a1, float r);
IconShape ring(glm::vec2 c, float radius, float r);
IconShape unite(IconShape a, IconShape b);
IconShape subtract(IconShape a, IconShape b);
IconShape intersect(IconShape a, IconShape b);
IconShape grow(IconShape a, float by);
// The shape turned by `angle` radians (clockwise on screen) about `c`.
IconShape turn(IconShape a, glm::vec2 c, float angle);
}  // namespace shapes

// Paints chunky outlined icons into a premultiplied RGBA image by analytic anti-aliasing of
// distance fields: every outlined layer's rim is drawn first, so touching parts share one outline.
class IconPainter {
public:
    struct Layer {
        IconShape shape;
        glm::vec4 top;     // colour at the top of the icon's gradient
        glm::vec4 bottom;  // and at its bottom
        bool outlined;
        float y0 = 0.15f, y1 = 0.9f;  // gradient span
    };

    IconPainter(int size, float outline = 0.055f, glm::vec4 outlineColor = {0.16f, 0.11f, 0.09f, 1.0f})
        : size_(size), outline_(outline), outlineColor_(outlineColor) {}

    // A layer with the whole outline; `shade` darkens towards the bottom.
    IconPainter& add(IconShape s, glm::vec4 color, float shade = 0.25f);
    // A detail with no outline of its own.
    IconPainter& detail(IconShape s, glm::vec4 color, float shade = 0.0f);
    IconPainter& gradient(IconShape s, glm::vec4 top, glm::vec4 bottom, float y0, float y1, bool outlined);

    // Premultiplied RGBA8, size x size.
    std::vector<std::uint8_t> paint() const;

private:
    int size_;
    float outline_;
    glm::vec4 outlineColor_;
    std::vector<Layer> layers_;
};

glm::vec4 rgb(int hex, float a = 1.0f);

}  // namespace engine
