#pragma once

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"

namespace game {

// The frame driver: the one component whose engine hooks feed the frame and physics-step events.
class UpdateScript : public engine::Component {
public:
    UpdateScript();
    // While true, the clip-driven health drain of the player and the helpers takes effect.
    static inline bool HealthDectectCheck = true;

    void TempFunction(int ID, bool check, int fireid);

    void onAppPause(bool paused) override;

protected:
    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
