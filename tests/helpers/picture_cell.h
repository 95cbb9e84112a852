#pragma once

#include "engine/ui/picture_library.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace acre_test {

// How a picture sits in its atlas cell: pixels that are clearly painted, and pixels painted on
// the cell's two-pixel rim (which would bleed into the neighbouring cell).
struct PictureCell {
    int solid = 0;
    int rim = 0;
    int area = 0;
};

inline PictureCell pictureCell(const engine::PictureLibrary& lib, const engine::Picture& p) {
    const int x0 = static_cast<int>(std::lround(p.uvMin.x * lib.width()));
    const int y0 = static_cast<int>(std::lround(p.uvMin.y * lib.height()));
    const int w = static_cast<int>(p.sizePx.x), h = static_cast<int>(p.sizePx.y);
    PictureCell cell;
    cell.area = w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = lib.pixels()[(static_cast<std::size_t>(y0 + y) * lib.width() + x0 + x) * 4 + 3];
            if (a > 200) ++cell.solid;
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            if (edge && a > 8) ++cell.rim;
        }
    return cell;
}

}  // namespace acre_test
