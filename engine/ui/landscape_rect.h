#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/screen_rect.h"

#include <glm/vec2.hpp>

namespace engine {

// Where its object's screen rectangle sits while the screen is wider than it is tall, in place
// of the rectangle's own anchors, pivot, position and size (which then hold for portrait): a HUD
// piece can move aside in landscape instead of lying over the middle of the view.
class LandscapeRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    static void describe(FieldList<LandscapeRect>& f) {
        f.field("anchorMin", &LandscapeRect::anchorMin);
        f.field("anchorMax", &LandscapeRect::anchorMax);
        f.field("pivot", &LandscapeRect::pivot);
        f.field("anchoredPosition", &LandscapeRect::anchoredPosition);
        f.field("sizeDelta", &LandscapeRect::sizeDelta);
    }

    RectPlacement placement() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
