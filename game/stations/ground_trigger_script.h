#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/economy/particle_move_points_lists.h"

#include <vector>

namespace game {

class GroundBuildScript;

// On a plot's buy volume (tag "GroundTrigger"): the plot it belongs to, and the flight paths of
// paid items from the player to it.
class GroundTriggerScript : public engine::Component {
public:
    GroundBuildScript* groundbuildscript = nullptr;
    std::vector<ParticleMovePointsLists> ParticleMovePointsList;

    static void describe(engine::FieldList<GroundTriggerScript>& f);

    // What a player sees of the plot: on sale (shown and not bought) or bought, and what it still
    // asks, of one resource or in all.
    struct Seen {
        bool onSale = false, bought = false;
    };
    Seen seen() const;
    int owed(int resourceID) const;
    int owedInAll() const;

private:
    // What the plot still asks of the requirements `counts` picks, summed without overflowing.
    template <class Counts>
    int owedWhere(Counts counts) const;
};

}  // namespace game
