/*
 * Fills a component registry with the engine's own component classes, each under a fixed name.
 */
#include "engine/content/engine_classes.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/audio/audio_source.h"
#include "engine/input/joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/panel_obstacle.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/world_panel.h"

namespace engine {

// The name is passed as a string apart from the C++ type, so renaming a class leaves the name
// alone, while changing the string breaks content files that use the old one. FieldReader looks
// classes up by type in the shared registry for its error messages and falls back to "the field's
// class" for one that is not registered. A new engine component needs its include above and an add
// line in its group here.
void registerEngineClasses(ComponentRegistry& components) {
    // physics
    components.add<BoxCollider>("BoxCollider");
    components.add<CapsuleCollider>("CapsuleCollider");
    components.add<CharacterController>("CharacterController");
    components.add<MeshCollider>("MeshCollider");
    components.add<Rigidbody>("Rigidbody");
    // render
    components.add<Camera>("Camera");
    components.add<MeshRenderer>("MeshRenderer");
    // animation
    components.add<Animator>("Animator");
    components.add<SkinnedMeshShape>("SkinnedMeshShape");
    // audio
    components.add<AudioSource>("AudioSource");
    // input
    components.add<Joystick>("Joystick");
    // ui
    components.add<Button>("Button");
    components.add<IconImage>("IconImage");
    components.add<LandscapeRect>("LandscapeRect");
    components.add<ScreenRect>("ScreenRect");
    components.add<TextLabel>("TextLabel");
    components.add<WorldPanel>("WorldPanel");
    components.add<PanelObstacle>("PanelObstacle");
}

}  // namespace engine
