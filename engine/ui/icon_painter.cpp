/*
 * Paints small pictures from layered shapes without any image files. A shape is a function giving
 * the signed distance from a point to its edge, negative inside, so shapes can be combined, grown
 * and turned before use. add(), detail() and gradient() append coloured layers, and paint()
 * evaluates them at every pixel, later layers over earlier ones. Coordinates run from 0 to 1
 * across the picture, with y increasing from row to row.
 */
#include "engine/ui/icon_painter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Takes 0xRRGGBB: 0xff8000 gives about (1, 0.5, 0).
glm::vec4 rgb(int hex, float a) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a};
}

namespace shapes {

namespace {
// Turns the point by minus the angle, which is the same as turning the shape by plus the angle.
glm::vec2 rotate(glm::vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}
}  // namespace

IconShape circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

IconShape ellipse(glm::vec2 c, glm::vec2 r, float angle) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = rotate(p - c, angle);
        // k0 is 1 on the edge. The result is an estimate, exact along the axes: with r = (0.4,
        // 0.2), the point (0.6, 0) gives k0 = 1.5, k1 = 3.75 and distance 0.2. At the centre k1 is
        // 0, so the smaller radius is used.
        const float k0 = glm::length(q / r);
        const float k1 = glm::length(q / (r * r));
        return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
    };
}

IconShape box(glm::vec2 c, glm::vec2 half, float round, float angle) {
    return [=](glm::vec2 p) {
        // `half` includes the rounding: the box shrinks by `round` here and the distance is
        // reduced by it below. With half 0.3 and round 0.1, a point 0.35 out along x is 0.05
        // outside.
        const glm::vec2 q = glm::abs(rotate(p - c, angle)) - half + round;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

IconShape capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // Clamping to the segment gives the round ends. The points a and b must differ, as their
        // squared distance is the divisor.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

// Needs at least one vertex. Keeps the smallest squared distance to an edge and takes one root at
// the end; the sign flips at each edge crossed, so concave outlines work as well.
IconShape polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i];
            const glm::vec2 w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

IconShape arc(glm::vec2 c, float radius, float a0, float a1, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = p - c;
        float a = std::atan2(q.y, q.x);
        // Bring the angle into the arc's span, or to its nearer end.
        const float mid = 0.5f * (a0 + a1);
        // For a span of 3 to 4, a point at angle -2.8 becomes about 3.48 and lies inside it. The
        // clamp below needs a0 <= a1.
        const float twoPi = 6.28318531f;
        while (a - mid > 3.14159265f) a -= twoPi;
        while (a - mid < -3.14159265f) a += twoPi;
        const float t = std::clamp(a, a0, a1);
        const glm::vec2 nearest = c + radius * glm::vec2(std::cos(t), std::sin(t));
        return glm::length(p - nearest) - r;
    };
}

IconShape ring(glm::vec2 c, float radius, float r) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - radius) - r; };
}

IconShape unite(IconShape a, IconShape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
IconShape subtract(IconShape a, IconShape b) {
    // Negating b swaps its inside and outside, so this keeps the part of a that lies outside b.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
IconShape intersect(IconShape a, IconShape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
IconShape grow(IconShape a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

IconShape turn(IconShape a, glm::vec2 c, float angle) {
    return [=](glm::vec2 p) { return a(c + rotate(p - c, angle)); };
}

}  // namespace shapes

// A shade of 0.5 takes a channel of 0.8 down to 0.4 at the bottom and up to 0.96 at the top,
// capped at 1. Alpha is not shaded. Unlike detail(), the layer counts towards the shared outline.
IconPainter& IconPainter::add(IconShape s, glm::vec4 color, float shade) {
    glm::vec4 bottom = color * glm::vec4(glm::vec3(1.0f - shade), 1.0f);
    glm::vec4 top = glm::min(color * glm::vec4(glm::vec3(1.0f + shade * 0.4f), 1.0f), glm::vec4(1.0f));
    layers_.push_back({std::move(s), top, bottom, true});
    return *this;
}

IconPainter& IconPainter::detail(IconShape s, glm::vec4 color, float shade) {
    glm::vec4 bottom = color * glm::vec4(glm::vec3(1.0f - shade), 1.0f);
    layers_.push_back({std::move(s), color, bottom, false});
    return *this;
}

IconPainter& IconPainter::gradient(IconShape s, glm::vec4 top, glm::vec4 bottom, float y0, float y1, bool outlined) {
    layers_.push_back({std::move(s), top, bottom, outlined, y0, y1});
    return *this;
}

std::vector<std::uint8_t> IconPainter::paint() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size_) * size_ * 4, 0);
    const float px = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Sampled at the pixel's centre.
            const glm::vec2 p((x + 0.5f) * px, (y + 0.5f) * px);
            glm::vec4 acc(0.0f);  // premultiplied
            auto over = [&](glm::vec4 c, float coverage) {
                const float a = c.a * coverage;
                acc = glm::vec4(glm::vec3(c) * a, a) + acc * (1.0f - a);
            };
            // Shared outline first, then the fills in order.
            if (outline_ > 0.0f) {
                // The nearest outlined layer decides, so overlapping shapes get one border round
                // their joint silhouette, and the fills then cover its inner part.
                float d = 1e9f;
                for (const auto& l : layers_)
                    if (l.outlined) d = std::min(d, l.shape(p));
                over(outlineColor_, std::clamp(0.5f - (d - outline_) / px, 0.0f, 1.0f));
            }
            for (const auto& l : layers_) {
                const float d = l.shape(p);
                // Turns distance into coverage over one pixel: 0.5 with the edge through the
                // centre, 0.75 a quarter pixel inside, 0 from half a pixel outside.
                const float cov = std::clamp(0.5f - d / px, 0.0f, 1.0f);
                if (cov <= 0.0f) continue;
                // The lower limit avoids dividing by zero when y0 and y1 are equal.
                const float t = std::clamp((p.y - l.y0) / std::max(l.y1 - l.y0, 1e-4f), 0.0f, 1.0f);
                over(glm::mix(l.top, l.bottom, t), cov);
            }
            // Colour is written still multiplied by alpha: half-covered opaque white becomes 128
            // in all four bytes.
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * size_ + x) * 4];
            for (int i = 0; i < 4; ++i)
                o[i] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[i], 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
