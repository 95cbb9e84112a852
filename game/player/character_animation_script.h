#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Animator;
}

namespace game {

// Owns a character's animator; other components play states on it.
class CharacterAnimationScript : public engine::Component {
public:
    engine::Animator* Anim = nullptr;

    static void describe(engine::FieldList<CharacterAnimationScript>& f);
};

}  // namespace game
