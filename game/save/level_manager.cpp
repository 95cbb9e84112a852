/*
 * Keeps the level list in its playing order and builds the current level from it. Creation records
 * the list as set up and makes the parent object; start then restores the stored order, picks a
 * position, copies that template under the parent and raises the event with the number to show.
 * `setUp_` stays the fixed base that stored orders index into, while `Levels` and `setUpIndex_`
 * are permuted together. GameData carries the order, level number and index between runs, so its
 * instance must exist before a level can be built.
 */
#include "game/save/level_manager.h"

#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating_int.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/save/game_data.h"
#include "game/save/level_info.h"

#include <string>
#include <utility>

namespace game {

void LevelManager::onCreate() {
    instance = this;
    rememberSetUp();
    CreateLevelParentObject();
}

void LevelManager::onStart() { LevelStart(); }

void LevelManager::onDestroy() {
    // A newer manager may already have taken the slot, and its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void LevelManager::rememberSetUp() {
    setUp_ = Levels;
    setUpIndex_.clear();
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) setUpIndex_.push_back(i);
}

void LevelManager::CreateLevelParentObject() {
    LevelParent = &scene().createObject("Level Parent");
    LevelParent->localPosition = glm::vec3(0.0f);
    LevelParent->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void LevelManager::CheckRandamizationOrderStatus() {
    if (setUp_.size() != Levels.size()) rememberSetUp();  // the list was replaced since
    GameData* data = GameData::instance;
    if (!data) {
        engine::log::error(object().name + ": LevelManager finds no GameData; the levels keep their set-up order");
        return;
    }
    const int n = static_cast<int>(setUp_.size());
    // The first run stores the set-up order, so the read below finds a record.
    if (!data->LevelRandomizationOrderHasKey()) data->SetLevelRandomizationOrder(LevelRandomization::identity(n));
    std::string problem;
    std::optional<LevelRandomization> stored = data->GetLevelRandomizationOrder(problem);
    if (!stored || !stored->isOrderOf(n, problem)) {
        // Fewer entries than levels: levels were added since the order was drawn, which is expected.
        const bool levelsAdded = stored && static_cast<int>(stored->order.size()) < n;
        if (!levelsAdded)
            engine::log::error(object().name + ": the stored level order is unusable (" + problem +
                               "); a fresh order is stored");
        // With 4 levels and a stored 0,1,2 the order becomes 0,1,2,3: the old shuffle is dropped,
        // not extended.
        stored = LevelRandomization::identity(n);
        data->SetLevelRandomizationOrder(*stored);
    }
    // Reads from `setUp_`, not from `Levels`, so a second pass gives the same result. Order 2,0,1
    // puts set-up entry 2 first.
    for (int i = 0; i < n; ++i) {
        const int from = stored->order[static_cast<std::size_t>(i)];
        Levels[static_cast<std::size_t>(i)] = setUp_[static_cast<std::size_t>(from)];
        setUpIndex_[static_cast<std::size_t>(i)] = from;
        if (LevelInfo* level = Levels[static_cast<std::size_t>(i)]) level->object().name = std::to_string(from);
    }
}

void LevelManager::LevelsArrayReshuffle() {
    if (setUp_.size() != Levels.size()) rememberSetUp();
    const int n = static_cast<int>(Levels.size());
    if (allowLevelsRandomizationOrderAfterAllLevelsPlayed)
        for (int i = 0; i < n; ++i) {
            // Position i swaps with one drawn from i onward, so the places before i are already
            // settled.
            const auto j = static_cast<std::size_t>(runtime().random.range(i, n));
            std::swap(Levels[static_cast<std::size_t>(i)], Levels[j]);
            // Must mirror the swap above, or the stored order would name other templates than
            // those in `Levels`.
            std::swap(setUpIndex_[static_cast<std::size_t>(i)], setUpIndex_[j]);
        }
    GameData* data = GameData::instance;
    if (!data) {
        engine::log::error(object().name + ": LevelManager finds no GameData; the new level order is not stored");
        return;
    }
    // Reached with shuffling disallowed too; the present order is then stored again.
    LevelRandomization order;
    order.order.assign(setUpIndex_.begin(), setUpIndex_.end());
    data->SetLevelRandomizationOrder(order);
}

void LevelManager::LevelStart() {
    CheckRandamizationOrderStatus();
    GameData* data = GameData::instance;
    const int n = static_cast<int>(Levels.size());
    if (!data || n == 0) {
        engine::log::error(object().name + (data ? ": LevelManager has no levels to build"
                                                 : ": LevelManager finds no GameData; no level is built"));
        return;
    }
    const int level = data->GetLevelNumber();
    int index = data->GetLevelNumberIndex();
    // The stored index is 1-based, so n is the last level. With 12 levels, a stored 15 is written
    // back as 12.
    if (index > n) {
        data->SetLevelNumberIndex(n);
        index = n;
    }
    int position = 0, shown = 0;
    if (TestLevel) {
        position = levelnumber;
        // Position 4 shows as level 5; a negative position shows as 1, matching the clamp to 0
        // below.
        shown = levelnumber < 0 ? 1 : engine::saturatingAdd(levelnumber, 1);
    } else {
        // Index 1 gives position 0. An index of 0 gives -1, which is raised to 0 below.
        position = engine::saturatingSub(index, 1);
        shown = level <= 0 ? 1 : level;
    }
    if (position < 0) position = 0;
    // Only a test level gets here, since the stored index was already limited to n.
    if (position >= n) {
        engine::log::warning(object().name + ": LevelManager.levelnumber " + std::to_string(position) +
                             " is past the last level; the last one is built");
        position = n - 1;
    }
    LevelInfo* chosen = Levels[static_cast<std::size_t>(position)];
    if (!chosen) {
        engine::log::error(object().name + ": LevelManager.Levels has an empty entry at " + std::to_string(position));
        return;
    }
    engine::SceneObject& original = chosen->object();
    original.setActive(false);
    // Placed before it is activated, so the level's own start-up sees it where it stays.
    engine::SceneObject& copy = engine::copyTemplate(original, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                     LevelParent);
    copy.localPosition = glm::vec3(0.0f);
    copy.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    copy.localScale = glm::vec3(1.0f);
    CurrentLevel = copy.getComponent<LevelInfo>();
    copy.setActive(true);
    // Raised last, so handlers find `CurrentLevel` set and the copy active. The number is the
    // level number, not the position: level 27 at index 4 shows 27.
    levelCreateFuncEvent.raise(shown);
}

}  // namespace game
