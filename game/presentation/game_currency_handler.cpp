/*
 * Holds the coin total in memory, reading it from GameData at creation and writing it back in
 * AddToCoins. The text on screen follows separately: raising Update_ runs UpdateUI, which copies
 * Coins into the label of the current UIManager if there is one.
 */
#include "game/presentation/game_currency_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/presentation/ui_manager.h"
#include "game/save/game_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

void GameCurrencyHandler::describe(engine::FieldList<GameCurrencyHandler>& f) { f.field("UI", &GameCurrencyHandler::UI); }

void GameCurrencyHandler::onCreate() {
    instance = this;
    // The scene lists GameData first, so its creation has run by now.
    if (GameData* data = GameData::instance) Coins = data->GetCoins();
    else engine::log::error(object().name + ": GameCurrencyHandler finds no GameData; coins start at 0");
    handlers_.add<&GameCurrencyHandler::UpdateUI>(Update_);
}

// onCreate has subscribed UpdateUI by now, so this shows the loaded total.
void GameCurrencyHandler::onStart() { Update_.raise(); }

void GameCurrencyHandler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameCurrencyHandler::AddToCoins(int amount) {
    // Not below 0, and not past the largest int either.
    const std::int64_t sum = std::int64_t{Coins} + amount;
    // Summed in 64 bits and then clamped: 30 with -50 gives 0, and the largest int plus 1 stays
    // the largest int instead of overflowing.
    Coins = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    if (GameData* data = GameData::instance) data->SetCoins(Coins);
    else engine::log::error(object().name + ": GameCurrencyHandler finds no GameData; the coins are not stored");
}

void GameCurrencyHandler::UpdateUI() {
    UIManager* ui = UIManager::instance;
    if (ui && ui->CoinText) ui->CoinText->text = std::to_string(Coins);
}

bool GameCurrencyHandler::onMessage(std::string_view message, int value) {
    if (message != "AddToCoins") return false;
    AddToCoins(value);
    return true;
}

}  // namespace game
