#pragma once

#include <glm/vec2.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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

// The UI's pictures, painted in code into one RGBA atlas (premultiplied alpha), one cell each in
// the order they were added. It holds the tintable shapes white, panel, bar, circle, ring and
// soft_circle (drawn white); other pictures are added by name with a paint function. Every
// picture is painted once, the first time the atlas's pixels are asked for; after that no
// picture can be added.
class PictureLibrary {
public:
    // kCell x kCell premultiplied RGBA8, rows from the top.
    using Paint = std::function<std::vector<std::uint8_t>()>;

    static constexpr int kCell = 160;
    static constexpr int kWidth = 2048, kHeight = 1024;
    static constexpr int kCapacity = (kWidth / kCell) * (kHeight / kCell);

    // The process's library, which the UI draws from.
    static PictureLibrary& shared();

    PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // False (and logged) for an empty or taken name, a missing paint function, a full atlas or an
    // atlas already painted.
    bool add(std::string name, Paint paint, float borderPx = 0.0f);

    // Null for a name that is not added.
    const Picture* find(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // Paints every picture on the first call.
    const std::vector<std::uint8_t>& pixels() const;

private:
    bool place(std::string name, Paint paint, float borderPx, float insetPx);
    void paintAll() const;

    std::map<std::string, Picture, std::less<>> pictures_;
    std::vector<std::string> names_;
    std::vector<Paint> paints_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::once_flag paintOnce_;
    mutable std::atomic<bool> painted_{false};
};

}  // namespace engine
