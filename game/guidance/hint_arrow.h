#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "game/guidance/crossing.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// The arrow at the player's feet that points the way to what the first shown hint is about, so
// a target off the screen can still be found; with a stream or a fence between, over the open
// crossing. It gives way to another guide's arrow and hides once the player is near the target.
class HintArrow : public engine::Component {
public:
    engine::SceneObject* Hints = nullptr;       // the hints, first first; its children carry StepHint
    engine::SceneObject* Shape = nullptr;       // what is drawn; this object turns
    engine::SceneObject* GivesWayTo = nullptr;  // while this is shown, the arrow is not
    float NearDistance = 3.0f;
    std::vector<Crossing> Crossings;

    static void describe(engine::FieldList<HintArrow>& f) {
        f.field("Hints", &HintArrow::Hints);
        f.field("Shape", &HintArrow::Shape);
        f.field("GivesWayTo", &HintArrow::GivesWayTo);
        f.field("NearDistance", &HintArrow::NearDistance);
        f.field("Crossings", &HintArrow::Crossings);
    }

    // The target pointed at now, or null.
    engine::SceneObject* target() const;
    // Shows or hides the shape and turns to the target; runs on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
