#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/physics/raycast_hit.h"

namespace game {

class CharacterSoundScript;

// Finds the ground material under the character every frame and hands its name to the
// character's sound player, which picks the footstep clips by it.
class CharacterFootStepScript : public engine::Component {
public:
    engine::RaycastHit hit;             // the last ground hit
    int layermask = -1;                 // bits of the layers that count as ground; -1 for all
    CharacterSoundScript* chracterSoundScript = nullptr;

    CharacterFootStepScript() { receivesFrameCall = true; }

    static void describe(engine::FieldList<CharacterFootStepScript>& f);

    // The sub-mesh (and so the material) holding the hit triangle, or -1.
    static int GetMaterialIndex(const engine::RaycastHit& hit);

protected:
    void onFrame() override;
};

}  // namespace game
