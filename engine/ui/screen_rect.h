#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec2.hpp>

namespace engine {

// The values a rectangle lays out with.
struct RectPlacement {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// A rectangle of the UI, laid out inside its parent object's rectangle (or, at the top of a UI
// tree, inside the canvas: the screen's safe area measured in reference units). Units have y up;
// anchors are fractions of the parent rectangle, (0,0) its lower-left corner.
//   size  = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
// The object's local position (x, y) is added to the pivot, its local scale (x, y) and its
// rotation about z apply around the pivot, and they carry down to the children.
class ScreenRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // Only for a rectangle at the top of a UI tree: lay out inside the safe area (true) or the
    // whole screen (false, for a rectangle that fits itself to the safe area).
    bool fitSafeArea = true;
    // World panels keep off what this rectangle and everything under it draws (a HUD piece that
    // must stay readable: counters, hints, buttons).
    bool keepClear = false;
    // Air (units) those panels keep below it beyond the usual few units: a panel pushed under a
    // column of counters should not line up with them as one more.
    float keepClearBelow = 0.0f;

    static void describe(FieldList<ScreenRect>& f) {
        f.field("anchorMin", &ScreenRect::anchorMin);
        f.field("anchorMax", &ScreenRect::anchorMax);
        f.field("pivot", &ScreenRect::pivot);
        f.field("anchoredPosition", &ScreenRect::anchoredPosition);
        f.field("sizeDelta", &ScreenRect::sizeDelta);
        f.field("fitSafeArea", &ScreenRect::fitSafeArea);
        f.field("keepClear", &ScreenRect::keepClear);
        f.field("keepClearBelow", &ScreenRect::keepClearBelow);
    }

    // Anchors at both corners of the parent with no margin: fills it.
    void stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }
    RectPlacement placement() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

    // One anchor point; the pivot sits on it, `size` in units.
    void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
        anchorMin = anchorMax = pivot = anchor;
        sizeDelta = size;
        anchoredPosition = position;
    }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
