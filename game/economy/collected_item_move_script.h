#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// One spent item flying from the player into a plot or station along a copied path.
class CollectedItemMoveScript : public engine::Component {
public:
    CollectedItemMoveScript();

    int ResourceID = 0;
    glm::vec3 RotateValue{0.0f};
    float Speed = 5.0f;
    std::vector<glm::vec3> movepointlist;
    int Counter = 1;
    bool MoveCheck = false;

    static void describe(engine::FieldList<CollectedItemMoveScript>& f) {
        f.field("ResourceID", &CollectedItemMoveScript::ResourceID);
        f.field("RotateValue", &CollectedItemMoveScript::RotateValue);
        f.field("Speed", &CollectedItemMoveScript::Speed);
    }

    // Starts a flight from where the item stands along the points' current positions; point 0
    // only marks the start of the path.
    void ListSet(const std::vector<engine::SceneObject*>& transformlist);
    void MovementFunction();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void arrive(bool withSound);

    engine::Subscriptions handlers_{this};
};

}  // namespace game
