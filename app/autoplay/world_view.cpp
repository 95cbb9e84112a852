#include "app/autoplay/world_view.h"

#include "engine/core/saturating_int.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_controller_script.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_calculation_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_weapon_script.h"
#include "game/player/weapon_data.h"
#include "game/stations/cave_script.h"
#include "game/stations/ground_build_script.h"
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

Extent extentOf(const engine::BoxCollider& box) {
    const glm::mat4 m = box.object().worldMatrix();
    Extent e{{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())},
             std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = box.center + 0.5f * box.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        e.ground.min = glm::min(e.ground.min, glm::vec2(w.x, w.z));
        e.ground.max = glm::max(e.ground.max, glm::vec2(w.x, w.z));
        e.bottom = std::min(e.bottom, w.y);
        e.top = std::max(e.top, w.y);
    }
    return e;
}

glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

// A spot on a box collider of `object` (its first), else on the object's position.
void placeOn(WorldView::Spot& s, const engine::SceneObject& object) {
    s.object = &object;
    if (const auto* box = object.getComponent<engine::BoxCollider>()) {
        const Extent e = extentOf(*box);
        s.at = 0.5f * (e.ground.min + e.ground.max);
        s.halfSize = 0.5f * (e.ground.max - e.ground.min);
    } else {
        s.at = ground(object.position());
        s.halfSize = glm::vec2(0.5f);
    }
}

const std::string kNone;

}  // namespace

void WorldView::clear() {
    sceneName_.clear();
    controller_ = nullptr;
    player_ = nullptr;
    healthScript_ = nullptr;
    weapons_ = nullptr;
    catalogue_ = nullptr;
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

bool WorldView::scan(const engine::Scene& scene) {
    clear();
    sceneName_ = scene.name();
    const auto* controller = game::GameControllerScript::Instance;
    scene.forEachObject([&](engine::SceneObject& o) {
        if (o.tag == "MovetoNextWorld") gates_.push_back(&o);
        if (o.tag == "CollectFood") food_.push_back(&o);
        for (const auto& c : o.components()) {
            const engine::Component* p = c.get();
            if (p == controller) controller_ = controller;
            if (auto* h = dynamic_cast<const game::ResourcesHealthScript*>(p)) harvestables_.push_back(h);
            else if (auto* g = dynamic_cast<const game::GroundTriggerScript*>(p)) plots_.push_back(g);
            else if (auto* s = dynamic_cast<const game::SpendAndGetFoodTriggerScript*>(p)) stations_.push_back(s);
            else if (auto* u = dynamic_cast<const game::WeaponUpgradeBuildingScript*>(p)) upgraders_.push_back(u);
            else if (auto* a = dynamic_cast<const game::AIMovementScript*>(p)) creatures_.push_back(a);
            else if (auto* v = dynamic_cast<const game::CaveScript*>(p)) caves_.push_back(v);
            else if (auto* b = dynamic_cast<const engine::BoxCollider*>(p); b && !b->isTrigger) boxes_.push_back(b);
            else if (auto* d = dynamic_cast<const game::ResourcesDataScript*>(p); d && !catalogue_) catalogue_ = d;
            else if (auto* m = dynamic_cast<const game::CharacterMovementScript*>(p); m && !player_) player_ = &o;
        }
    });
    if (controller_ && controller_->Player) player_ = controller_->Player;
    if (!isWorld()) return false;
    world_ = controller_->WordID;
    healthScript_ = player_->getComponent<game::CharacterHealthScript>();
    weapons_ = player_->getComponent<game::CharacterWeaponScript>();
    // The player's own solids (the controller's capsule is none) are never in the way.
    boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(),
                                [&](const engine::BoxCollider* b) { return b->object().isDescendantOf(*player_); }),
                 boxes_.end());
    if (catalogue_)
        for (const auto& entry : catalogue_->resourceData) {
            const game::ResourceData* d = entry.resourceData;
            countKeys_.push_back(d ? game::ResourcesCalculationScript::CountKey(world_, d->ResourcesSaveName) : std::string());
            resourceNames_.push_back(d ? d->assetName : std::string("?"));
        }
    if (weapons_)
        for (std::size_t i = 0; i < weapons_->WeaponDetail.size(); ++i) {
            const auto& w = weapons_->WeaponDetail[i];
            weaponNames_.push_back(w.WeaponName);
            weaponKeys_.push_back(w.weapondata ? weapons_->WeaponUpgradeString(static_cast<int>(i)) : std::string());
            weaponStart_.push_back(w.weapondata ? w.weapondata->WeaponStartLevel : 0);
        }
    counts_.assign(countKeys_.size(), 0);
    weaponLevels_.assign(weaponNames_.size(), 0);
    return true;
}

void WorldView::forget(const engine::SceneObject& object) {
    auto gone = [&](const engine::Component* c) { return &c->object() == &object; };
    std::erase_if(harvestables_, gone);
    std::erase_if(plots_, gone);
    std::erase_if(stations_, gone);
    std::erase_if(upgraders_, gone);
    std::erase_if(creatures_, gone);
    std::erase_if(caves_, gone);
    std::erase_if(boxes_, gone);
    std::erase(gates_, &object);
    std::erase(food_, &object);
    if (player_ == &object) clear();
}

void WorldView::look(const engine::KeyValueStore* store) {
    spots_.clear();
    if (!isWorld()) return;
    playerAt_ = ground(player_->position());
    health_ = healthScript_ && healthScript_->CharacterHealth > 0.0f
                  ? std::clamp(healthScript_->tempcharacterhealth / healthScript_->CharacterHealth, 0.0f, 1.0f)
                  : 1.0f;
    for (std::size_t i = 0; i < countKeys_.size(); ++i)
        counts_[i] = store && !countKeys_[i].empty() ? store->getInt(countKeys_[i], 0) : 0;
    for (std::size_t i = 0; i < weaponLevels_.size(); ++i)
        weaponLevels_[i] = store && !weaponKeys_[i].empty() ? store->getInt(weaponKeys_[i], weaponStart_[i]) : 0;

    for (std::size_t i = 0; i < harvestables_.size(); ++i) {
        const auto* h = harvestables_[i];
        const bool standing = h->object().activeInHierarchy() && h->boxcollider && h->boxcollider->inWorld();
        if (!standing || !h->resourcehealthdata) continue;
        Spot s;
        s.kind = Kind::Harvestable;
        placeOn(s, h->object());
        s.resourceID = h->resourcehealthdata->ResourceID;
        s.weaponID = h->resourcehealthdata->WeaponRequiredID;
        s.breakable = weaponLevel(s.weaponID) >= h->resourcehealthdata->WeaponLevelRequired;
        s.holds = h->AICharacter;
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < creatures_.size(); ++i) {
        const auto* c = creatures_[i];
        const auto* health = c->aihealthscript;
        // Held in a pen, or down until it comes back.
        if (!c->object().activeInHierarchy() || c->StopCheck || !health || !health->InnerBody ||
            !health->InnerBody->activeInHierarchy())
            continue;
        Spot s;
        s.kind = Kind::Creature;
        s.object = &c->object();
        s.at = ground(c->object().position());
        s.halfSize = glm::vec2(0.45f);
        s.resourceID = health->ResourceID;
        s.weaponID = c->WeaponRequiredID;
        s.breakable = weaponLevel(s.weaponID) >= health->WeaponLevelRequired;
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < upgraders_.size(); ++i) {
        const auto* u = upgraders_[i];
        if (!u->object().activeInHierarchy() || !u->TriggerBoxCollider || !u->TriggerBoxCollider->inWorld()) continue;
        Spot s;
        s.kind = Kind::UpgradeStation;
        placeOn(s, u->TriggerBoxCollider->object());
        s.weaponID = u->WeaponBuildingID;
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    plotsOpen_ = 0;
    for (std::size_t i = 0; i < plots_.size(); ++i) {
        const auto* t = plots_[i];
        const auto* plot = t->groundbuildscript;
        if (plot && plot->unlocked()) ++plotsOpen_;
        if (!plot || plot->unlocked() || !t->object().activeInHierarchy()) continue;
        Spot s;
        s.kind = Kind::Plot;
        placeOn(s, t->object());
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        if (!stations_[i]->object().activeInHierarchy()) continue;
        Spot s;
        s.kind = Kind::Station;
        placeOn(s, stations_[i]->object());
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < caves_.size(); ++i) {
        const auto* cave = caves_[i];
        if (!cave->object().activeInHierarchy()) continue;
        Spot s;
        s.index = static_cast<int>(i);
        if (!cave->wallDown() && cave->boxcollider && cave->boxcollider->inWorld()) {
            s.kind = Kind::CaveWall;
            placeOn(s, cave->boxcollider->object());
            spots_.push_back(s);
        } else if (cave->EnterTrigger && cave->EnterTrigger->activeInHierarchy()) {
            s.kind = Kind::CaveEntry;
            placeOn(s, *cave->EnterTrigger);
            spots_.push_back(s);
        }
    }
    for (std::size_t i = 0; i < food_.size(); ++i) {
        const auto* box = food_[i]->activeInHierarchy() ? food_[i]->getComponent<engine::BoxCollider>() : nullptr;
        // Lying where it can be picked up: its pick-up volume is on once it has landed.
        if (!box || !box->inWorld()) continue;
        Spot s;
        s.kind = Kind::Food;
        placeOn(s, *food_[i]);
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    for (std::size_t i = 0; i < gates_.size(); ++i) {
        if (!gates_[i]->activeInHierarchy()) continue;
        Spot s;
        s.kind = Kind::Gate;
        placeOn(s, *gates_[i]);
        s.index = static_cast<int>(i);
        spots_.push_back(s);
    }
    lookAtSolids();
}

void WorldView::lookAtSolids() {
    solids_.clear();
    solidsSignature_ = 0.0;
    for (const auto* b : boxes_) {
        if (!b->inWorld()) continue;
        const Extent e = extentOf(*b);
        // What the character steps onto, or walks under, is no obstacle.
        if (e.top <= 0.35f || e.bottom >= 2.0f) continue;
        solids_.push_back(e.ground);
        solidsSignature_ += 1.0 + e.ground.min.x * 3.0 + e.ground.min.y * 7.0 + e.ground.max.x * 11.0 + e.ground.max.y * 13.0;
    }
}

glm::vec2 WorldView::playerNow() const { return player_ ? ground(player_->position()) : playerAt_; }

bool WorldView::dead() const {
    const auto* movement = player_ ? player_->getComponent<game::CharacterMovementScript>() : nullptr;
    return movement && movement->CharacterDieCheck;
}

int WorldView::work(const Spot& spot) const {
    const auto i = static_cast<std::size_t>(spot.index);
    switch (spot.kind) {
    case Kind::Harvestable:
        return i < harvestables_.size() ? harvestables_[i]->tempHealth + 1000 * harvestables_[i]->bodycounter : 0;
    case Kind::Creature:
        return i < creatures_.size() && creatures_[i]->aihealthscript ? creatures_[i]->aihealthscript->tempHealth : 0;
    case Kind::UpgradeStation:
        return weaponLevel(spot.weaponID);
    case Kind::CaveWall:
        return i < caves_.size() ? caves_[i]->HitCounter + 1000 * caves_[i]->StoneCounter : 0;
    case Kind::Plot: {
        int total = 0;
        if (i < plots_.size() && plots_[i]->groundbuildscript)
            for (std::size_t r = 0; r < plots_[i]->groundbuildscript->requireddata.size(); ++r)
                total = engine::saturatingAdd(total, plots_[i]->groundbuildscript->owed(static_cast<int>(r)));
        return total;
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

bool WorldView::canCook(const Spot& station) const {
    const auto i = static_cast<std::size_t>(station.index);
    if (station.kind != Kind::Station || i >= stations_.size()) return false;
    for (const auto& c : stations_[i]->spendfoodclass)
        if (count(c.ResourceID) >= std::max(1, c.SpendResource)) return true;
    return false;
}

bool WorldView::upgradable(int weaponID) const {
    if (!weapons_ || weaponID < 0 || weaponID >= weaponCount()) return false;
    const game::WeaponData* d = weapons_->WeaponDetail[static_cast<std::size_t>(weaponID)].weapondata;
    // Entry L of the list is the price from level L to L + 1, as the station shows it.
    const int level = weaponLevel(weaponID);
    return d && level >= 1 && level < static_cast<int>(d->weaponupgrades.size());
}

int WorldView::upgradePrice(int weaponID, int resourceID) const {
    if (!upgradable(weaponID)) return 0;
    const game::WeaponData* d = weapons_->WeaponDetail[static_cast<std::size_t>(weaponID)].weapondata;
    int total = 0;
    for (const auto& r : d->weaponupgrades[static_cast<std::size_t>(weaponLevel(weaponID))].weaponupgraderesources)
        if (r.ResourceID == resourceID) total += r.AmountRequired;
    return total;
}

engine::Button* WorldView::upgradeButton() const {
    engine::SceneObject* o = controller_ ? controller_->WeaponUpgradeButton : nullptr;
    engine::Button* b = o && o->activeInHierarchy() ? o->getComponent<engine::Button>() : nullptr;
    return b && b->interactable && b->enabled() ? b : nullptr;
}

int WorldView::owed(const Spot& plot, int resourceID) const {
    if (plot.kind != Kind::Plot || plot.index < 0 || plot.index >= static_cast<int>(plots_.size())) return 0;
    const auto* p = plots_[static_cast<std::size_t>(plot.index)]->groundbuildscript;
    if (!p) return 0;
    int total = 0;
    for (std::size_t i = 0; i < p->requireddata.size(); ++i)
        if (p->requireddata[i].ResourceID == resourceID) total = engine::saturatingAdd(total, p->owed(static_cast<int>(i)));
    return total;
}

bool WorldView::inside(const Spot& spot, float margin) const {
    const glm::vec2 d = glm::abs(playerAt_ - spot.at);
    return d.x <= std::max(0.1f, spot.halfSize.x - margin) && d.y <= std::max(0.1f, spot.halfSize.y - margin);
}

}  // namespace app
