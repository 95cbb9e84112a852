#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
}

namespace game {

class CharacterHealthScript;
class CharacterMovementScript;
class CharacterSoundScript;
class CharacterWeaponScript;
class GroundTriggerScript;

// Routes the trigger volumes the player's character walks into and out of, by their tag, to
// the plot, station, food or world exit that carries them.
class CharacterTriggerScript : public engine::Component {
public:
    CharacterSoundScript* charactersound = nullptr;
    CharacterMovementScript* character = nullptr;
    CharacterHealthScript* characterhealthscript = nullptr;
    CharacterWeaponScript* characterweapon = nullptr;
    std::vector<engine::SceneObject*> tempTreeAdd;
    bool Just1TimeEnter = true;
    // The plot volume entered last; forgotten a second after a plot volume is left.
    GroundTriggerScript* groundtriggerscript = nullptr;
    int TempResourceID = 0;

    static void describe(engine::FieldList<CharacterTriggerScript>& f);

    void TreeAddFunction(engine::SceneObject* tree) { tempTreeAdd.push_back(tree); }

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // Leaves every plot, station and upgrade volume the character stands in, as walking out of
    // them would; for a character taken out of them without an exit (a death).
    void LeaveEveryVolume();

private:
    engine::Routine GroundTriggerExitTimeDelay();
    void offerWeaponUpgrade(engine::SceneObject& volume);
    void eat(engine::SceneObject& volume);
    void leave(engine::SceneObject& volume);

    // The volumes entered and not yet left whose leaving does something.
    std::vector<engine::Collider*> inside_;
};

}  // namespace game
