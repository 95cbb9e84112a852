#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

// Tells the player's trigger handler which resource a collectable item is.
class ResourceIDScript : public engine::Component {
public:
    int ResourceID = 0;
    bool SaveCheck = false;  // picking it up is counted at a station
    int CharacterHwalthAddID = 0;

    static void describe(engine::FieldList<ResourceIDScript>& f) {
        f.field("ResourceID", &ResourceIDScript::ResourceID);
        f.field("SaveCheck", &ResourceIDScript::SaveCheck);
        f.field("CharacterHwalthAddID", &ResourceIDScript::CharacterHwalthAddID);
    }

    void SetData(int id, bool check) {
        ResourceID = id;
        SaveCheck = check;
    }
};

}  // namespace game
