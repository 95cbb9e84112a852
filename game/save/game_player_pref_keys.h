#pragma once

namespace game {

// The store keys of the level frame's general data. Never instantiated; GameVersion is a prefix
// followed by the data version in decimal ("GameVersion1").
class GamePlayerPrefKeys {
public:
    GamePlayerPrefKeys() = delete;

    static constexpr const char* GameVersion = "GameVersion";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Level = "Level";
    static constexpr const char* LevelsIndex = "LevelsIndex";
    static constexpr const char* LevelsRandomizationOrder = "LevelsRandomizationOrder";
    static constexpr const char* LevelAttemptRate = "LevelAttemptRate";
};

}  // namespace game
