/*
 * Builds a complete player for tests, with the scripts wired to each other by hand. The animator
 * text supplies a one-second swing whose timed events name functions of the player's scripts, so
 * running the clock is enough to draw the weapon, show the trail and land the hit. Weapon data is
 * kept by the test in a WeaponSet, while the rig holds plain pointers to it and to objects the
 * scene owns. Build the WeaponSet first and keep it alive for as long as the scene uses it.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/animator_data_reader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/core/update_script.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_weapon_script.h"
#include "game/player/weapon_data.h"
#include "helpers/test_world.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace acre_test {

// A one-second swing whose events come in the order the game's animators use.
inline const char* kSwingAnimator = R"({
  "parameters": {"AttackAnimationSpeed": 1.0},
  "layers": [
    {"name": "Body", "defaultState": "Idle",
     "states": [{"name": "Idle", "length": 1.0}, {"name": "Run", "length": 0.5}]},
    {"name": "Attack", "weight": 0, "defaultState": "Idle",
     "states": [{"name": "Idle", "length": 1.0},
                {"name": "Cut_Wool", "length": 1.0, "speedParameter": "AttackAnimationSpeed",
                 "events": [{"time": 0.1, "function": "WeaponActiveFunction"},
                            {"time": 0.2, "function": "WeaponTrailActiveFunction"},
                            {"time": 0.5, "function": "HitObject"},
                            {"time": 0.5, "function": "HitParticleActive"},
                            {"time": 0.9, "function": "AnimationSpeedChangeF"},
                            {"time": 0.95, "function": "SetLayerValueZero"}]}]}
  ],
  "clipSets": {"Strong": {}, "Tired": {"Idle": {"length": 2.0}}}
})";

// The weapons: 0 and 1 owned at level 1, 2 not owned, 3 (against creatures) at level 2.
struct WeaponSet {
    // Held through unique_ptr so that a WeaponData keeps its address when the vector grows; the
    // rig's weapon list points straight at these objects.
    std::vector<std::unique_ptr<game::WeaponData>> data;
    WeaponSet() {
        const int start[] = {1, 1, 0, 2};
        for (int i = 0; i < 4; ++i) {
            auto d = std::make_unique<game::WeaponData>();
            d->WeaponID = i;
            // The same text for all four weapons. The weapon's number in front keeps the keys
            // apart, as in "1WeaponLevel".
            d->WeaponLevelSaveString = "WeaponLevel";
            // Counts only while the store has no key for the weapon.
            d->WeaponStartLevel = start[i];
            d->WeaponIcon = "weapon" + std::to_string(i);
            data.push_back(std::move(d));
        }
    }
};

// The player as the worlds set it up: animator, animation, weapons with models under one holder,
// a reach trigger and a hit trigger of the same size.
struct PlayerRig {
    engine::SceneObject* player = nullptr;
    engine::Animator* anim = nullptr;
    game::CharacterAnimationScript* animation = nullptr;
    game::CharacterWeaponScript* weapon = nullptr;
    // The trigger that can start an attack: it is the one connected to the animation script.
    game::TreeGetTriggerScript* reach = nullptr;
    // The weapon script's TriggerScript. Tests read its TempObject to see which targets a swing
    // would hit, in order.
    game::TreeGetTriggerScript* hits = nullptr;
    // Parent of the weapon models. Drawing and putting away scale this object, so tests read its
    // localScale.
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* trail = nullptr;
    std::vector<engine::SceneObject*> models;

    static PlayerRig build(engine::Scene& s, WeaponSet& weapons, glm::vec3 position = {0, 0, 0}) {
        PlayerRig r;
        s.createObject("FrameDriver").addComponent<game::UpdateScript>();
        r.player = &s.createObject("Player");
        r.player->tag = "Player";
        r.player->localPosition = position;
        r.anim = &r.player->addComponent<engine::Animator>();
        auto parsed = engine::readAnimatorData(kSwingAnimator, "Swing", "test swing");
        // A mistake in the animator text ends the test with the reader's own message, rather than
        // leaving a player that never swings.
        if (!parsed.data) throw std::runtime_error(parsed.error);
        r.anim->setData(parsed.data);
        r.animation = &r.player->addComponent<game::CharacterAnimationScript>();
        r.animation->Anim = r.anim;
        // The names match the two clip sets in the animator text.
        r.animation->animationclass = {{"Strong", 100, 61}, {"Tired", 60, 0}};
        r.weapon = &r.player->addComponent<game::CharacterWeaponScript>();
        // Set only now because the two scripts are created one after the other, and the animation
        // script needs a pointer to the later one.
        r.animation->CharacterWeapon = r.weapon;

        r.holder = &s.createObject("Weapons", r.player);
        // Model number, list position and WeaponID agree as long as entries are removed only from
        // the end of the set, which lets tests compare shownModel() with a weapon's number.
        for (std::size_t i = 0; i < weapons.data.size(); ++i) {
            auto& m = s.createObject("Model" + std::to_string(i), r.holder);
            r.models.push_back(&m);
            r.weapon->WeaponDetail.push_back({"W" + std::to_string(i), weapons.data[i].get(), &m, nullptr});
        }
        r.trail = &s.createObject("Trail", r.player);
        r.weapon->WeaponMainObject = r.holder;
        r.weapon->WeaponTrail = r.trail;
        r.weapon->HitParticlePosition = r.holder;

        auto trigger = [&](const char* name, bool drivesAttack) {
            auto& o = s.createObject(name, r.player);
            auto& box = o.addComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.movesWithObject = true;
            box.size = {1.5f, 2.0f, 1.5f};
            // Relative to the player the box spans -0.75 to 0.75 sideways, 0 to 2 upwards and 0.45
            // to 1.95 ahead, so a target placed at z = 1.5 is inside from the start.
            box.center = {0.0f, 1.0f, 1.2f};
            auto& t = o.addComponent<game::TreeGetTriggerScript>();
            t.CharacterWeapon = r.weapon;
            // Left unset on the hit trigger, so that contacts there do not reach the animation
            // script as well.
            if (drivesAttack) t.CharacterAnimator = r.animation;
            return &t;
        };
        r.reach = trigger("Reach", true);
        r.hits = trigger("Hits", false);
        r.weapon->treegettriggerscript = r.reach;
        r.weapon->TriggerScript = r.hits;
        return r;
    }

    // The index of the one weapon model shown, -1 for none, -2 for several.
    int shownModel() const { return onlyActiveIndex(models); }
    // Layer 1 is the Attack layer, which starts at weight 0. Both parts are needed: a swing state
    // on a layer without weight is not visible on the player, and weight alone does not say which
    // state is playing.
    bool attacking() const { return anim->getLayerWeight(1) > 0.5f && anim->currentState(1) == "Cut_Wool"; }
};

}  // namespace acre_test
