/*
 * Finds the button under a pixel by computing a fresh layout and walking its nodes front to back.
 */
#include "engine/ui/ui_hit_test.h"

#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Button* UiHitTest::buttonAt(Scene& scene, const Screen& screen, glm::vec2 pixel) {
    UiLayout layout;
    layout.compute(scene, screen);
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const bool button = it->button && it->button->takesHits();
        const bool blocker = it->image && it->image->raycastTarget;
        if (!button && !blocker) continue;
        if (!it->containsPixel(pixel)) continue;
        // A node that is both button and blocker counts as the button; a blocker alone ends the
        // search.
        if (button) return it->button;
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
