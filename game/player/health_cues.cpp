/*
 * Turns food contact and the movement script's die flag into short notices. Contact is judged as
 * it happens, while the flag is polled on the frame event and compared with the value last seen,
 * so one change speaks once.
 */
#include "game/player/health_cues.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/delegate_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/presentation/notice_bubble.h"

namespace game {

void HealthCues::describe(engine::FieldList<HealthCues>& f) {
    f.field("health", &HealthCues::health);
    f.field("movement", &HealthCues::movement);
    f.field("notice", &HealthCues::notice);
    f.field("BackSound", &HealthCues::BackSound);
    f.field("FullText", &HealthCues::FullText);
    f.field("DownText", &HealthCues::DownText);
    f.field("BackText", &HealthCues::BackText);
    f.field("FullEvery", &HealthCues::FullEvery);
}

void HealthCues::onEnable() {
    handlers_.add<&HealthCues::UpdateFunction>(DelegateScript::updatefunction);
    // Takes the present state as the starting point, so enabling on a dead character stays silent
    // until it recovers.
    dead_ = movement && movement->CharacterDieCheck;
}

void HealthCues::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& food = other.object();
    if (food.tag != "CollectFood" || !health) return;
    // Eaten food is hidden at once, whether the router saw it before or after this; food that
    // stays was refused by the same rule the router applies.
    const bool hungry = health->tempcharacterhealth < health->CharacterHealth - static_cast<float>(health->HealthCollectThreshold);
    // With CharacterHealth 100 and a threshold of 10, health 89 is hungry and ends here; 90 is
    // not, and goes on if the food is still active.
    if (hungry || !food.activeInHierarchy()) return;
    const double now = runtime().clock.time;
    // A refusal inside the interval leaves lastFull_ alone, so repeated contact does not lengthen
    // the wait.
    if (now - lastFull_ < FullEvery) return;
    lastFull_ = now;
    say(FullText);
}

void HealthCues::UpdateFunction() {
    const bool dead = movement && movement->CharacterDieCheck;
    if (dead == dead_) return;
    dead_ = dead;
    say(dead ? DownText : BackText);
    if (!dead && BackSound) BackSound->play();
}

void HealthCues::say(const std::string& text) {
    if (notice) notice->Say(text);
}

}  // namespace game
