/*
 * Builds the UI atlas in two stages: pictures are registered first and painted together later.
 * place() checks a picture, gives it the next cell and works out its texture coordinates at once,
 * so find() can answer before anything is painted. The first pixels() call runs paintAll(), which
 * calls the stored paint functions in the order of their cells. The index in names_ and paints_ is
 * the cell number, so both must grow together.
 */
#include "engine/ui/picture_library.h"

#include "engine/core/log.h"
#include "engine/ui/icon_painter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using namespace shapes;
using V = glm::vec2;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Tintable shapes are drawn white with a light shade so a tint keeps some depth.
std::vector<std::uint8_t> panel() {
    IconPainter p(PictureLibrary::kCell, 0.0f);
    p.gradient(box({0.5f, 0.5f}, {0.475f, 0.475f}, 0.24f), rgb(0xC9C9C9), rgb(0xBDBDBD), 0.0f, 1.0f, false);
    // Shares its top edge, 0.025, with the box beneath but ends at 0.935 instead of 0.975, which
    // leaves a darker strip 0.04 of the cell high, 6.4 pixels, along the bottom.
    p.gradient(box({0.5f, 0.48f}, {0.475f, 0.455f}, 0.23f), kWhite, rgb(0xF2F2F2), 0.0f, 1.0f, false);
    return p.paint();
}

std::vector<std::uint8_t> bar() {
    IconPainter p(PictureLibrary::kCell, 0.0f);
    p.gradient(box({0.5f, 0.5f}, {0.475f, 0.475f}, 0.475f), kWhite, rgb(0xD6D6D6), 0.1f, 0.95f, false);
    p.detail(box({0.5f, 0.3f}, {0.3f, 0.06f}, 0.06f), glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    return p.paint();
}

std::vector<std::uint8_t> solid(std::function<float(V)> alpha) {
    const int n = PictureLibrary::kCell;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = std::clamp(alpha(V((x + 0.5f) / n, (y + 0.5f) / n)), 0.0f, 1.0f);
            const auto v = static_cast<std::uint8_t>(std::lround(a * 255.0f));
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * n + x) * 4];
            // White premultiplied by its alpha has the same value in all four channels.
            o[0] = o[1] = o[2] = o[3] = v;
        }
    return out;
}

// Turns a signed distance in cell units into alpha over a ramp one pixel wide: on the edge it is
// 0.5, half a pixel inside (d = -1/320) it is 1, and half a pixel outside it is 0.
float coverage(float d) { return std::clamp(0.5f - d * PictureLibrary::kCell, 0.0f, 1.0f); }

}  // namespace

PictureLibrary& PictureLibrary::shared() {
    static PictureLibrary library;
    return library;
}

PictureLibrary::PictureLibrary() {
    // Sampled in its middle only; the clear rim keeps it from bleeding into the next cell's edge at
    // the smaller mip levels (a thin line beside every rounded panel).
    place("white", [] { return solid([](V p) { return std::max(std::abs(p.x - 0.5f), std::abs(p.y - 0.5f)) < 0.4f ? 1.0f : 0.0f; }); },
          0.0f, kCell * 0.25f);
    // The outer box starts 0.025 in and has corners of radius 0.24, so they end at 0.265, within
    // the 0.29 border (46.4 pixels), and slicing does not stretch them.
    place("panel", panel, 0.29f * kCell, 0.0f);
    place("bar", bar, 0.5f * kCell, 0.0f);
    place("circle", [] { return solid([](V p) { return coverage(glm::length(p - V(0.5f)) - 0.47f); }); }, 0.0f, 0.0f);
    place("ring", [] { return solid([](V p) { return coverage(std::abs(glm::length(p - V(0.5f)) - 0.43f) - 0.04f); }); },
          0.0f, 0.0f);
    place("soft_circle",
          [] {
              return solid([](V p) {
                  const float r = glm::length(p - V(0.5f)) / 0.48f;
                  // The test on r also keeps a negative base out of pow, which would give NaN.
                  // Halfway out, r = 0.5 gives 0.75 to the power 1.5, about 0.65.
                  return r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 1.5f);
              });
          },
          0.0f, 0.0f);
}

bool PictureLibrary::add(std::string name, Paint paint, float borderPx) {
    return place(std::move(name), std::move(paint), borderPx, 0.0f);
}

bool PictureLibrary::place(std::string name, Paint paint, float borderPx, float insetPx) {
    const char* refusal = nullptr;
    if (name.empty() || !paint) refusal = "needs a name and a paint function";
    else if (pictures_.count(name)) refusal = "is already added";
    else if (painted_) refusal = "comes after the atlas was painted";
    else if (names_.size() >= static_cast<std::size_t>(kCapacity)) refusal = "does not fit: the atlas is full";
    if (refusal) {
        log::error("pictures: '" + name + "' " + refusal);
        return false;
    }
    // 2048 / 160 gives 12 whole cells per row, so picture 13 sits in column 1 of row 1, at pixel
    // (160, 160). paintAll() repeats this arithmetic and must stay in step with it.
    const int perRow = kWidth / kCell;
    const int i = static_cast<int>(names_.size());
    const float cx = static_cast<float>(i % perRow * kCell), cy = static_cast<float>(i / perRow * kCell);
    Picture pic;
    // The inset trims every side: for "white" it is 40, so pixels 40 to 120 of the cell are used
    // and sizePx is 80.
    pic.uvMin = V((cx + insetPx) / kWidth, (cy + insetPx) / kHeight);
    pic.uvMax = V((cx + kCell - insetPx) / kWidth, (cy + kCell - insetPx) / kHeight);
    pic.sizePx = V(static_cast<float>(kCell) - 2.0f * insetPx);
    pic.borderPx = borderPx;
    pictures_.emplace(name, pic);
    names_.push_back(std::move(name));
    paints_.push_back(std::move(paint));
    return true;
}

const Picture* PictureLibrary::find(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

const std::vector<std::uint8_t>& PictureLibrary::pixels() const {
    // Callers on several threads wait for the one painting, and the returned pixels do not change
    // afterwards.
    std::call_once(paintOnce_, [this] { paintAll(); });
    return pixels_;
}

void PictureLibrary::paintAll() const {
    // Set before the loop, so a paint function that calls add() is refused instead of growing
    // paints_ while it is being walked.
    painted_ = true;
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    const int perRow = kWidth / kCell;
    const std::size_t cellBytes = static_cast<std::size_t>(kCell) * kCell * 4;
    for (std::size_t i = 0; i < paints_.size(); ++i) {
        const int cx = static_cast<int>(i) % perRow * kCell;
        const int cy = static_cast<int>(i) / perRow * kCell;
        const std::vector<std::uint8_t> img = paints_[i]();
        if (img.size() != cellBytes) {
            log::error("pictures: '" + names_[i] + "' was painted at the wrong size and is left empty");
            continue;
        }
        // Copied row by row, because a cell row is 160 pixels and an atlas row 2048.
        for (int y = 0; y < kCell; ++y)
            std::copy_n(&img[static_cast<std::size_t>(y) * kCell * 4], kCell * 4,
                        &pixels_[(static_cast<std::size_t>(cy + y) * kWidth + cx) * 4]);
    }
}

}  // namespace engine
