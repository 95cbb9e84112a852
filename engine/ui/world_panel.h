#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Makes its object's screen rectangle follow a point of the 3D world as the main camera sees it:
// the rectangle's pivot sits on the projected point, moved by its anchored position. The point is
// `target`'s position (or this object's own world position when unset) plus `worldOffset`.
// Hidden while the point is behind the camera. World panels draw below the screen-space UI,
// the nearest on top.
class WorldPanel : public Component {
public:
    SceneObject* target = nullptr;
    glm::vec3 worldOffset{0.0f, 0.0f, 0.0f};
    // When above 0, the panel shrinks with distance: scale = referenceDistance / distance,
    // kept within [minScale, 1].
    float referenceDistance = 0.0f;
    float minScale = 0.5f;
    // The panel stays whole inside the safe area, off the joystick, off the screen rectangles
    // marked keepClear, off the world's PanelObstacles and off nearer such panels, moved the
    // shortest way there; it is hidden while what it stands over (`target`, or its own object) is
    // off the screen (it would otherwise cling to an edge over something else).
    bool keepOnScreen = true;
    // When above 0, a panel that would have to move farther than this (canvas units) to keep clear
    // is hidden instead: so far from its point it no longer reads as belonging there.
    float maxMove = 0.0f;

    static void describe(FieldList<WorldPanel>& f) {
        f.field("target", &WorldPanel::target);
        f.field("worldOffset", &WorldPanel::worldOffset);
        f.field("referenceDistance", &WorldPanel::referenceDistance);
        f.field("minScale", &WorldPanel::minScale);
        f.field("keepOnScreen", &WorldPanel::keepOnScreen);
        f.field("maxMove", &WorldPanel::maxMove);
    }

    glm::vec3 worldPoint() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
