/*
 * Casts one ray per frame from just above the character along its own down axis and reads the
 * ground's material off the triangle hit. The name is written into the sound script and stays
 * there until another usable hit replaces it.
 */
#include "game/player/character_foot_step_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "game/player/character_sound_script.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr float kProbeLength = 100.0f;
// A ray that starts exactly on the ground passes through it, so the probe starts a hand above
// the feet.
constexpr float kProbeLift = 0.1f;
}  // namespace

void CharacterFootStepScript::describe(engine::FieldList<CharacterFootStepScript>& f) {
    f.field("layermask", &CharacterFootStepScript::layermask);
    f.field("chracterSoundScript", &CharacterFootStepScript::chracterSoundScript);
}

int CharacterFootStepScript::GetMaterialIndex(const engine::RaycastHit& hit) {
    const auto* ground = dynamic_cast<const engine::MeshCollider*>(hit.collider);
    // Sub-meshes belong to mesh colliders, so a box, another shape or a missing collider gives -1
    // here.
    if (!ground || hit.triangleIndex < 0) return -1;
    return ground->mesh.subMeshOfTriangle(hit.triangleIndex);
}

void CharacterFootStepScript::onFrame() {
    const glm::vec3 up = object().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The lift is added to the length as well, so the ray runs from 0.1 above the position to 100
    // below it.
    const auto found = engine::PhysicsWorld::of(scene()).raycast(object().position() + up * kProbeLift, -up,
                                                                 kProbeLength + kProbeLift,
                                                                 static_cast<unsigned>(layermask));
    if (!found) return;
    hit = *found;
    const auto* ground = dynamic_cast<const engine::MeshCollider*>(hit.collider);
    const int index = GetMaterialIndex(hit);
    // Leaving here keeps the last material name, while `hit` already holds the new contact.
    if (!ground || index < 0 || index >= static_cast<int>(ground->mesh.subMeshes.size())) return;
    if (chracterSoundScript) chracterSoundScript->MaterialName = ground->mesh.subMeshes[static_cast<std::size_t>(index)].material;
}

}  // namespace game
