/*
 * Stores the player's progress in a key-value store, as integers plus one JSON text for the level
 * order. onCreate publishes the object as instance and runs Initialization, which writes the
 * starting values for a new player. The integer getters bring their own default for an absent key.
 */
#include "game/save/game_data.h"

#include "engine/store/key_value_store.h"
#include "game/core/game_store.h"
#include "game/save/game_player_pref_keys.h"

namespace game {

namespace {

// Gives each version its own marker key: version 12 yields the GameVersion prefix followed by 12.
std::string versionKey(int version) { return GamePlayerPrefKeys::GameVersion + std::to_string(version); }

}  // namespace

void GameData::onCreate() {
    instance = this;
    Initialization();
}

void GameData::onDestroy() {
    if (instance == this) instance = nullptr;
}

engine::KeyValueStore& GameData::store() const { return gameStore(*this); }

void GameData::Initialization() {
    // The version 1 marker tells an existing save from a new one; without this return, each
    // creation would reset coins to 0 and the level to 1.
    if (GameVersionHasKey(1)) return;
    // If just this marker were stored, GetCoins and GetLevelNumber would still return 0 and 1, the
    // values set below.
    SetGameVerionKey(1, 1);
    SetCoins(0);
    SetLevelNumber(1);
}

bool GameData::GameVersionHasKey(int veriosnnumber) const { return store().hasKey(versionKey(veriosnnumber)); }
void GameData::SetGameVerionKey(int veriosnnumber, int value) { store().setInt(versionKey(veriosnnumber), value); }
int GameData::GetGameVersionKey(int veriosnnumber) const { return store().getInt(versionKey(veriosnnumber), 0); }

void GameData::SetCoins(int value) { store().setInt(GamePlayerPrefKeys::Coins, value); }
int GameData::GetCoins() const { return store().getInt(GamePlayerPrefKeys::Coins, 0); }
void GameData::SetLevelNumber(int value) { store().setInt(GamePlayerPrefKeys::Level, value); }
int GameData::GetLevelNumber() const { return store().getInt(GamePlayerPrefKeys::Level, 1); }
void GameData::SetLevelNumberIndex(int value) { store().setInt(GamePlayerPrefKeys::LevelsIndex, value); }
int GameData::GetLevelNumberIndex() const { return store().getInt(GamePlayerPrefKeys::LevelsIndex, 1); }

bool GameData::LevelRandomizationOrderHasKey() const {
    return store().hasKey(GamePlayerPrefKeys::LevelsRandomizationOrder);
}

void GameData::SetLevelRandomizationOrder(const LevelRandomization& LR) {
    store().setString(GamePlayerPrefKeys::LevelsRandomizationOrder, LR.toJson());
}

// problem is set here when nothing is stored; otherwise it is passed to fromJson along with the
// stored text.
std::optional<LevelRandomization> GameData::GetLevelRandomizationOrder(std::string& problem) const {
    if (!LevelRandomizationOrderHasKey()) {
        problem = "no order stored";
        return std::nullopt;
    }
    return LevelRandomization::fromJson(store().getString(GamePlayerPrefKeys::LevelsRandomizationOrder), problem);
}

void GameData::SetLevelAttemptRate(int count) { store().setInt(GamePlayerPrefKeys::LevelAttemptRate, count); }
int GameData::GetLevelAttemptRate() const { return store().getInt(GamePlayerPrefKeys::LevelAttemptRate, 1); }

}  // namespace game
