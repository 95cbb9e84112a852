#include "game/player/character_animation_script.h"

#include "engine/animation/animator.h"
#include "engine/core/class_registry.h"

namespace game {

ACRE_REGISTER_COMPONENT(CharacterAnimationScript);

void CharacterAnimationScript::describe(engine::FieldList<CharacterAnimationScript>& f) {
    f.field("Anim", &CharacterAnimationScript::Anim);
}

}  // namespace game
