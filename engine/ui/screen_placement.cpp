#include "engine/ui/screen_placement.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"

#include <glm/glm.hpp>

namespace engine {

glm::vec2 localPositionAtPixel(const UiLayout& layout, const Screen& screen, const SceneObject& entry,
                               glm::vec2 pixel) {
    // Into the parent rectangle's own units (y up, origin at its pivot), then back out by the
    // entry's anchoring so that its pivot lands on the point.
    const UiNode* parentNode = entry.parent() ? layout.find(*entry.parent()) : nullptr;
    glm::vec2 local;
    glm::vec2 frameMin{0.0f}, frameMax{0.0f};
    if (parentNode) {
        const glm::vec3 l = glm::inverse(parentNode->toPixels) * glm::vec3(pixel.x, pixel.y, 1.0f);
        local = {l.x, l.y};
        frameMin = parentNode->localMin;
        frameMax = parentNode->localMax;
    } else {
        const float scale = UiLayout::canvasScale(screen);
        local = {pixel.x / scale, (static_cast<float>(screen.height) - pixel.y) / scale};
    }
    glm::vec2 anchorPivot = frameMin;
    if (const auto* rect = entry.getComponent<ScreenRect>()) {
        const auto* landscape = entry.getComponent<LandscapeRect>();
        const RectPlacement v = !screen.portrait() && landscape && landscape->enabled() ? landscape->placement() : rect->placement();
        const glm::vec2 size = frameMax - frameMin;
        const glm::vec2 aMin = frameMin + v.anchorMin * size;
        const glm::vec2 aMax = frameMin + v.anchorMax * size;
        anchorPivot = aMin + (aMax - aMin) * v.pivot + v.anchoredPosition;
    }
    return local - anchorPivot;
}

bool setParentKeepingScreenPlace(SceneObject& object, SceneObject& parent, const Screen& screen) {
    UiLayout layout;
    layout.compute(object.scene(), screen);
    const UiNode* node = layout.find(object);
    if (!node) {
        object.setParent(&parent, false);
        return false;
    }
    const glm::vec2 pixel = node->pixel({0.0f, 0.0f});
    object.setParent(&parent, false);
    // The parent's node does not depend on its new child, so the layout still holds for it.
    const glm::vec2 local = localPositionAtPixel(layout, screen, object, pixel);
    object.localPosition.x = local.x;
    object.localPosition.y = local.y;
    return true;
}

}  // namespace engine
