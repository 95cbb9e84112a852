#include "game/guidance/look_at_script.h"

#include "engine/core/class_registry.h"
#include "engine/core/rotation_math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/delegate_script.h"

namespace game {

ACRE_REGISTER_COMPONENT(LookAtScript);

void LookAtScript::onStart() {
    if (auto* cam = engine::Camera::main(scene())) Target = &cam->object();
}

void LookAtScript::onEnable() { DelegateScript::fixedupdatefunction.add<&LookAtScript::FixedUpdateFunction>(this); }

void LookAtScript::onDisable() {
    DelegateScript::fixedupdatefunction.remove<&LookAtScript::FixedUpdateFunction>(this);
}

void LookAtScript::FixedUpdateFunction() {
    if (!Target) return;
    const glm::vec3 to = Target->position() - object().position();
    if (glm::length(to) > 1e-5f) object().setRotation(engine::lookRotation(to));
}

}  // namespace game
