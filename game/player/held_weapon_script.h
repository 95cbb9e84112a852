#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

// Puts the weapon model shown under the weapon holder into the character's hand as drawn: the
// models are data (a MeshRenderer left disabled names the mesh), the hand draws it while the
// holder is scaled up.
class HeldWeaponScript : public engine::Component {
public:
    engine::MeshRenderer* CharacterMesh = nullptr;
    engine::SceneObject* WeaponMainObject = nullptr;
    float ShownAboveScale = 0.3f;

    static void describe(engine::FieldList<HeldWeaponScript>& f);

    void UpdateFunction();

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
