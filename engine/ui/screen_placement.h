#pragma once

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;
class Screen;
class UiLayout;

// The local position (x, y) that puts the pivot of `entry`'s screen rectangle on `pixel`
// (origin top-left), under the parent it has now. A parent outside the layout counts as the
// whole canvas.
glm::vec2 localPositionAtPixel(const UiLayout& layout, const Screen& screen, const SceneObject& entry, glm::vec2 pixel);

// Moves a screen rectangle under `parent` so that it stays where it is on the screen. False
// when it was not laid out (inactive, no rectangle): then it keeps its local position.
bool setParentKeepingScreenPlace(SceneObject& object, SceneObject& parent, const Screen& screen);

}  // namespace engine
