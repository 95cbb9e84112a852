#pragma once

#include "engine/core/component.h"
#include "game/save/level_randomization.h"

#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

// The one way to the level frame's general data in the store: version marker, coins, level
// number and index, level order and attempt count. Writes are not followed by a save; they
// reach the file with the next save of the store or at exit.
class GameData : public engine::Component {
public:
    static inline GameData* instance = nullptr;

    // Marks data version 1 and stores 0 coins and level 1, once per store.
    void Initialization();

    bool GameVersionHasKey(int veriosnnumber) const;
    void SetGameVerionKey(int veriosnnumber, int value);
    int GetGameVersionKey(int veriosnnumber) const;

    void SetCoins(int value);
    int GetCoins() const;
    void SetLevelNumber(int value);
    int GetLevelNumber() const;
    void SetLevelNumberIndex(int value);
    int GetLevelNumberIndex() const;

    bool LevelRandomizationOrderHasKey() const;
    void SetLevelRandomizationOrder(const LevelRandomization& LR);
    // Empty, with the reason in `problem`, when no order is stored or its text is not the record.
    std::optional<LevelRandomization> GetLevelRandomizationOrder(std::string& problem) const;

    void SetLevelAttemptRate(int count);
    int GetLevelAttemptRate() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::KeyValueStore& store() const;
};

}  // namespace game
