/*
 * Keeps a pool of coin objects and sends them flying to a target, each a little after the last.
 * onCreate fills the pool through CreateGems; RunGemAnimation then places, reparents and tweens
 * every coin, and starts a routine that hides it on landing. A last routine raises the currency
 * handler's Update_ once the flight is over.
 */
#include "game/presentation/currency_animation_handler.h"

#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/screen_placement.h"
#include "game/presentation/game_currency_handler.h"

namespace game {

void CurrencyAnimationHandler::onCreate() {
    instance = this;
    CreateGems();
}

void CurrencyAnimationHandler::onDestroy() {
    // A newer handler may have taken over instance, and that one must stay.
    if (instance == this) instance = nullptr;
}

void CurrencyAnimationHandler::CreateGems() {
    Coins.clear();
    if (!CoinPrefab || !CoinParent) {
        if (CoinTotalCreation > 0)
            engine::log::warning(object().name + ": CurrencyAnimationHandler lacks CoinPrefab or CoinParent; no coins fly");
        return;
    }
    for (int i = 0; i < CoinTotalCreation; ++i) {
        engine::SceneObject& coin = engine::copyTemplate(*CoinPrefab, CoinParent);
        Coins.push_back(&coin);
        coin.setActive(false);
    }
}

void CurrencyAnimationHandler::RunGemAnimation(glm::vec3 InitialPosition, glm::vec3 TargetPos, glm::vec3 InitialScale,
                                               glm::vec3 FinalScale) {
    static const engine::Screen fallbackScreen;
    const engine::Screen* screen = runtime().services().find<engine::Screen>();
    if (!screen) screen = &fallbackScreen;
    auto& tweens = engine::TweenService::of(scene());
    double delay = 0.0;
    for (engine::SceneObject* coin : Coins) {
        coin->setActive(true);
        // An earlier flight leaves the coin under CoinTarget when there is one, while
        // InitialPosition counts from CoinParent.
        coin->setParent(CoinParent, false);
        const float x = runtime().random.range(-50.0f, 50.0f);
        const float y = runtime().random.range(-50.0f, 50.0f);
        coin->localPosition = InitialPosition + glm::vec3(x, y, 0.0f);
        // A flight cut short is never resumed: its tweens are dropped where they stand.
        tweens.kill(*coin);
        if (CoinTarget) engine::setParentKeepingScreenPlace(*coin, *CoinTarget, *screen);
        // Set after the reparenting, so that the flight starts at exactly InitialScale.
        coin->localScale = InitialScale;
        const engine::TweenSpec spec{.duration = static_cast<float>(kFlightTime), .delay = static_cast<float>(delay)};
        tweens.localPosition(*coin, TargetPos, spec);
        coin->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        tweens.scale(*coin, FinalScale, spec);
        startRoutine(HideCoinTimeDelay(coin, delay + kFlightTime));
        delay += kCoinSpacing;
    }
    // Four coins leave at 0, 0.04, 0.08 and 0.12 and the last is hidden at 1.12; delay has then
    // reached 0.16, so the text refreshes at 1.16.
    startRoutine(RefreshCoinTextTimeDelay(delay + kFlightTime));
}

engine::Routine CurrencyAnimationHandler::HideCoinTimeDelay(engine::SceneObject* coin, double seconds) {
    co_await engine::waitSeconds(seconds);
    coin->setActive(false);
}

engine::Routine CurrencyAnimationHandler::RefreshCoinTextTimeDelay(double seconds) {
    co_await engine::waitSeconds(seconds);
    // Looked up after the wait, as the handler may have gone in the meantime.
    if (GameCurrencyHandler* handler = GameCurrencyHandler::instance) handler->Update_.raise();
}

}  // namespace game
