#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

class Button;
class IconImage;
class Scene;
class SceneObject;
class Screen;
class ScreenRect;
class TextLabel;

// One laid-out screen rectangle.
struct UiNode {
    SceneObject* object = nullptr;
    ScreenRect* rect = nullptr;
    IconImage* image = nullptr;  // enabled components only
    TextLabel* label = nullptr;
    Button* button = nullptr;
    // The rectangle in its own units (pivot at the origin, y up), and the map to screen pixels
    // (origin top-left, y down).
    glm::vec2 localMin{0.0f};
    glm::vec2 localMax{0.0f};
    glm::mat3 toPixels{1.0f};

    glm::vec2 pixel(glm::vec2 local) const;
    // Corners in pixels: lower-left, lower-right, upper-right, upper-left.
    void pixelCorners(glm::vec2 out[4]) const;
    // Pixel-space bounding box (exact when not rotated).
    glm::vec2 pixelMin() const;
    glm::vec2 pixelMax() const;
    bool containsPixel(glm::vec2 pixel) const;
    // Canvas units to pixels along this rectangle's x axis (canvas scale times object scales).
    float pixelsPerUnit() const;
    // Whether it puts anything on the screen (a visible image, or text).
    bool draws() const;
};

// Lays out every screen rectangle of a scene that is enabled with its object active, back to front: world panels first (farthest
// first), then the screen-space trees in scene order, each tree depth-first (later siblings on top).
// World panels are then moved to keep on the screen and off each other (WorldPanel::keepOnScreen).
class UiLayout {
public:
    // The canvas is designed for this portrait size, turned for a landscape screen. It scales so
    // that the whole reference size fits: a phone's shorter side matches the reference's, and a
    // squarer screen (3:4, 4:3) gets a canvas longer than the reference rather than one shorter.
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    static float canvasScale(const Screen& screen);

    UiLayout();
    ~UiLayout();
    UiLayout(UiLayout&&) noexcept;
    UiLayout& operator=(UiLayout&&) noexcept;

    void compute(Scene& scene, const Screen& screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* find(const SceneObject& object) const;

private:
    void keepPanelsOnScreen(Scene& scene, const Screen& screen);

    struct Scratch;
    std::vector<UiNode> nodes_;
    std::unique_ptr<Scratch> scratch_;  // kept from frame to frame, so a steady frame allocates nothing
};

}  // namespace engine
