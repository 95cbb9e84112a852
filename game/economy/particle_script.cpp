/*
 * Flies each item of the group along a path drawn at random for it. Enabling the group runs
 * prepare the first time, resets the counters and writes IndexStore, which pairs MoveObject[i]
 * with a path number, or -1 for no path. MovementFunction then advances the items each physics
 * step and hides and counts those at the end of their path; when the count reaches flying_, the
 * countdown to hiding the whole group begins. Disabling clears the pairing.
 */
#include "game/economy/particle_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/economy/item_flight.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {
constexpr float kReached = 0.00001f;
}

// Must run only once per object: a second pass would append the collect point to each path again.
// The given points take MoveSpeed first, so the appended last leg keeps FinalTargetMoveSpeed.
void ParticleScript::prepare() {
    prepared_ = true;
    if (GameControllerScript::Instance) FinalTarget = GameControllerScript::Instance->ParticleTargetPosition;
    if (!FinalTarget)
        engine::log::warning("ParticleScript on " + object().path() +
                             ": no collect point, so its items stop at the ends of their paths");
    for (Targets& path : targets) {
        for (TargetsPosition& point : path.targetsposition) point.Speed = MoveSpeed;
        if (FinalTarget) path.targetsposition.emplace_back(FinalTarget, FinalTargetMoveSpeed);
    }
    IndexStore.reserve(MoveObject.size());
}

void ParticleScript::RunThisFunctionOnEnable() {
    if (!prepared_) prepare();
    DisableCounter = 0;
    for (Targets& path : targets) path.IndexValue = 0;
    IndexStore.clear();
    flying_ = 0;
    const int paths = static_cast<int>(targets.size());
    bool short_ = false;
    // Each item adds one entry to IndexStore, null ones included, so positions stay matched. With
    // 5 items and 3 paths the first three fly and the last two are hidden with -1.
    for (engine::SceneObject* item : MoveObject) {
        if (!item) {
            IndexStore.push_back(-1);
            continue;
        }
        item->localPosition = glm::vec3(0.0f);
        // Each item needs a path of its own; drawing for one more than there are would never end.
        if (flying_ >= paths) {
            item->setActive(false);
            IndexStore.push_back(-1);
            short_ = true;
            continue;
        }
        item->setActive(true);
        int index = 0;
        // Redraws until the number is unused. The check above ensures that a free path is left,
        // and the -1 entries never equal a path number.
        do {
            index = runtime().random.range(0, paths);
        } while (std::find(IndexStore.begin(), IndexStore.end(), index) != IndexStore.end());
        IndexStore.push_back(index);
        ++flying_;
    }
    if (short_)
        engine::log::warning("ParticleScript on " + object().path() +
                             ": fewer paths than items; the items without a path stay hidden");
    FirstTimeRun = true;
    hidePending_ = false;
    MoveCheck = true;
    handlers_.add<&ParticleScript::MovementFunction>(DelegateScript::fixedupdatefunction);
    // Nothing can arrive, so the group would otherwise stay shown for good.
    if (flying_ == 0) {
        FirstTimeRun = false;
        hidePending_ = true;
        hideLeft_ = ObjectDisableTime;
    }
}

void ParticleScript::RunThisFunctionOnDisable() {
    IndexStore.clear();
    MoveCheck = false;
    hidePending_ = false;
}

bool ParticleScript::ObjectDisableTimeDelay(double dt) {
    hideLeft_ -= dt;
    // The small tolerance absorbs rounding left by repeated subtraction: 1.0 second in steps of
    // 0.02 ends after 50 steps rather than slipping to a 51st.
    if (hideLeft_ > 1e-9) return false;
    object().setActive(false);
    return true;
}

void ParticleScript::MovementFunction() {
    if (!MoveCheck) return;
    const double dt = runtime().clock.deltaTime;
    if (hidePending_ && ObjectDisableTimeDelay(dt)) return;
    const float step = static_cast<float>(dt);
    const std::size_t n = std::min(MoveObject.size(), IndexStore.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject* item = MoveObject[i];
        const int index = IndexStore[i];
        if (!item || index < 0) continue;
        Targets& path = targets[static_cast<std::size_t>(index)];
        item_flight::spin(*item, RotateValue);
        bool atEnd = path.targetsposition.empty();
        if (!atEnd) {
            const TargetsPosition& q = path.targetsposition[static_cast<std::size_t>(path.IndexValue)];
            // A null point counts as the item's own position, so it is reached at once and the leg
            // is skipped.
            const glm::vec3 goal = q.TargetPosition ? q.TargetPosition->position() : item->position();
            const glm::vec3 now = item_flight::moveTowards(item->position(), goal, q.Speed * step);
            item->setPosition(now);
            if (glm::length(goal - now) >= kReached) continue;
            if (path.IndexValue + 1 < static_cast<int>(path.targetsposition.size())) {
                ++path.IndexValue;
                DisableCounter = 0;
                continue;
            }
            atEnd = true;
        }
        // An arrived item is still visited in later steps; being inactive keeps it from being
        // counted and sounded twice.
        if (atEnd && item->activeSelf()) {
            ++DisableCounter;
            item_flight::playCollectSound(DelegateScript::resourcescollectaudiosource, ResourceID);
            item->setActive(false);
            if (DisableCounter >= flying_ && FirstTimeRun) {
                FirstTimeRun = false;
                hidePending_ = true;
                hideLeft_ = ObjectDisableTime;
                if (ObjectDisableTime <= 0.0f) {
                    object().setActive(false);
                    // Hiding the group can empty IndexStore through RunThisFunctionOnDisable, so
                    // the loop must not go on indexing it.
                    return;
                }
            }
        }
    }
}

}  // namespace game
