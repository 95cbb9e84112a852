#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "game/save/level_info.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// The level list of the level frame: restores its playing order from the store, builds the
// current level as a copy under "Level Parent", and draws a new order when asked.
class LevelManager : public engine::Component {
public:
    using LevelCreateFunc = engine::Event<void(int)>;

    static inline LevelManager* instance = nullptr;

    LevelInfo* CurrentLevel = nullptr;
    // The templates; a template's place here as set up is its set-up index.
    std::vector<LevelInfo*> Levels;
    engine::SceneObject* LevelParent = nullptr;
    // Build the 0-based position `levelnumber` instead of the stored one.
    bool TestLevel = false;
    int levelnumber = 1;
    bool allowLevelsRandomizationOrderAfterAllLevelsPlayed = true;
    // Raised with the level number to show once the level is built.
    LevelCreateFunc levelCreateFuncEvent;

    static void describe(engine::FieldList<LevelManager>& f) {
        f.field("Levels", &LevelManager::Levels);
        f.field("TestLevel", &LevelManager::TestLevel);
        f.field("levelnumber", &LevelManager::levelnumber);
        f.field("allowLevelsRandomizationOrderAfterAllLevelsPlayed",
                &LevelManager::allowLevelsRandomizationOrderAfterAllLevelsPlayed);
    }

    void CreateLevelParentObject();
    // Puts Levels in the stored order. An order that does not fit the list is logged and
    // replaced by the set-up order, which is stored.
    void CheckRandamizationOrderStatus();
    // Shuffles Levels (when allowed) and stores the order.
    void LevelsArrayReshuffle();
    void LevelStart();

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void rememberSetUp();
    // Levels as the scene set them up, and the set-up index of each entry of Levels. The order
    // is kept here rather than read back from the templates' names, so that a renamed
    // template cannot break it.
    std::vector<LevelInfo*> setUp_;
    std::vector<int> setUpIndex_;
};

}  // namespace game
