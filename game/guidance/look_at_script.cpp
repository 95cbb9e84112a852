/*
 * Aims the object at the main camera's position on each fixed-update event. The camera is looked
 * up once, at start; when none is found, a Target already set is kept.
 */
#include "game/guidance/look_at_script.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/delegate_script.h"

namespace game {

void LookAtScript::onStart() {
    if (auto* cam = engine::Camera::main(scene())) Target = &cam->object();
}

void LookAtScript::onEnable() { handlers_.add<&LookAtScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction); }

void LookAtScript::FixedUpdateFunction() {
    if (Target) object().lookAt(Target->position());
}

}  // namespace game
