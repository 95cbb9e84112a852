#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class CharacterMovementScript;
class GroundBuildScript;
class NoticeBubble;

// Says over the character why the plot it stands on takes nothing: what the plot still needs
// while the player holds none of it, and, once some has come in while the player stood there, to
// step off and back on, since a plot starts taking payment only when it is entered.
class PaymentNotice : public engine::Component {
public:
    NoticeBubble* notice = nullptr;
    CharacterMovementScript* movement = nullptr;  // a knocked-out character stands on nothing
    std::string NeedText = "Need";
    std::string MoreText = "more";
    std::string StepText = "Step off and back on to pay";
    float SayEvery = 1.5f;  // seconds; the bubble hides itself a little later

    static void describe(engine::FieldList<PaymentNotice>& f);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // What is said while the character stands on a plot that takes nothing; empty otherwise.
    std::string saying() const;
    // Says it, again every SayEvery seconds while it holds; on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    std::vector<GroundBuildScript*> standingOn_;  // plots whose buy volume the character is in
    std::string said_;
    double saidAt_ = -1.0e9;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
