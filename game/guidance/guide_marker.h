#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// A marker over what a hint is about, which steps aside when it would only be in the way: its
// shape hides while the player is near what it marks (standing on the pad, in the fight, at the
// rock) and while what it marks is not there (a rock used up and growing back, a creature down),
// and shows again after. Whether the marker is up at all stays with the hint that shows it.
class GuideMarker : public engine::Component {
public:
    engine::SceneObject* Shape = nullptr;    // what is drawn
    engine::SceneObject* Player = nullptr;
    engine::SceneObject* Present = nullptr;  // what it marks is there while this is active
    float NearDistance = 3.5f;

    static void describe(engine::FieldList<GuideMarker>& f) {
        f.field("Shape", &GuideMarker::Shape);
        f.field("Player", &GuideMarker::Player);
        f.field("Present", &GuideMarker::Present);
        f.field("NearDistance", &GuideMarker::NearDistance);
    }

    // Shows or hides the shape; on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
