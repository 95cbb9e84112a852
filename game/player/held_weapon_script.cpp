/*
 * Keeps CharacterMesh's held mesh name in step with the holder's children on every frame event.
 * The name is emptied when the holder is scaled too small or has no active child with a
 * MeshRenderer.
 */
#include "game/player/held_weapon_script.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/delegate_script.h"

#include <string>

namespace game {

void HeldWeaponScript::describe(engine::FieldList<HeldWeaponScript>& f) {
    f.field("CharacterMesh", &HeldWeaponScript::CharacterMesh);
    f.field("WeaponMainObject", &HeldWeaponScript::WeaponMainObject);
    f.field("ShownAboveScale", &HeldWeaponScript::ShownAboveScale);
}

void HeldWeaponScript::onEnable() { handlers_.add<&HeldWeaponScript::UpdateFunction>(DelegateScript::updatefunction); }
void HeldWeaponScript::UpdateFunction() {
    if (!CharacterMesh || !WeaponMainObject) return;
    // Compared by reference and copied only on a change: this runs every frame.
    static const std::string kNothing;
    const std::string* held = &kNothing;
    // At the default 0.3, a holder growing from 0 to 1 shows its model partway through; exactly
    // 0.3 still shows nothing.
    if (WeaponMainObject->localScale.x > ShownAboveScale) {
        for (const auto& child : WeaponMainObject->children()) {
            // Inactive models are passed over, and the first active one with a renderer wins.
            if (!child->activeSelf()) continue;
            if (auto* model = child->getComponent<engine::MeshRenderer>()) {
                held = &model->mesh;
                break;
            }
        }
    }
    if (CharacterMesh->held != *held) CharacterMesh->held = *held;
}

}  // namespace game
