#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// A converter station. Only the list that the spawn pools fill is here so far; the station's
// fields and behaviour belong with the rest of the station.
class SpendAndGetFoodTriggerScript : public engine::Component {
public:
    // Produced items present at the station, in slot order.
    std::vector<engine::SceneObject*> TempObjectStore;
};

}  // namespace game
