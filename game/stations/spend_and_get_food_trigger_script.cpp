/*
 * Runs a station that turns resources into food items, keeps them lying in slots and gives them up
 * to pickups or to helpers in its trigger. A payment raises the stored count and Counter at once,
 * while the item joins TempObjectStore half a second later, so Counter can run ahead of the list.
 * Items leave through DetectResources, which lowers both counts and closes the gaps. On start the
 * stored counts are laid out as items again. The station also marks a safe zone around itself and
 * serves as a respawn checkpoint.
 */
#include "game/stations/spend_and_get_food_trigger_script.h"

#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/screen_rect.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/core/update_script.h"
#include "engine/physics/collider.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/stations/convert_item_move_script.h"
#include "game/stations/fire_place_show_resources_script.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>

namespace game {

namespace {
constexpr int kHelperMeal = 50;  // health one item gives a helper
int worldNumber() { return GameControllerScript::Instance ? GameControllerScript::Instance->WordID : 0; }

// The physics step in which the safe-zone flag was last set back; every station of a world
// runs in each step, and the player is safe when near any of them.
struct SafeZoneStep {
    // Kept beside the step so that another runtime at the same step number still counts as a new
    // step.
    const engine::Runtime* runtime = nullptr;
    std::uint64_t step = 0;
} safeZoneStep;
}  // namespace

void SpendAndGetFoodTriggerScript::describe(engine::FieldList<SpendAndGetFoodTriggerScript>& f) {
    f.field("FireAreaID", &SpendAndGetFoodTriggerScript::FireAreaID);
    f.field("UIDataObject", &SpendAndGetFoodTriggerScript::UIDataObject);
    f.field("SpawnParent", &SpendAndGetFoodTriggerScript::SpawnParent);
    f.field("spendfoodclass", &SpendAndGetFoodTriggerScript::spendfoodclass);
    f.field("ParticleMovePointsList", &SpendAndGetFoodTriggerScript::ParticleMovePointsList);
    f.field("GetFoodPoints", &SpendAndGetFoodTriggerScript::GetFoodPoints);
    f.field("DistanceWithPlayer", &SpendAndGetFoodTriggerScript::DistanceWithPlayer);
    f.field("PlayerSpawnPosition", &SpendAndGetFoodTriggerScript::PlayerSpawnPosition);
    f.field("helperaimovementscript", &SpendAndGetFoodTriggerScript::helperaimovementscript);
    f.field("AISittingPosition", &SpendAndGetFoodTriggerScript::AISittingPosition);
    f.field("PositionSetDelay", &SpendAndGetFoodTriggerScript::PositionSetDelay);
}

// World 1 and FireAreaID 4 make SaveString 5, so the key starts with 15, followed by the food's
// own suffix. The index must be valid for spendfoodclass.
std::string SpendAndGetFoodTriggerScript::storedKey(int i) const {
    return std::to_string(worldNumber()) + SaveString + spendfoodclass[static_cast<std::size_t>(i)].GetResourcesStoreSave;
}

int SpendAndGetFoodTriggerScript::stored(int i) const { return static_cast<int>(gameStore(*this).getInt(storedKey(i), 0)); }

// Changes the store without saving, so the caller can put a related change into the same save.
void SpendAndGetFoodTriggerScript::addStored(int i, int by) {
    gameStore(*this).setInt(storedKey(i), stored(i) + by);
}

void SpendAndGetFoodTriggerScript::onEnable() {
    StartTimeDelay();
    SittingTimeDelayStart();
    handlers_.add<&SpendAndGetFoodTriggerScript::FixedUpdateFunction>(DelegateScript::fixedupdatefunction);
    handlers_.add<&SpendAndGetFoodTriggerScript::DetectResources>(DelegateScript::getresourcescollect);
    handlers_.add<&SpendAndGetFoodTriggerScript::PlayerSpawnFunction>(DelegateScript::playerspawn);
}

void SpendAndGetFoodTriggerScript::onDisable() {
    StopTimeDelay();
    SittingTimeDelayEnd();
}

// Built on first use and then kept. The station's number is not part of the key: the stations of a
// world share one checkpoint and write their FireAreaID as its value. Without a controller the key
// is 0Player_Spawn_Position, and it stays so for this station.
const std::string& SpendAndGetFoodTriggerScript::checkpointKey() {
    if (checkpointKey_.empty()) {
        const std::string suffix =
            GameControllerScript::Instance ? GameControllerScript::Instance->PlayerSpawnString : "Player_Spawn_Position";
        checkpointKey_ = std::to_string(worldNumber()) + suffix;
    }
    return checkpointKey_;
}

// Brings one item of food i to a slot. A slot out of range or an empty path spawns nothing.
void SpendAndGetFoodTriggerScript::spawnItem(int i, int slot) {
    if (slot < 0 || slot >= slots()) return;
    const auto& path = GetFoodPoints[static_cast<std::size_t>(slot)].ParticleMovePoints;
    if (path.empty()) return;
    // The new item arrives in TempObjectStore by way of the station pointer passed along, not as a
    // return value, so the size before the call is what tells whether one came.
    const std::size_t before = TempObjectStore.size();
    PoolingScript::ConvertResourceSpawnFunction.raise(spendfoodclass[static_cast<std::size_t>(i)].ResourceID, path.front(),
                                                      path, this);
    if (TempObjectStore.size() == before) return;  // the pools had nothing to give
    if (auto* item = TempObjectStore.back()->getComponent<ConvertItemMoveScript>()) item->BoneFireID = FireAreaID;
}

void SpendAndGetFoodTriggerScript::onStart() {
    // Must be set before the first stored() call below, whose key contains it.
    SaveString = std::to_string(worldNumber() + FireAreaID);
    playerObject = GameControllerScript::Instance ? GameControllerScript::Instance->Player : nullptr;
    // Items lie in the slots: with room for one each, handing one out does not grow the list.
    TempObjectStore.reserve(GetFoodPoints.size());
    // The template itself stays hidden; only its copies are activated.
    if (UIDataObject) UIDataObject->setActive(false);
    // One slot number runs on across the foods: stored counts of 2 and 3 fill slots 0 to 1 and
    // then 2 to 4.
    int slot = 0;
    for (int i = 0; i < static_cast<int>(spendfoodclass.size()); ++i) {
        const SpendFoodClass& c = spendfoodclass[static_cast<std::size_t>(i)];
        if (UIDataObject && SpawnParent) {
            engine::SceneObject& parent = SpawnParent->object();
            engine::SceneObject& copy = engine::copyTemplate(*UIDataObject, parent.position(), parent.rotation(), &parent);
            if (auto* display = copy.getComponent<FirePlaceShowResourcesScript>())
                display->SetData(ResourcesDataScript::GetResourceIcon.raise(c.ResourceID), c.GetResourceIcon,
                                 c.SpendResource, c.GetResource);
            copy.setActive(true);
        }
        for (int n = stored(i); n > 0; --n) {
            // More stored than there are slots: the rest have nowhere to lie.
            if (slot >= slots()) {
                engine::log::warning(object().name + ": SpendAndGetFoodTriggerScript has more stored items than slots");
                break;
            }
            Counter += 1;
            spawnItem(i, slot);
            slot += 1;
        }
    }
}

void SpendAndGetFoodTriggerScript::UseAmountStart() {
    stopRoutine("UseAmountStartTimeDelay");
    startRoutine("UseAmountStartTimeDelay", UseAmountStartTimeDelay());
}

void SpendAndGetFoodTriggerScript::UseAmountStop() { stopRoutine("UseAmountStartTimeDelay"); }

engine::Routine SpendAndGetFoodTriggerScript::UseAmountStartTimeDelay() {
    co_await engine::waitSeconds(0.5);
    if (JustOneTimeRun) {
        JustOneTimeRun = false;
        if (GameControllerScript::Instance) {
            GameControllerScript::Instance->OnBoardingDeActiveFunction(5);
            GameControllerScript::Instance->OnBoardingActiveFunction(6, 0.0f);
        }
    }
    // Runs until UseAmountStop ends it. A round buys at most one item of each food and is followed
    // by a quarter-second wait.
    for (;;) {
        // Counter rises inside this loop, so with a single slot left the first affordable food in
        // the list gets it.
        for (int i = 0; i < static_cast<int>(spendfoodclass.size()); ++i) {
            const SpendFoodClass& c = spendfoodclass[static_cast<std::size_t>(i)];
            // Paid only when the item has a free slot to go to, so no payment is ever lost.
            if (Counter >= slots() || stored(i) >= slots()) continue;
            if (!ResourcesCurrencyScript::currencygreatercheck.raise(c.ResourceID, c.SpendResource)) continue;
            // The item's count and the lowered resource count go into one save.
            addStored(i, 1);
            ResourcesCurrencyScript::subcurrency.raise(c.ResourceID, c.SpendResource);
            gameStore(*this).save();
            engine::SceneObject* start =
                GameControllerScript::Instance ? GameControllerScript::Instance->ParticleTargetPosition : nullptr;
            if (!ParticleMovePointsList.empty())
                for (int k = 0; k < c.SpendResource; ++k) {
                    const int path = runtime().random.range(0, static_cast<int>(ParticleMovePointsList.size()));
                    PoolingScript::CollectItemSpawnFunction.raise(
                        c.ResourceID, start, ParticleMovePointsList[static_cast<std::size_t>(path)].ParticleMovePoints);
                }
            // Started without a name, so UseAmountStop does not cancel an item that is already
            // paid for.
            startRoutine(ItemSpawnTimeDelay(i));
            Counter += 1;
            // Restarts the feeding routine with its opening wait, so while payments keep coming
            // the helpers eat only three seconds after the latest one.
            HelperHealCoroutineStart();
        }
        co_await engine::waitSeconds(0.25);
    }
}

// Reading the list size after the wait also settles two purchases from one round: with 3 items
// lying, the first takes slot 3 and is appended, so the second takes slot 4.
engine::Routine SpendAndGetFoodTriggerScript::ItemSpawnTimeDelay(int i) {
    co_await engine::waitSeconds(0.5);
    // The slot after the items already here: one taken since the payment has closed them up.
    spawnItem(i, static_cast<int>(TempObjectStore.size()));
}

// Takes one item of food index out of the station. With check true the newest item is switched off
// here; with check false it has already been switched off by the pickup. The event reaches other
// stations too, hence the fireID test.
void SpendAndGetFoodTriggerScript::DetectResources(int index, bool check, int fireID) {
    if (fireID != FireAreaID) return;
    if (index < 0 || index >= static_cast<int>(spendfoodclass.size())) return;
    // Keeps the stored count from going below zero.
    if (stored(index) <= 0) return;
    // A pooled item keeps the number of the last station it lay at; picked up after the pools
    // handed it out elsewhere (a creature's drop) it must not count here. Loose food counting at
    // station 0 has no item here to show for it.
    if (!check && fireID != 0 &&
        std::none_of(TempObjectStore.begin(), TempObjectStore.end(),
                     [](const engine::SceneObject* item) { return !item->activeInHierarchy(); }))
        return;
    auto& store = gameStore(*this);
    addStored(index, -1);
    store.save();
    Counter -= 1;
    if (check && !TempObjectStore.empty()) TempObjectStore.back()->setActive(false);
    // Both cases end here: items inactive in the hierarchy leave the list and are detached. The
    // order of the rest is kept, so the last entry remains the newest.
    std::erase_if(TempObjectStore, [](engine::SceneObject* item) {
        if (item->activeInHierarchy()) return false;
        item->setActive(false);
        item->setParent(nullptr);
        return true;
    });
    ResetAllResources();
    // A negative Counter would let the payment loop sell too much: at -1 with 5 slots it would
    // accept 6 items.
    if (Counter < 0) {
        Counter = 0;
        HelperHealCoroutineEnd();
    }
}

// Puts item j at the end of path j. With slots 0, 1 and 2 filled and the item of slot 1 taken, the
// one from slot 2 moves to slot 1.
void SpendAndGetFoodTriggerScript::ResetAllResources() {
    for (std::size_t j = 0; j < TempObjectStore.size() && j < GetFoodPoints.size(); ++j) {
        const auto& path = GetFoodPoints[j].ParticleMovePoints;
        // One still on its way flies on to its new slot rather than on to its old one.
        if (auto* item = TempObjectStore[j]->getComponent<ConvertItemMoveScript>(); item && item->MoveCheck)
            item->flyOnAlong(path);
        else if (!path.empty() && path.back())
            TempObjectStore[j]->setPosition(path.back()->position());
    }
}

void SpendAndGetFoodTriggerScript::FixedUpdateFunction() {
    const SafeZoneStep now{&runtime(), runtime().clock.physicsSteps};
    // The first station to run in a step raises the flag and later ones leave it alone, so a
    // distant station cannot undo the false set by a near one. This comes before the player test,
    // so a station without a player still does its part.
    if (now.runtime != safeZoneStep.runtime || now.step != safeZoneStep.step) {
        safeZoneStep = now;
        UpdateScript::HealthDectectCheck = true;
    }
    if (!playerObject) return;
    // Exactly at the distance is outside.
    if (glm::distance(object().position(), playerObject->position()) < DistanceWithPlayer) {
        UpdateScript::HealthDectectCheck = false;
        auto& store = gameStore(*this);
        // The checkpoint is the station the player was last near; where two areas overlap, the
        // handler that runs last in the step decides.
        store.setInt(checkpointKey(), FireAreaID);
        store.save();
    }
}

void SpendAndGetFoodTriggerScript::PlayerSpawnFunction(engine::SceneObject* player) {
    if (!player || !PlayerSpawnPosition) return;
    // With no checkpoint stored the value reads 0, so a station with FireAreaID 0 takes the
    // player.
    if (gameStore(*this).getInt(checkpointKey(), 0) == FireAreaID) player->setPosition(PlayerSpawnPosition->position());
}

void SpendAndGetFoodTriggerScript::StartTimeDelay() {
    stopRoutine("TimeDelay");
    startRoutine("TimeDelay", TimeDelay());
}

void SpendAndGetFoodTriggerScript::StopTimeDelay() { stopRoutine("TimeDelay"); }

// Sets the shared flag five seconds after the station is enabled; disabling the station sooner
// cancels it.
engine::Routine SpendAndGetFoodTriggerScript::TimeDelay() {
    co_await engine::waitSeconds(5.0);
    GameControllerScript::SpawnCheck = true;
}

// Helper feeding and seats.
void SpendAndGetFoodTriggerScript::HelperHealCoroutineStart() {
    // Restarting rather than adding keeps one feeding routine per station; two would hand out
    // meals twice as fast.
    stopRoutine("HelperHealTimeDelay");
    startRoutine("HelperHealTimeDelay", HelperHealTimeDelay());
}

void SpendAndGetFoodTriggerScript::HelperHealCoroutineEnd() { stopRoutine("HelperHealTimeDelay"); }

void SpendAndGetFoodTriggerScript::SittingTimeDelayStart() {
    stopRoutine("HelperAISittingTimeDelay");
    startRoutine("HelperAISittingTimeDelay", HelperAISittingTimeDelay());
}

void SpendAndGetFoodTriggerScript::SittingTimeDelayEnd() { stopRoutine("HelperAISittingTimeDelay"); }

engine::Routine SpendAndGetFoodTriggerScript::HelperAISittingTimeDelay() {
    co_await engine::waitSeconds(PositionSetDelay);
    HelperAISittingFunction();
}

// Helper i gets seat i; an empty helper entry leaves its seat unassigned.
void SpendAndGetFoodTriggerScript::HelperAISittingFunction() {
    // Fewer seats than helpers is a content fault the validator names; the extra helpers keep theirs.
    for (std::size_t i = 0; i < helperaimovementscript.size() && i < AISittingPosition.size(); ++i)
        if (helperaimovementscript[i]) helperaimovementscript[i]->SittingTarget = AISittingPosition[i];
}

namespace {
// Null for a collider not tagged HelperAI and for a tagged one without the health component; both
// trigger handlers ignore those.
HelperAIHealthScript* helperOf(engine::Collider& other) {
    return other.object().tag == "HelperAI" ? other.object().getComponent<HelperAIHealthScript>() : nullptr;
}
}  // namespace

void SpendAndGetFoodTriggerScript::onTriggerEnter(engine::Collider& other) {
    HelperAIHealthScript* helper = helperOf(other);
    if (!helper) return;
    helperaihealthscript.push_back(helper);
    HelperHealCoroutineStart();
}

// Removes one entry per exit, matching the one added per entry. The list is updated before the
// restart, and the routine ends by itself if it finds the list empty.
void SpendAndGetFoodTriggerScript::onTriggerExit(engine::Collider& other) {
    HelperAIHealthScript* helper = helperOf(other);
    if (!helper) return;
    const auto it = std::find(helperaihealthscript.begin(), helperaihealthscript.end(), helper);
    if (it != helperaihealthscript.end()) helperaihealthscript.erase(it);
    HelperHealCoroutineStart();
}

// Feeds the listed helpers in rounds a second apart, at most one item each per round, and ends
// when all are at full health or none is left. After that it takes a payment, an entry or an exit
// to start it again.
engine::Routine SpendAndGetFoodTriggerScript::HelperHealTimeDelay() {
    co_await engine::waitSeconds(3.0);
    for (;;) {
        if (helperaihealthscript.empty()) co_return;
        // Counts the helpers found full in this round. If food runs out the loop breaks early and
        // the count stays below the list size: a break at the third of three helpers leaves at
        // most 2, so the routine waits and tries again.
        AllHealCount = 0;
        for (std::size_t i = 0; i < helperaihealthscript.size(); ++i) {
            if (Counter <= 0) break;
            HelperAIHealthScript* helper = helperaihealthscript[i];
            if (helper->tempcharacterhealth >= helper->CharacterHealth) {
                AllHealCount += 1;
                continue;
            }
            // An item paid for but still on its way cannot be eaten yet.
            if (TempObjectStore.empty()) break;
            // The newest item is eaten first. It has to be looked up before DetectResources, which
            // takes it off the list.
            const auto* item = TempObjectStore.back()->getComponent<ConvertItemMoveScript>();
            helper->HealthAddFunction(kHelperMeal);
            DetectResources(item ? item->IndexID : 0, true, FireAreaID);
            // A helper filled by this very meal is counted now, which saves another round.
            if (helper->tempcharacterhealth == helper->CharacterHealth) AllHealCount += 1;
        }
        if (AllHealCount >= static_cast<int>(helperaihealthscript.size())) co_return;
        co_await engine::waitSeconds(1.0);
    }
}

bool SpendAndGetFoodTriggerScript::shown() const { return object().activeInHierarchy(); }

}  // namespace game
