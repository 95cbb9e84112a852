#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture's place in the atlas.
struct Picture {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // texture coordinates, v down
    glm::vec2 sizePx{0.0f};             // painted size in atlas pixels
    float borderPx = 0.0f;              // nine-slice border on every side; 0: not sliced
};

// The UI's pictures, painted in code into one RGBA atlas (premultiplied alpha) the first time
// they are asked for. Names:
//   resources: wood, stone, metal_ore, ingot, apple, meat_raw, meat_cooked, coin
//   signs:     heart, lock, arrow, hand, star, check
//   weapons:   axe, pickaxe, sword
//   shapes:    white, panel, bar, circle, ring, soft_circle (tintable, drawn white)
class PictureLibrary {
public:
    static const PictureLibrary& instance();

    // Null for a name that is not painted.
    const Picture* find(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    static constexpr int kCell = 160;

private:
    PictureLibrary();
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::vector<std::string> names_;
};

}  // namespace engine
