#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// A harvestable's visible end: when its body vanishes (used up) a burst shows where it stood, and
// its remains (a stump, rubble) stay there until the body is shown again.
class HarvestEndEffect : public engine::Component {
public:
    engine::SceneObject* Body = nullptr;
    engine::SceneObject* Burst = nullptr;    // shows itself for a moment, hides itself after
    engine::SceneObject* Remains = nullptr;  // optional

    static void describe(engine::FieldList<HarvestEndEffect>& f);

    void UpdateFunction();

protected:
    void onEnable() override;

private:
    void showRemains(bool show);

    bool bodyShown_ = true;
    engine::Subscriptions handlers_{this};
};

}  // namespace game
