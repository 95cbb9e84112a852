/*
 * Works in two stages: scan() sorts a scene's components once into lists of watches, and look()
 * then turns what those lists still reach into spots, HUD numbers and solid footprints. Each spot
 * keeps its index into the list it came from, and work(), canCook() and owed() follow that index
 * back to the live part. Counts and weapon levels, by contrast, stay as the last look() read them
 * from the store. A scan that returns true has to come before look(), which otherwise just empties
 * the spots and leaves.
 */
#include "app/autoplay/world_view.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_weapon_script.h"
#include "game/stations/cave_script.h"
#include "game/stations/ground_trigger_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"
#include "game/stations/weapon_upgrade_building_script.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <limits>

namespace app {

namespace {

// A box collider's extent in the world: its footprint on the ground and its height range.
struct Extent {
    WalkGrid::Footprint ground;
    float bottom, top;
};

// All eight corners go through the object's matrix, since under a rotation any of them can become
// the outermost. The result is aligned to the world's axes, so a turned box gets a larger
// footprint than its own: a 1 by 1 base turned 45 degrees about the vertical covers about 1.41 by
// 1.41.
Extent extentOf(const engine::BoxCollider& box) {
    const glm::mat4 m = box.object().worldMatrix();
    // Starts inside out, smallest at the largest float and largest at the lowest, so the first
    // corner replaces both ends.
    Extent e{{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())},
             std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the side on x, y and z: i = 5 (binary 101) is the corner at
        // +x, -y, +z.
        const glm::vec3 corner = box.center + 0.5f * box.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        e.ground.min = glm::min(e.ground.min, glm::vec2(w.x, w.z));
        e.ground.max = glm::max(e.ground.max, glm::vec2(w.x, w.z));
        e.bottom = std::min(e.bottom, w.y);
        e.top = std::max(e.top, w.y);
    }
    return e;
}

// Drops the height. The y of a ground point is the world's z, here and in every footprint.
glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

// A spot on a box collider of `object` (its first), else on the object's position.
void placeOn(WorldView::Spot& s, const engine::SceneObject& object) {
    s.object = &object;
    if (const auto* box = object.getComponent<engine::BoxCollider>()) {
        const Extent e = extentOf(*box);
        s.at = 0.5f * (e.ground.min + e.ground.max);
        s.halfSize = 0.5f * (e.ground.max - e.ground.min);
    } else {
        // Without a box the spot becomes a 1 by 1 square centred on the object, so its area is
        // never empty.
        s.at = ground(object.position());
        s.halfSize = glm::vec2(0.5f);
    }
}

// The name getters return references, so an ID out of range needs a string that outlives the call.
const std::string kNone;

// Entry `index` of a list of watches while its part is there, else null.
template <class T>
const T* at(const std::vector<engine::Watch<const T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace

// The count and level arrays are emptied together with their key lists, because look() walks them
// with one shared index and resourceCount() and weaponCount() take their sizes.
void WorldView::clear() {
    sceneName_.clear();
    controller_ = {};
    player_ = {};
    healthScript_ = {};
    weapons_ = {};
    catalogue_ = {};
    harvestables_.clear();
    plots_.clear();
    stations_.clear();
    upgraders_.clear();
    creatures_.clear();
    caves_.clear();
    gates_.clear();
    food_.clear();
    boxes_.clear();
    countKeys_.clear();
    resourceNames_.clear();
    weaponNames_.clear();
    weaponKeys_.clear();
    weaponStart_.clear();
    spots_.clear();
    solids_.clear();
    counts_.clear();
    weaponLevels_.clear();
    world_ = 0;
}

// May be called again, as the old lists go first. When it returns false the part lists are already
// filled, but the solid boxes, keys, names and counts are still empty.
bool WorldView::scan(const engine::Scene& scene) {
    clear();
    sceneName_ = scene.name();
    // The static instance alone does not make this scene a world: controller_ is set only if the
    // walk below meets that same instance among the scene's components.
    const auto* controller = game::GameControllerScript::Instance;
    const game::ResourcesDataScript* catalogue = nullptr;
    const engine::SceneObject* player = nullptr;
    // Kept as plain pointers during the walk, since which boxes belong to the player can be told
    // only once the player is known.
    std::vector<const engine::BoxCollider*> boxes;
    scene.forEachObject([&](engine::SceneObject& o) {
        // Gates and food are known by the object's tag, so they are listed whatever components
        // they carry, and those components are still sorted below.
        if (o.tag == "MovetoNextWorld") gates_.emplace_back(&o);
        if (o.tag == "CollectFood") food_.emplace_back(&o);
        for (const auto& c : o.components()) {
            const engine::Component* p = c.get();
            if (p == controller) controller_ = engine::Watch<const game::GameControllerScript>(controller);
            // The first matching cast wins, so a component lands in one list at most. A type
            // derived from another one tested here would have to be tested before its base.
            if (auto* h = dynamic_cast<const game::ResourcesHealthScript*>(p)) harvestables_.emplace_back(h);
            else if (auto* g = dynamic_cast<const game::GroundTriggerScript*>(p)) plots_.emplace_back(g);
            else if (auto* s = dynamic_cast<const game::SpendAndGetFoodTriggerScript*>(p)) stations_.emplace_back(s);
            else if (auto* u = dynamic_cast<const game::WeaponUpgradeBuildingScript*>(p)) upgraders_.emplace_back(u);
            else if (auto* a = dynamic_cast<const game::AIMovementScript*>(p)) creatures_.emplace_back(a);
            else if (auto* v = dynamic_cast<const game::CaveScript*>(p)) caves_.emplace_back(v);
            else if (auto* b = dynamic_cast<const engine::BoxCollider*>(p); b && !b->isTrigger) boxes.push_back(b);
            else if (auto* d = dynamic_cast<const game::ResourcesDataScript*>(p); d && !catalogue) catalogue = d;
            else if (auto* m = dynamic_cast<const game::CharacterMovementScript*>(p); m && !player) player = &o;
        }
    });
    // The controller's own player takes precedence over the first object found with a movement
    // script.
    if (controller_ && controller->seen().player) player = controller->seen().player;
    player_ = engine::Watch<const engine::SceneObject>(player);
    catalogue_ = engine::Watch<const game::ResourcesDataScript>(catalogue);
    // Past this point both controller and player are non-null, which the lines below rely on when
    // they dereference them.
    if (!isWorld()) return false;
    // Has to be set before the resource loop, which builds each count key from it.
    world_ = controller->seen().world;
    healthScript_ = engine::Watch<const game::CharacterHealthScript>(player->getComponent<game::CharacterHealthScript>());
    const auto* weapons = player->getComponent<game::CharacterWeaponScript>();
    weapons_ = engine::Watch<const game::CharacterWeaponScript>(weapons);
    // The player's own solids (the controller's capsule is none) are never in the way.
    for (const auto* b : boxes)
        if (!b->object().isDescendantOf(*player)) boxes_.emplace_back(b);
    // Entries are pushed in ID order and in step, so a resource ID is directly the index into
    // keys, names and counts. The weapon lists below follow the same rule.
    if (catalogue)
        for (int r = 0; r < catalogue->resourceCount(); ++r) {
            countKeys_.push_back(catalogue->countKey(r, world_));
            resourceNames_.push_back(catalogue->resourceName(r));
        }
    if (weapons)
        for (int w = 0; w < weapons->weaponCount(); ++w) {
            weaponNames_.push_back(weapons->weaponName(w));
            weaponKeys_.push_back(weapons->levelKey(w));
            weaponStart_.push_back(weapons->startLevel(w));
        }
    // Sized to the key lists so that look() can assign by index; the values are zeros until then.
    counts_.assign(countKeys_.size(), 0);
    weaponLevels_.assign(weaponNames_.size(), 0);
    return true;
}

// The weapon levels are read before the parts, because the breakable flag of harvestables and
// creatures compares against them. A null store reads as zero for all counts and levels.
void WorldView::look(const engine::KeyValueStore* store) {
    spots_.clear();
    if (!isWorld()) return;
    playerAt_ = ground(player_.get()->position());
    const auto* healthScript = healthScript_.get();
    health_ = healthScript ? healthScript->healthFraction() : 1.0f;
    for (std::size_t i = 0; i < countKeys_.size(); ++i)
        counts_[i] = store && !countKeys_[i].empty() ? store->getInt(countKeys_[i], 0) : 0;
    for (std::size_t i = 0; i < weaponLevels_.size(); ++i)
        weaponLevels_[i] = store && !weaponKeys_[i].empty() ? store->getInt(weaponKeys_[i], weaponStart_[i]) : 0;

    for (std::size_t i = 0; i < harvestables_.size(); ++i) {
        const auto* h = harvestables_[i].get();
        // A destroyed part reads as a default Seen. Its standing flag must be false there, since h
        // is dereferenced right after the test; the creature and upgrade loops depend on their
        // flags in the same way.
        const auto seen = h ? h->seen() : game::ResourcesHealthScript::Seen{};
        if (!seen.standing) continue;
        Spot s;
        s.kind = Kind::Harvestable;
        placeOn(s, h->object());
        s.resourceID = seen.resourceID;
        s.weaponID = seen.weaponID;
        // Level 1 against a required 2 gives false. A weapon ID out of range counts as level 0, so
        // it passes only where the requirement is 0 or less.
        s.breakable = weaponLevel(s.weaponID) >= seen.weaponLevel;
        s.holds = seen.holds;
        // The index points into harvestables_, not spots_: if part 0 is skipped, the first spot
        // carries index 1.
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < creatures_.size(); ++i) {
        const auto* c = creatures_[i].get();
        const auto seen = c ? c->seen() : game::AIMovementScript::Seen{};
        // Held in a pen, or down until it comes back.
        if (!seen.out) continue;
        Spot s;
        s.kind = Kind::Creature;
        s.object = &c->object();
        s.at = ground(c->object().position());
        // A creature gets a fixed 0.9 by 0.9 footprint around its position, whatever collider it
        // has.
        s.halfSize = glm::vec2(0.45f);
        s.resourceID = seen.resourceID;
        s.weaponID = seen.weaponID;
        s.breakable = weaponLevel(s.weaponID) >= seen.weaponLevel;
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < upgraders_.size(); ++i) {
        const auto* u = upgraders_[i].get();
        const auto seen = u ? u->seen() : game::WeaponUpgradeBuildingScript::Seen{};
        if (!seen.open) continue;
        Spot s;
        s.kind = Kind::UpgradeStation;
        // The volume is dereferenced unchecked, so an open station must have one.
        placeOn(s, *seen.volume);
        s.weaponID = seen.weaponID;
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    plotsOpen_ = 0;
    for (std::size_t i = 0; i < plots_.size(); ++i) {
        const auto* t = plots_[i].get();
        if (!t) continue;
        const auto seen = t->seen();
        // Counted before the sale test, so a bought plot counts even though it may yield no spot.
        if (seen.bought) ++plotsOpen_;
        if (!seen.onSale) continue;
        Spot s;
        s.kind = Kind::Plot;
        placeOn(s, t->object());
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        const auto* station = stations_[i].get();
        if (!station || !station->shown()) continue;
        Spot s;
        s.kind = Kind::Station;
        placeOn(s, station->object());
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < caves_.size(); ++i) {
        const auto* cave = caves_[i].get();
        const auto seen = cave ? cave->seen() : game::CaveScript::Seen{};
        if (!seen.shown) continue;
        Spot s;
        s.index = static_cast<int>(i);
        // A cave gives one spot at most: the entry is offered only when there is no wall, and a
        // shown cave with neither gives none.
        if (seen.wall) {
            s.kind = Kind::CaveWall;
            placeOn(s, *seen.wall);
            spots_.push_back(s);
        } else if (seen.entry) {
            s.kind = Kind::CaveEntry;
            placeOn(s, *seen.entry);
            spots_.push_back(s);
        }
    }
    for (std::size_t i = 0; i < food_.size(); ++i) {
        const auto* food = food_[i].get();
        const auto* box = food && food->activeInHierarchy() ? food->getComponent<engine::BoxCollider>() : nullptr;
        // Lying where it can be picked up: its pick-up volume is on once it has landed.
        if (!box || !box->inWorld()) continue;
        Spot s;
        s.kind = Kind::Food;
        placeOn(s, *food);
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < gates_.size(); ++i) {
        const auto* gate = gates_[i].get();
        if (!gate || !gate->activeInHierarchy()) continue;
        Spot s;
        s.kind = Kind::Gate;
        placeOn(s, *gate);
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    lookAtSolids();
}

void WorldView::lookAtSolids() {
    solids_.clear();
    solidsSignature_ = 0.0;
    for (const auto& watched : boxes_) {
        const auto* b = watched.get();
        if (!b || !b->inWorld()) continue;
        // By the height test below, a kerb topping out at 0.3 and a beam starting at 2.1 are
        // dropped, while a crate from 0 to 1 stays.
        const Extent e = extentOf(*b);
        // What the character steps onto, or walks under, is no obstacle.
        if (e.top <= 0.35f || e.bottom >= 2.0f) continue;
        solids_.push_back(e.ground);
        // Each edge has its own weight, so a shift shows in the sum: moving one box by 1 along x
        // adds 3 + 11 = 14, along z 7 + 13 = 20. The 1.0 makes the number of boxes count too.
        solidsSignature_ += 1.0 + e.ground.min.x * 3.0 + e.ground.min.y * 7.0 + e.ground.max.x * 11.0 + e.ground.max.y * 13.0;
    }
}

// Reads the live position, and falls back on the one from the last look once the player is gone.
glm::vec2 WorldView::playerNow() const {
    const auto* player = player_.get();
    return player ? ground(player->position()) : playerAt_;
}

bool WorldView::dead() const {
    const auto* player = player_.get();
    const auto* movement = player ? player->getComponent<game::CharacterMovementScript>() : nullptr;
    return movement && movement->dead();
}

int WorldView::work(const Spot& spot) const {
    switch (spot.kind) {
    case Kind::Harvestable: {
        const auto* h = at(harvestables_, spot.index);
        if (!h) return 0;
        const auto seen = h->seen();
        // The stage is weighted by 1000 so that health refilled at a new stage cannot hide the
        // change: health 5 gives 1005 at stage 1 and 2005 at stage 2. This keeps stages apart
        // while health stays below 1000.
        return seen.health + 1000 * seen.stage;
    }
    case Kind::Creature: {
        const auto* c = at(creatures_, spot.index);
        return c ? c->seen().health : 0;
    }
    case Kind::UpgradeStation:
        // Comes from the last look, so a purchase shows here only after the next one.
        return weaponLevel(spot.weaponID);
    case Kind::CaveWall: {
        const auto* cave = at(caves_, spot.index);
        if (!cave) return 0;
        const auto seen = cave->seen();
        return seen.hits + 1000 * seen.stones;
    }
    case Kind::Plot: {
        const auto* t = at(plots_, spot.index);
        return t ? t->owedInAll() : 0;
    }
    default:
        return 0;
    }
}

int WorldView::count(int resourceID) const {
    return resourceID >= 0 && resourceID < resourceCount() ? counts_[static_cast<std::size_t>(resourceID)] : 0;
}

const std::string& WorldView::resourceName(int resourceID) const {
    return resourceID >= 0 && resourceID < resourceCount() ? resourceNames_[static_cast<std::size_t>(resourceID)] : kNone;
}

int WorldView::weaponLevel(int weaponID) const {
    return weaponID >= 0 && weaponID < weaponCount() ? weaponLevels_[static_cast<std::size_t>(weaponID)] : 0;
}

const std::string& WorldView::weaponName(int weaponID) const {
    return weaponID >= 0 && weaponID < weaponCount() ? weaponNames_[static_cast<std::size_t>(weaponID)] : kNone;
}

// The station asks for amounts through the callback, so it judges by the counts of the last look.
// The kind is tested first, as the index of another kind would pick an unrelated station.
bool WorldView::canCook(const Spot& station) const {
    const auto* s = station.kind == Kind::Station ? at(stations_, station.index) : nullptr;
    return s && s->canCook([this](int resourceID) { return count(resourceID); });
}

bool WorldView::upgradable(int weaponID) const {
    const auto* weapons = weapons_.get();
    return weapons && weaponID >= 0 && weaponID < weaponCount() && weapons->upgradable(weaponID, weaponLevel(weaponID));
}

int WorldView::upgradePrice(int weaponID, int resourceID) const {
    // A true answer also means the weapons script is still there, so the next line needs no null
    // test.
    if (!upgradable(weaponID)) return 0;
    return weapons_.get()->upgradePrice(weaponID, weaponLevel(weaponID), resourceID);
}

engine::Button* WorldView::upgradeButton() const {
    const auto* controller = controller_.get();
    return controller ? controller->seen().upgradeButton : nullptr;
}

int WorldView::owed(const Spot& plot, int resourceID) const {
    const auto* t = plot.kind == Kind::Plot ? at(plots_, plot.index) : nullptr;
    return t ? t->owed(resourceID) : 0;
}

// Uses the position of the last look, not playerNow(). The margin shrinks the box on each side but
// leaves at least 0.1 from the centre: a half size of 1.0 with margin 0.3 allows 0.7, and 0.3 with
// margin 0.3 still allows 0.1.
bool WorldView::inside(const Spot& spot, float margin) const {
    const glm::vec2 d = glm::abs(playerAt_ - spot.at);
    return d.x <= std::max(0.1f, spot.halfSize.x - margin) && d.y <= std::max(0.1f, spot.halfSize.y - margin);
}

}  // namespace app
