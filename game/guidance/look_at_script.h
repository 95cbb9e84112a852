#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Turns its object to point at the main camera every physics step.
class LookAtScript : public engine::Component {
public:
    engine::SceneObject* Target = nullptr;

    static void describe(engine::FieldList<LookAtScript>& f) { f.field("Target", &LookAtScript::Target); }

    void FixedUpdateFunction();

protected:
    void onStart() override;
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
