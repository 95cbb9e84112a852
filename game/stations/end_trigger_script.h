#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class CaveScript;

// On a cave's entry volume (tag "EndTrigger"): the cave it opens.
class EndTriggerScript : public engine::Component {
public:
    CaveScript* cavescript = nullptr;

    static void describe(engine::FieldList<EndTriggerScript>& f);
};

}  // namespace game
