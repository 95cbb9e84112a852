/*
 * Explains over the character why the plot underfoot is not taking payment. Trigger enter and exit
 * keep a list of the plots stood on; each frame event derives a text from that list and hands it
 * to the bubble when it is new or due again.
 */
#include "game/presentation/payment_notice.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/delegate_script.h"
#include "game/player/character_movement_script.h"
#include "game/presentation/notice_bubble.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/ground_trigger_script.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// Null for any volume that is not a plot's trigger, which makes enter and exit ignore it.
GroundBuildScript* plotOf(engine::Collider& volume) {
    if (volume.object().tag != "GroundTrigger") return nullptr;
    auto* trigger = volume.object().getComponent<GroundTriggerScript>();
    return trigger ? trigger->groundbuildscript : nullptr;
}

std::string lowered(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void PaymentNotice::describe(engine::FieldList<PaymentNotice>& f) {
    f.field("notice", &PaymentNotice::notice);
    f.field("movement", &PaymentNotice::movement);
    f.field("NeedText", &PaymentNotice::NeedText);
    f.field("MoreText", &PaymentNotice::MoreText);
    f.field("StepText", &PaymentNotice::StepText);
    f.field("SayEvery", &PaymentNotice::SayEvery);
}

void PaymentNotice::onEnable() { handlers_.add<&PaymentNotice::UpdateFunction>(DelegateScript::updatefunction); }

void PaymentNotice::onTriggerEnter(engine::Collider& other) {
    // Listed once even if entered again, so a single exit removes it.
    if (GroundBuildScript* plot = plotOf(other); plot && std::find(standingOn_.begin(), standingOn_.end(), plot) == standingOn_.end())
        standingOn_.push_back(plot);
}

void PaymentNotice::onTriggerExit(engine::Collider& other) {
    if (GroundBuildScript* plot = plotOf(other)) std::erase(standingOn_, plot);
}

std::string PaymentNotice::saying() const {
    for (GroundBuildScript* plot : standingOn_) {
        // Plots that are hidden, being paid or already unlocked have nothing to explain; the
        // earliest entered of the others with a text wins.
        if (!plot->BuyTrigger || !plot->BuyTrigger->activeInHierarchy() || plot->paying() || plot->unlocked()) continue;
        if (plot->ResourceLeft()) return StepText;
        std::string need;
        for (int i = 0; i < static_cast<int>(plot->requireddata.size()); ++i) {
            const int owed = plot->owed(i);
            if (owed <= 0) continue;
            // Owing 5 Wood and 3 Stone gives "Need 5 more wood, 3 more stone" with the default
            // texts.
            need += (need.empty() ? NeedText + " " : std::string(", ")) + std::to_string(owed) + " " + MoreText + " " +
                    lowered(plot->requireddata[static_cast<std::size_t>(i)].ResourceName);
        }
        if (!need.empty()) return need;
    }
    return {};
}

void PaymentNotice::UpdateFunction() {
    if (movement && movement->CharacterDieCheck) standingOn_.clear();  // taken out without an exit
    const std::string text = saying();
    const double now = runtime().clock.time;
    if (!text.empty() && notice && (text != said_ || now - saidAt_ >= SayEvery)) {
        notice->Say(text);
        saidAt_ = now;
    }
    // Stored even when empty, so stepping off and back on speaks at once instead of waiting out
    // SayEvery.
    said_ = text;
}

}  // namespace game
