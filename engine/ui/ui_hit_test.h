#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Scene;
class Screen;

// Which button a pointer at a screen pixel (origin top-left) would press.
class UiHitTest {
public:
    // The topmost active, enabled button that takes hits (see Button::takesHits) whose rectangle
    // holds the point; null when there is none, or when an image marked as a pointer target lies over it.
    static Button* buttonAt(Scene& scene, const Screen& screen, glm::vec2 pixel);
};

}  // namespace engine
