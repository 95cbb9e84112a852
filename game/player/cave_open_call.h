#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>

namespace game {

class CaveScript;
class NoticeBubble;

// Once the cave wall is down (a helper's hit may fell it while the player is elsewhere), the one
// thing left is to walk in, and no hint says so any more: the character says it, and says it again
// now and then while the way in stands open and the player keeps away from it.
class CaveOpenCall : public engine::Component {
public:
    CaveScript* cave = nullptr;
    NoticeBubble* notice = nullptr;
    std::string Text = "The way is open: walk into the cave";
    float SayEvery = 8.0f;       // seconds
    float NearDistance = 3.0f;   // this near the way in, the player is on the way

    static void describe(engine::FieldList<CaveOpenCall>& f);

    // On the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    double saidAt_ = -1.0e9;
    bool wasOpen_ = false;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
