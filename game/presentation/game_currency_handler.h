#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace game {

class UIManager;

// The level frame's coin total: kept in memory, written to the store on every change, and
// written into the HUD's coin text when asked through Update_.
class GameCurrencyHandler : public engine::Component {
public:
    using _Delegate = engine::Event<void()>;

    static inline GameCurrencyHandler* instance = nullptr;

    int Coins = 0;
    _Delegate Update_;
    UIManager* UI = nullptr;

    static void describe(engine::FieldList<GameCurrencyHandler>& f);

    // Adds `amount` (which may be negative) without going below 0 and stores the total. The
    // coin text keeps its number until the next refresh.
    void AddToCoins(int amount);
    void UpdateUI();

    // Button binding "AddToCoins", with the amount.
    bool onMessage(std::string_view message, int value) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    engine::Subscriptions handlers_{this, engine::Subscriptions::Until::Destroyed};
};

}  // namespace game
