#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Hook for the converter stations, which come later: only the list of produced items that the
// spawn pools fill is here. Not registered for content until the station converts.
class SpendAndGetFoodTriggerScript : public engine::Component {
public:
    // Produced items present at the station, in slot order.
    std::vector<engine::SceneObject*> TempObjectStore;
};

}  // namespace game
