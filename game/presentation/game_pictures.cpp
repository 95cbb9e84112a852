/*
 * Paints the game's icons in code from simple shapes and offers them to a picture library by name.
 * Each paint function starts a fresh painter, lays coloured shapes into it from back to front and
 * returns the bytes that paint() gives. Coordinates are fractions of the cell, with x to the right
 * and y downward, so an angle of -kPi / 2 points up. Shapes are functions of a point, which is why
 * they can be joined, cut, turned and shrunk before being painted. The functions share no
 * changeable state and can run in any order; registerGamePictures ties each to its name.
 */
#include "game/presentation/game_pictures.h"

#include "engine/ui/icon_painter.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

namespace {

using namespace engine::shapes;
using engine::IconPainter;
using engine::IconShape;
using engine::rgb;
using V = glm::vec2;
constexpr float kPi = 3.14159265f;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Gives every picture its own canvas of the library's cell size, so nothing carries over from one
// icon to the next.
IconPainter painter() { return IconPainter(engine::PictureLibrary::kCell); }

// The shape shrunk by k about c.
IconShape fit(IconShape a, V c, float k) {
    // Shrinking the shape means moving the sample point away from c by 1 / k: with k = 0.86 and c
    // = (0.5, 0.5), the point (0.93, 0.5) reads the shape at (1.0, 0.5). The distance that comes
    // back is in the unshrunk scale, so it is multiplied by k to fit the new size. k must not be
    // zero. The lambda holds copies of a, c and k, so it may outlive this call.
    return [=](V p) { return a(c + (p - c) / k) * k; };
}

// The log lies along dir, tilted so that its right end is the higher one. Its parts are placed
// from c, dir and the crosswise n, so a change to a or c moves the bark lines and the cut face
// along with the trunk.
std::vector<std::uint8_t> wood() {
    const float a = -0.38f;
    const V dir(std::cos(a), std::sin(a));
    const V c(0.44f, 0.56f);
    // Centre of the cut face, about (0.71, 0.45). The face's ellipse has the same 0.165 half
    // height as the trunk's box, so it spans the whole end.
    const V end = c + dir * 0.29f;
    auto p = painter();
    p.add(box(c, {0.31f, 0.165f}, 0.1f, a), rgb(0xB0702F), 0.35f);
    const V n(-dir.y, dir.x);
    p.detail(capsule(c - dir * 0.22f - n * 0.06f, c + dir * 0.1f - n * 0.06f, 0.014f), rgb(0x7A4419));
    p.detail(capsule(c - dir * 0.12f + n * 0.07f, c + dir * 0.2f + n * 0.07f, 0.014f), rgb(0x7A4419));
    p.detail(capsule(c - dir * 0.26f + n * 0.005f, c - dir * 0.02f + n * 0.005f, 0.012f), rgb(0x8E5322));
    p.add(ellipse(end, {0.1f, 0.165f}, a), rgb(0xF3CB8B), 0.1f);
    // A growth ring: the larger ellipse with the smaller one cut out of it.
    p.detail(subtract(ellipse(end, {0.068f, 0.115f}, a), ellipse(end, {0.05f, 0.088f}, a)), rgb(0xC98C45));
    p.detail(ellipse(end, {0.022f, 0.035f}, a), rgb(0xC98C45));
    return p.paint();
}

std::vector<std::uint8_t> stone() {
    auto p = painter();
    p.add(polygon({{0.14f, 0.66f}, {0.24f, 0.36f}, {0.46f, 0.2f}, {0.72f, 0.26f}, {0.88f, 0.52f},
                   {0.8f, 0.8f}, {0.46f, 0.86f}, {0.2f, 0.8f}}),
          rgb(0xA3AAB5), 0.35f);
    p.detail(polygon({{0.27f, 0.4f}, {0.47f, 0.25f}, {0.69f, 0.31f}, {0.56f, 0.46f}, {0.34f, 0.5f}}),
             rgb(0xD3D8E0));
    // The shaded facet shares the corners (0.56, 0.46) and (0.69, 0.31) with the light one above,
    // so the two meet without a gap. Move such a corner in both lists.
    p.detail(polygon({{0.56f, 0.46f}, {0.69f, 0.31f}, {0.83f, 0.53f}, {0.76f, 0.7f}}), rgb(0x8F96A1));
    p.detail(capsule({0.52f, 0.6f}, {0.62f, 0.72f}, 0.012f), rgb(0x646A74));
    p.detail(capsule({0.62f, 0.72f}, {0.7f, 0.7f}, 0.012f), rgb(0x646A74));
    return p.paint();
}

std::vector<std::uint8_t> metalOre() {
    auto p = painter();
    p.add(polygon({{0.12f, 0.7f}, {0.2f, 0.38f}, {0.42f, 0.22f}, {0.7f, 0.24f}, {0.88f, 0.48f},
                   {0.84f, 0.78f}, {0.5f, 0.86f}, {0.22f, 0.82f}}),
          rgb(0x6F6A78), 0.35f);
    p.detail(polygon({{0.24f, 0.42f}, {0.42f, 0.28f}, {0.62f, 0.3f}, {0.48f, 0.44f}}), rgb(0x8C879A));
    const glm::vec4 nugget = rgb(0x8FD3F0);
    // Each entry is a nugget's centre and size. The first one spells out std::pair because the
    // list's element type is deduced from it; the others can then be bare braces.
    for (auto [c, r] : {std::pair{V(0.4f, 0.58f), 0.09f}, {V(0.66f, 0.46f), 0.075f}, {V(0.64f, 0.7f), 0.06f},
                        {V(0.28f, 0.72f), 0.045f}}) {
        // Corners are offsets in units of r, so one outline serves all sizes: the nugget at y 0.58
        // with r = 0.09 reaches from 0.49 to 0.67. The shine below scales the same way and sits up
        // and to the left.
        p.detail(polygon({c + V(0.0f, -r), c + V(r, -r * 0.2f), c + V(r * 0.6f, r), c + V(-r * 0.7f, r * 0.8f),
                          c + V(-r, -r * 0.1f)}),
                 nugget, 0.3f);
        p.detail(circle(c + V(-r * 0.3f, -r * 0.35f), r * 0.28f), glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    }
    return p.paint();
}

std::vector<std::uint8_t> ingot() {
    auto p = painter();
    auto bar = [&](V o) {
        // Narrows the bar's width to 0.82 but leaves its height alone, then shifts it by o. The
        // bar's x range of 0.08 to 0.72 becomes about 0.07 to 0.59 before the shift.
        auto at = [&](float x, float y) { return o + V(x * 0.82f, y); };
        p.add(polygon({at(0.2f, 0.0f), at(0.6f, 0.0f), at(0.72f, 0.14f), at(0.08f, 0.14f)}), rgb(0xEEF3F8), 0.05f);
        p.add(polygon({at(0.08f, 0.14f), at(0.72f, 0.14f), at(0.67f, 0.32f), at(0.13f, 0.32f)}), rgb(0xA9B7C6), 0.2f);
        p.detail(capsule(at(0.24f, 0.05f), at(0.44f, 0.05f), 0.016f), kWhite);
    };
    // The order sets the overlaps. The top bar ends at y 0.52 and the lower two begin at 0.5, so
    // they are drawn over its foot; the right one, drawn last, covers the inner end of the left
    // one.
    bar({0.18f, 0.2f});
    bar({0.04f, 0.5f});
    bar({0.32f, 0.5f});
    return p.paint();
}

std::vector<std::uint8_t> apple() {
    auto p = painter();
    // Stem and leaf go in before the fruit, so that the red body covers the stem's foot and it
    // seems to grow out of the dip between the two circles.
    p.add(capsule({0.52f, 0.32f}, {0.56f, 0.12f}, 0.035f), rgb(0x7A4A26), 0.2f);
    p.add(ellipse({0.7f, 0.2f}, {0.13f, 0.065f}, -0.5f), rgb(0x62C441), 0.3f);
    p.detail(capsule({0.6f, 0.25f}, {0.78f, 0.16f}, 0.01f), rgb(0x3E8F2A));
    p.add(unite(circle({0.37f, 0.58f}, 0.27f), circle({0.63f, 0.58f}, 0.27f)), rgb(0xE8392C), 0.35f);
    p.detail(ellipse({0.31f, 0.5f}, {0.055f, 0.1f}, 0.4f), glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    return p.paint();
}

// Raw and cooked share the bone and the outline of the flesh; the flag changes just the colour and
// the marks on top, so the two icons line up when one replaces the other.
std::vector<std::uint8_t> meat(bool cooked) {
    auto p = painter();
    const glm::vec4 bone = rgb(0xF6F0E2);
    // The bone comes first because its upper end, at (0.53, 0.55), has to disappear under the
    // flesh.
    p.add(capsule({0.53f, 0.55f}, {0.74f, 0.76f}, 0.05f), bone, 0.15f);
    p.add(circle({0.81f, 0.72f}, 0.065f), bone, 0.15f);
    p.add(circle({0.71f, 0.83f}, 0.065f), bone, 0.15f);
    const glm::vec4 flesh = cooked ? rgb(0xB8672C) : rgb(0xE8646E);
    p.add(ellipse({0.41f, 0.42f}, {0.3f, 0.25f}, -0.75f), flesh, 0.35f);
    if (cooked) {
        const glm::vec4 grill = rgb(0x6E3512);
        p.detail(capsule({0.26f, 0.5f}, {0.46f, 0.26f}, 0.02f), grill);
        p.detail(capsule({0.36f, 0.6f}, {0.56f, 0.36f}, 0.02f), grill);
        p.detail(ellipse({0.3f, 0.32f}, {0.04f, 0.08f}, 0.75f), glm::vec4(1.0f, 0.9f, 0.7f, 0.55f));
    } else {
        const glm::vec4 fat = rgb(0xF8C4C0);
        p.detail(arc({0.42f, 0.44f}, 0.15f, -2.6f, -1.2f, 0.018f), fat);
        p.detail(arc({0.48f, 0.5f}, 0.12f, 0.3f, 1.4f, 0.016f), fat);
        p.detail(ellipse({0.3f, 0.32f}, {0.04f, 0.08f}, 0.75f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    }
    return p.paint();
}

std::vector<std::uint8_t> coin() {
    auto p = painter();
    p.add(circle({0.5f, 0.5f}, 0.38f), rgb(0xF2AE22), 0.3f);
    p.detail(circle({0.5f, 0.5f}, 0.29f), rgb(0xC7850E));
    // Set 0.015 lower than the dark disc and 0.02 smaller, so the dark rim shows 0.035 wide at the
    // top and 0.005 at the bottom, which makes the face look sunken.
    p.detail(circle({0.5f, 0.515f}, 0.27f), rgb(0xFFCF45), 0.15f);
    std::vector<V> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up. Even ones are the tips at radius
        // 0.16 and odd ones the notches at 0.07, which gives five points.
        const float ang = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 ? 0.07f : 0.16f;
        star.push_back(V(0.5f, 0.52f) + r * V(std::cos(ang), std::sin(ang)));
    }
    p.detail(polygon(star), rgb(0xE39A14));
    p.detail(arc({0.5f, 0.5f}, 0.33f, -2.8f, -1.9f, 0.022f), glm::vec4(1.0f, 1.0f, 1.0f, 0.7f));
    return p.paint();
}

std::vector<std::uint8_t> heart() {
    auto p = painter();
    // The polygon's upper side corners lie almost on the circles' edges (0.1885 from the centre of
    // a circle of radius 0.19), so the lobes run into the straight sides without a step. Its
    // middle corner lies where the circles overlap, so no hole opens there.
    p.add(unite(unite(circle({0.335f, 0.38f}, 0.19f), circle({0.665f, 0.38f}, 0.19f)),
                polygon({{0.16f, 0.45f}, {0.5f, 0.86f}, {0.84f, 0.45f}, {0.5f, 0.38f}})),
          rgb(0xEC3B4E), 0.3f);
    p.detail(ellipse({0.31f, 0.34f}, {0.075f, 0.045f}, -0.7f), glm::vec4(1.0f, 1.0f, 1.0f, 0.65f));
    return p.paint();
}

// A running shoe from the side, toe to the right: the walking pace.
std::vector<std::uint8_t> shoe() {
    auto p = painter();
    p.add(polygon({{0.12f, 0.72f}, {0.14f, 0.34f}, {0.36f, 0.31f}, {0.5f, 0.47f}, {0.76f, 0.53f}, {0.9f, 0.63f},
                   {0.9f, 0.72f}}),
          rgb(0x3E9BE0), 0.3f);
    // The sole is laid over the bottom of the upper: it starts at y 0.705, while the upper reaches
    // down to 0.72.
    p.add(box({0.51f, 0.76f}, {0.41f, 0.055f}, 0.04f), rgb(0xF2EEE6), 0.2f);
    // Three parallel laces, each moved right by t and down by 0.45 of that to follow the slope of
    // the shoe. The last, with t = 0.16, starts at (0.56, 0.492).
    for (float t : {0.0f, 0.08f, 0.16f})
        p.detail(capsule({0.4f + t, 0.42f + t * 0.45f}, {0.46f + t, 0.37f + t * 0.45f}, 0.016f), kWhite);
    p.detail(ellipse({0.2f, 0.4f}, {0.05f, 0.03f}, -0.3f), glm::vec4(1.0f, 1.0f, 1.0f, 0.55f));
    return p.paint();
}

std::vector<std::uint8_t> lock() {
    auto p = painter();
    const glm::vec4 steel = rgb(0xB4BECA);
    // From kPi to 2 * kPi the arc runs over the top, as y grows downward. It ends at x 0.34 and
    // 0.66, just where the straight legs begin. The legs go down past y 0.45, the top of the body,
    // which is added next and hides their ends.
    p.add(unite(arc({0.5f, 0.4f}, 0.16f, kPi, 2.0f * kPi, 0.05f),
                unite(capsule({0.34f, 0.4f}, {0.34f, 0.52f}, 0.05f), capsule({0.66f, 0.4f}, {0.66f, 0.52f}, 0.05f))),
          steel, 0.2f);
    p.add(box({0.5f, 0.65f}, {0.27f, 0.2f}, 0.06f), rgb(0xF4B731), 0.3f);
    p.detail(box({0.5f, 0.5f}, {0.22f, 0.015f}, 0.01f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    p.detail(unite(circle({0.5f, 0.61f}, 0.05f), polygon({{0.47f, 0.62f}, {0.53f, 0.62f}, {0.55f, 0.75f}, {0.45f, 0.75f}})),
             rgb(0x5A360E));
    return p.paint();
}

std::vector<std::uint8_t> arrow() {
    auto p = painter();
    p.add(polygon({{0.5f, 0.1f}, {0.87f, 0.48f}, {0.65f, 0.48f}, {0.65f, 0.88f}, {0.35f, 0.88f}, {0.35f, 0.48f},
                   {0.13f, 0.48f}}),
          rgb(0xFFCC33), 0.3f);
    p.detail(polygon({{0.5f, 0.18f}, {0.74f, 0.43f}, {0.5f, 0.3f}, {0.26f, 0.43f}}), glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
    return p.paint();
}

// Every part passes through fit with the same c and k. A part with other values would drift away
// from the rest of the hand.
std::vector<std::uint8_t> hand() {
    auto p = painter();
    const glm::vec4 skin = rgb(0xFFFFFF);
    const V c(0.5f, 0.5f);
    const float k = 0.86f;
    p.add(fit(box({0.56f, 0.88f}, {0.17f, 0.065f}, 0.03f), c, k), rgb(0x4DA6E8), 0.2f);
    // Pointing finger, palm, folded fingers and thumb are joined into one shape before being
    // added, so they are painted as a single silhouette. The short grey lines added afterwards
    // mark the folded fingers.
    p.add(fit(unite(unite(capsule({0.43f, 0.15f}, {0.43f, 0.55f}, 0.075f), box({0.55f, 0.66f}, {0.2f, 0.18f}, 0.1f)),
                    unite(unite(capsule({0.57f, 0.47f}, {0.57f, 0.58f}, 0.065f), capsule({0.69f, 0.5f}, {0.69f, 0.6f}, 0.06f)),
                          capsule({0.34f, 0.66f}, {0.24f, 0.55f}, 0.06f))),
              c, k),
          skin, 0.22f);
    p.detail(fit(capsule({0.57f, 0.53f}, {0.57f, 0.6f}, 0.012f), c, k), rgb(0xB9BEC7));
    p.detail(fit(capsule({0.69f, 0.56f}, {0.69f, 0.62f}, 0.012f), c, k), rgb(0xB9BEC7));
    p.detail(fit(ellipse({0.43f, 0.17f}, {0.04f, 0.03f}), c, k), rgb(0xE6E9EE));
    return p.paint();
}

std::vector<std::uint8_t> star() {
    auto p = painter();
    std::vector<V> pts, inner;
    for (int i = 0; i < 10; ++i) {
        const float ang = -kPi / 2 + i * kPi / 5;
        // Outer and inner star use the same angles, so their tips line up. The inner one is
        // centred 0.02 higher, with its top tip at y 0.28 against 0.14 for the outer.
        pts.push_back(V(0.5f, 0.54f) + (i % 2 ? 0.17f : 0.4f) * V(std::cos(ang), std::sin(ang)));
        inner.push_back(V(0.5f, 0.52f) + (i % 2 ? 0.1f : 0.24f) * V(std::cos(ang), std::sin(ang)));
    }
    p.add(polygon(pts), rgb(0xFFC629), 0.3f);
    p.detail(polygon(inner), glm::vec4(1.0f, 0.92f, 0.6f, 0.6f));
    return p.paint();
}

std::vector<std::uint8_t> check() {
    auto p = painter();
    // Both strokes share the point (0.42, 0.74) and the same thickness, so the corner of the tick
    // is round and has no notch.
    p.add(unite(capsule({0.2f, 0.52f}, {0.42f, 0.74f}, 0.085f), capsule({0.42f, 0.74f}, {0.8f, 0.28f}, 0.085f)),
          rgb(0x5CCB45), 0.3f);
    return p.paint();
}

std::vector<std::uint8_t> axe() {
    auto p = painter();
    const V c(0.5f, 0.5f);
    const float t = 0.45f;
    // Turns a part and then shrinks it about the same centre. The corner of the blade at (0.84,
    // 0.06) is about 0.556 from the centre and could leave the cell when turned; times 0.84 it is
    // about 0.467 and stays inside at any angle. All parts need the same centre and angle to stay
    // together.
    auto fitTurn = [&](IconShape sh, V cc, float a) { return fit(turn(std::move(sh), cc, a), cc, 0.84f); };
    p.add(fitTurn(capsule({0.5f, 0.9f}, {0.5f, 0.12f}, 0.05f), c, t), rgb(0xA8662C), 0.3f);
    p.add(fitTurn(polygon({{0.47f, 0.16f}, {0.62f, 0.12f}, {0.84f, 0.06f}, {0.88f, 0.3f}, {0.84f, 0.46f},
                        {0.62f, 0.36f}, {0.47f, 0.34f}}),
               c, t),
          rgb(0xC7D0DA), 0.25f);
    p.detail(fitTurn(capsule({0.83f, 0.11f}, {0.86f, 0.38f}, 0.018f), c, t), kWhite);
    p.detail(fitTurn(box({0.5f, 0.25f}, {0.035f, 0.085f}, 0.01f), c, t), rgb(0x7B8593));
    return p.paint();
}

std::vector<std::uint8_t> pickaxe() {
    auto p = painter();
    const V c(0.5f, 0.5f);
    const float t = 0.5f;
    p.add(turn(capsule({0.5f, 0.9f}, {0.5f, 0.2f}, 0.05f), c, t), rgb(0xA8662C), 0.3f);
    // The angles -2.45 and -0.69 lie evenly on both sides of straight up, so the head is balanced
    // on the handle. The small box joins the two where the arc crosses at y 0.18.
    p.add(turn(unite(arc({0.5f, 0.62f}, 0.44f, -2.45f, -0.69f, 0.05f), box({0.5f, 0.2f}, {0.07f, 0.06f}, 0.02f)), c, t),
          rgb(0xC7D0DA), 0.3f);
    p.detail(turn(arc({0.5f, 0.62f}, 0.465f, -2.2f, -1.75f, 0.014f), c, t), kWhite);
    return p.paint();
}

std::vector<std::uint8_t> sword() {
    auto p = painter();
    const V c(0.5f, 0.5f);
    // About 45 degrees. The sword is drawn upright and each part is turned by this much about the
    // centre. Tip and pommel stay within 0.46 of the centre, so it needs no shrinking to fit the
    // cell.
    const float t = 0.785f;
    p.add(turn(capsule({0.5f, 0.72f}, {0.5f, 0.86f}, 0.042f), c, t), rgb(0x8A4B22), 0.2f);
    p.add(turn(circle({0.5f, 0.9f}, 0.055f), c, t), rgb(0xF0B030), 0.2f);
    p.add(turn(polygon({{0.5f, 0.04f}, {0.585f, 0.15f}, {0.585f, 0.66f}, {0.415f, 0.66f}, {0.415f, 0.15f}}), c, t),
          rgb(0xDDE4EC), 0.2f);
    p.detail(turn(polygon({{0.5f, 0.08f}, {0.52f, 0.14f}, {0.52f, 0.62f}, {0.48f, 0.62f}, {0.48f, 0.14f}}), c, t),
             rgb(0xA3AFBD));
    // The guard is added last because it covers two joins: the foot of the blade at y 0.66 and the
    // top of the grip.
    p.add(turn(capsule({0.3f, 0.67f}, {0.7f, 0.67f}, 0.05f), c, t), rgb(0xF0B030), 0.25f);
    return p.paint();
}

// A speaker, with sound waves when on and a cross when off.
std::vector<std::uint8_t> speaker(bool on) {
    auto p = painter();
    p.add(unite(box({0.25f, 0.5f}, {0.09f, 0.11f}, 0.02f), polygon({{0.28f, 0.4f}, {0.5f, 0.22f}, {0.5f, 0.78f}, {0.28f, 0.6f}})),
          kWhite, 0.2f);
    if (on) {
        // Angle 0 points right, so both waves open away from the speaker. They share one centre
        // and differ just in radius.
        p.add(arc({0.5f, 0.5f}, 0.14f, -0.9f, 0.9f, 0.035f), kWhite, 0.1f);
        p.add(arc({0.5f, 0.5f}, 0.27f, -0.9f, 0.9f, 0.035f), kWhite, 0.1f);
    } else {
        p.add(unite(capsule({0.6f, 0.38f}, {0.84f, 0.62f}, 0.04f), capsule({0.6f, 0.62f}, {0.84f, 0.38f}, 0.04f)),
              rgb(0xE8392C), 0.1f);
    }
    return p.paint();
}

// A phone, shaking when on and crossed out when off.
std::vector<std::uint8_t> phone(bool on) {
    auto p = painter();
    p.add(box({0.5f, 0.5f}, {0.16f, 0.29f}, 0.05f), kWhite, 0.2f);
    p.detail(box({0.5f, 0.47f}, {0.11f, 0.2f}, 0.02f), rgb(0x6B7A8C));
    if (on) {
        // The same zigzag is drawn on each side of the phone, moved and not mirrored. The first
        // five corners run down one edge and the last five back up the other; around x = 0.2 it
        // covers 0.12 to 0.25, clear of the body, which starts at 0.34.
        for (const float x : {0.2f, 0.8f})
            p.add(polygon({{x, 0.3f}, {x + 0.05f, 0.4f}, {x - 0.05f, 0.5f}, {x + 0.05f, 0.6f}, {x, 0.7f}, {x - 0.03f, 0.7f},
                           {x + 0.01f, 0.6f}, {x - 0.08f, 0.5f}, {x + 0.01f, 0.4f}, {x - 0.03f, 0.3f}}),
                  kWhite, 0.1f);
    } else {
        p.add(capsule({0.24f, 0.24f}, {0.76f, 0.76f}, 0.045f), rgb(0xE8392C), 0.1f);
    }
    return p.paint();
}

}  // namespace

bool registerGamePictures(engine::PictureLibrary& library) {
    // The names are the keys handed to the library. Painters that take a flag are wrapped in
    // lambdas, since the table holds functions without parameters.
    const std::pair<const char*, engine::PictureLibrary::Paint> pictures[] = {
        {"wood", wood},
        {"stone", stone},
        {"metal_ore", metalOre},
        {"ingot", ingot},
        {"apple", apple},
        {"meat_raw", [] { return meat(false); }},
        {"meat_cooked", [] { return meat(true); }},
        {"coin", coin},
        {"heart", heart},
        {"shoe", shoe},
        {"lock", lock},
        {"arrow", arrow},
        {"hand", hand},
        {"star", star},
        {"check", check},
        {"axe", axe},
        {"pickaxe", pickaxe},
        {"sword", sword},
        {"sound_on", [] { return speaker(true); }},
        {"sound_off", [] { return speaker(false); }},
        {"vibration_on", [] { return phone(true); }},
        {"vibration_off", [] { return phone(false); }},
    };
    bool all = true;
    // add stands before && all on purpose: with the operands swapped, the first failure would skip
    // every picture after it. As written, one refused name makes the result false and the rest are
    // still added.
    for (const auto& [name, paint] : pictures) all = library.add(name, paint) && all;
    return all;
}

}  // namespace game
