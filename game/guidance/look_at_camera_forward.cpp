/*
 * Copies the main camera's forward into the object's rotation, so it stays parallel to the view
 * instead of aiming at the camera. The camera is looked up once, at start, replacing any Cam
 * loaded through the fields.
 */
#include "game/guidance/look_at_camera_forward.h"

#include "engine/core/rotation_math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void Look_At_Script::describe(engine::FieldList<Look_At_Script>& f) { f.field("Cam", &Look_At_Script::Cam); }

void Look_At_Script::onStart() { Cam = engine::Camera::main(scene()); }

void Look_At_Script::onFrame() {
    if (Cam) object().setRotation(engine::lookRotation(Cam->object().forward()));
}

}  // namespace game
