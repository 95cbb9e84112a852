/*
 * Walks a scene's creatures, stations and helpers and adds an error for each set-up fault,
 * changing nothing in the scene. Creatures are checked on their own. Stations come before helpers,
 * because the station pass collects the helpers that are handed a seat, and the helper pass needs
 * that list complete.
 */
#include "game/creatures/creature_set_up_check.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <algorithm>

namespace game {

void CreatureSetUpCheck::run(const engine::Scene& scene, const std::string& file, engine::ContentErrors& errors) {
    // Each error carries the file, the object's path, the class and the field, so the faulty entry
    // can be found in the content.
    auto fault = [&](const engine::Component& c, const char* cls, std::string field, std::string message) {
        errors.push_back({file, c.object().path(), cls, std::move(field), std::move(message)});
    };

    scene.forEachComponent<AIHealthScript>([&](const AIHealthScript& creature) {
        if (creature.enemyresourcepath.empty()) {
            fault(creature, "AIHealthScript", "enemyresourcepath", "a creature needs a drop path");
            return;
        }
        // Each bad path gets its own error with its index, so one creature can add several. Only
        // the first point has to be set, as the drop appears there; later ones are not looked at.
        for (std::size_t i = 0; i < creature.enemyresourcepath.size(); ++i) {
            const auto& points = creature.enemyresourcepath[i].EnemyResourceMovePath;
            if (points.empty() || !points.front())
                fault(creature, "AIHealthScript", "enemyresourcepath[" + std::to_string(i) + "]",
                      "a drop path needs points, the first one set");
        }
    });

    // Seats the stations hand out, by helper.
    std::vector<const HelperAIMovementScript*> seated;
    scene.forEachComponent<SpendAndGetFoodTriggerScript>([&](const SpendAndGetFoodTriggerScript& station) {
        const std::size_t helpers = station.helperaimovementscript.size();
        const std::size_t seats = station.AISittingPosition.size();
        if (seats < helpers)
            fault(station, "SpendAndGetFoodTriggerScript", "AISittingPosition",
                  "fewer seats (" + std::to_string(seats) + ") than helpers (" + std::to_string(helpers) + ")");
        // Helpers and seats pair up by index. With 3 helpers and 2 seats, the third gets nothing
        // here, so the station is reported and so is that helper if it has no seat from elsewhere.
        // An empty seat entry hands out nothing either.
        for (std::size_t i = 0; i < helpers && i < seats; ++i)
            if (station.AISittingPosition[i]) seated.push_back(station.helperaimovementscript[i]);
    });

    // A seat of its own or one from a station is enough.
    scene.forEachComponent<HelperAIMovementScript>([&](const HelperAIMovementScript& helper) {
        const bool handedOne = std::find(seated.begin(), seated.end(), &helper) != seated.end();
        if (!helper.SittingTarget && !handedOne)
            fault(helper, "HelperAIMovementScript", "SittingTarget", "a helper needs a seat to go to");
    });
}

}  // namespace game
