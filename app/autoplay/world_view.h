#pragma once

#include "app/autoplay/walk_grid.h"
#include "engine/core/watch.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class Button;
class KeyValueStore;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class AIMovementScript;
class CaveScript;
class CharacterHealthScript;
class CharacterWeaponScript;
class GameControllerScript;
class GroundTriggerScript;
class ResourcesDataScript;
class ResourcesHealthScript;
class SpendAndGetFoodTriggerScript;
class WeaponUpgradeBuildingScript;
}  // namespace game

namespace app {

// What a player sees of the world on screen, read and never changed: where they stand, what can
// be harvested and what it needs, the plots on sale and what they still ask, the stations, the
// cave and the gate, the counts and weapon levels of the HUD, and their health. The scene's
// parts are listed once when it loads (nothing is made during play); look() reads them, each
// through the read-only view its component offers a player (seen(), owed(), healthFraction(),
// the weapons' prices and the like), never through their fields. The view may outlive any of
// them: it watches each, and a part destroyed is no longer seen.
class WorldView {
public:
    enum class Kind { Harvestable, Creature, Food, Plot, Station, UpgradeStation, CaveWall, CaveEntry, Gate };

    struct Spot {
        Kind kind = Kind::Harvestable;
        const engine::SceneObject* object = nullptr;
        glm::vec2 at{0.0f};
        glm::vec2 halfSize{0.0f};  // of its box on the ground
        int resourceID = -1;       // what a harvestable yields
        int weaponID = -1;         // what it needs (a harvestable) or upgrades (a station)
        bool breakable = true;     // the weapon it needs is good enough
        const engine::SceneObject* holds = nullptr;  // what breaking it frees
        int index = 0;             // into the list of its kind's parts

        WalkGrid::Footprint area() const { return {at - halfSize, at + halfSize}; }
        float distance(glm::vec2 p) const { return WalkGrid::distance(p, area()); }
    };

    // Lists the parts of `scene`. False when it is no world the player walks in.
    bool scan(const engine::Scene& scene);
    void clear();
    bool isWorld() const { return controller_ && player_; }

    // Reads the current state into spots() and the HUD values.
    void look(const engine::KeyValueStore* store);

    const std::string& sceneName() const { return sceneName_; }
    int world() const { return world_; }
    glm::vec2 player() const { return playerAt_; }
    // Where the player stands this moment, between looks.
    glm::vec2 playerNow() const;
    float health() const { return health_; }  // fraction of full, 1 without a health component
    // Dead for the moment of the respawn; at health 0 the character still walks, only slower.
    bool dead() const;
    const std::vector<Spot>& spots() const { return spots_; }

    int resourceCount() const { return static_cast<int>(counts_.size()); }
    int count(int resourceID) const;
    const std::string& resourceName(int resourceID) const;
    int weaponCount() const { return static_cast<int>(weaponLevels_.size()); }
    int weaponLevel(int weaponID) const;
    const std::string& weaponName(int weaponID) const;
    int plotsOpen() const { return plotsOpen_; }
    int plotsTotal() const { return static_cast<int>(plots_.size()); }

    // A number that changes while work goes on at the spot: a harvestable's wear, the wall's
    // hits, what a plot still asks.
    int work(const Spot& spot) const;
    // Whether a station can make food from what is held.
    bool canCook(const Spot& station) const;
    // What the next level of a weapon costs in resource `resourceID` (0 at its last level).
    int upgradePrice(int weaponID, int resourceID) const;
    bool upgradable(int weaponID) const;
    // The HUD's upgrade button while it can be pressed, else null.
    engine::Button* upgradeButton() const;
    // What plot `spot.index` still asks for resource `resourceID` (0 when nothing).
    int owed(const Spot& plot, int resourceID) const;
    // Whether the walker stands inside the spot's volume (plots, stations, cave entry, gate).
    bool inside(const Spot& spot, float margin) const;

    // The solid boxes on the ground, for walking; `signature` changes when they do.
    const std::vector<WalkGrid::Footprint>& solids() const { return solids_; }
    double solidsSignature() const { return solidsSignature_; }

private:
    void lookAtSolids();

    template <class T>
    using Watches = std::vector<engine::Watch<const T>>;
    std::string sceneName_;
    engine::Watch<const game::GameControllerScript> controller_;
    engine::Watch<const engine::SceneObject> player_;
    engine::Watch<const game::CharacterHealthScript> healthScript_;
    engine::Watch<const game::CharacterWeaponScript> weapons_;
    engine::Watch<const game::ResourcesDataScript> catalogue_;
    Watches<game::ResourcesHealthScript> harvestables_;
    Watches<game::GroundTriggerScript> plots_;
    Watches<game::SpendAndGetFoodTriggerScript> stations_;
    Watches<game::WeaponUpgradeBuildingScript> upgraders_;
    Watches<game::AIMovementScript> creatures_;
    Watches<game::CaveScript> caves_;
    Watches<engine::SceneObject> gates_, food_;
    Watches<engine::BoxCollider> boxes_;
    std::vector<std::string> countKeys_, resourceNames_, weaponNames_, weaponKeys_;
    std::vector<int> weaponStart_;

    int world_ = 0;
    glm::vec2 playerAt_{0.0f};
    float health_ = 1.0f;
    std::vector<int> counts_, weaponLevels_;
    int plotsOpen_ = 0;
    std::vector<Spot> spots_;
    std::vector<WalkGrid::Footprint> solids_;
    double solidsSignature_ = 0.0;
};

}  // namespace app
