#pragma once

#include "engine/core/fields.h"
#include "game/player/weapon_data.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// One entry of the player's weapon list.
struct WeaponClass {
    std::string WeaponName;  // a label for editing
    WeaponData* weapondata = nullptr;
    engine::SceneObject* WeaonObject = nullptr;  // the model in the hand
    engine::SceneObject* WeaponTrail = nullptr;  // not read by the game

    static void describe(engine::FieldList<WeaponClass>& f) {
        f.field("WeaponName", &WeaponClass::WeaponName);
        f.field("weapondata", &WeaponClass::weapondata);
        f.field("WeaonObject", &WeaponClass::WeaonObject);
        f.field("WeaponTrail", &WeaponClass::WeaponTrail);
    }
};

}  // namespace game
